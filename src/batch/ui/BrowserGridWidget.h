#pragma once
// The browser's thumbnail grid: paints the cells the browser shows, each
// thumbnail reduced to fit and centred, the name under it when "File
// names" is set and the selected cell marked; a cell whose thumbnail is
// still being made stays empty until it arrives. Clicks select, a double
// click opens, the wheel scrolls by rows.

#include <QHash>
#include <QWidget>

#include "batch/ImageBrowser.h"
#include "batch/ui/ThumbnailLoader.h"

namespace pixmara::ui {

class BrowserGridWidget : public QWidget {
    Q_OBJECT
public:
    BrowserGridWidget(ImageBrowser& browser, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {694, 514}; }
    // The size a thumbnail is made at for the current cells.
    QSize thumbnailBound() const;
    void setThumbnail(const QString& name, const Thumbnail& thumbnail);
    const Thumbnail* thumbnail(const QString& name) const;
    void clearThumbnails() { thumbnails_.clear(); }

signals:
    void clicked();
    void doubleClicked();
    void scrolledBy(int rows);
    void cellsChanged();  // the cells' size changed: other thumbnails are wanted

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int nameHeight() const;

    ImageBrowser& browser_;
    QHash<QString, Thumbnail> thumbnails_;
    int wheelRemainder_ = 0;
};

}  // namespace pixmara::ui
