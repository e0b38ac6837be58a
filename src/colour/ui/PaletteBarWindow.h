#pragma once
// The palette bar ("Palette", dialog 154): the 256 swatches of the edited
// image (or the true-colour colour table) in a 16 x 16 grid of 7 x 9
// cells, "Fore: %u", "Back: %u" and the index under the cursor. A left
// click sets the foreground, a right click the background.

#include <QDialog>
#include <functional>

#include "colour/PaletteTarget.h"

class QLabel;
class QPushButton;

namespace pixmara::ui {

class PaletteBarWindow : public QDialog {
    Q_OBJECT
public:
    explicit PaletteBarWindow(QWidget* parent = nullptr);

    void setTarget(const PaletteTarget& target);
    const PaletteTarget& target() const { return target_; }
    // Re-reads the references and swatches.
    void refresh();

    // A click changed a reference: the brush colours and the views follow.
    std::function<void()> referencesChanged;
    // The pointer left the window while it was active: the view takes the keyboard.
    std::function<void()> returnFocus;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int indexAt(QPoint p) const;

    PaletteTarget target_;
    QLabel* fore_;
    QLabel* back_;
    QLabel* hover_;
};

}  // namespace pixmara::ui
