#pragma once
// One picture area of the Image Layers window: an image fitted into the
// area (nearest-neighbour), outlined while it is the edited item, clickable.

#include <QImage>
#include <QWidget>
#include <functional>

#include "image/COXDIB.h"

namespace pixmara::ui {

class LayerThumbnail : public QWidget {
public:
    explicit LayerThumbnail(QWidget* parent = nullptr);

    // Samples the image down to the area's size; null clears it.
    void setImage(const COXDIB* image);
    void setOutlined(bool outlined);
    bool outlined() const { return outlined_; }
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool outlined_ = false;
};

// The image fitted into a box of the given size, keeping its proportions;
// 24-bit images in colour, 8-bit images through their colour table.
QImage fittedThumbnail(const COXDIB& image, int boxWidth, int boxHeight);

}  // namespace pixmara::ui
