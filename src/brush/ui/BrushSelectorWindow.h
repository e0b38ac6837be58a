#pragma once
// The Brush Selector: picture buttons for the single pixel, the previously
// grabbed brush, the built-in round and square shapes and the two custom
// shapes. A press chooses through the shape chooser it is given; the quick
// selector hides itself after a choice. When the mouse leaves the window
// while it is in front, the focus goes back to the bound view's window.

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <map>

#include "brush/BuiltInShapes.h"

namespace pixmara {
class PainterState;
}

namespace pixmara::ui {

class CRolloverButton;

// The shape's brush pixels drawn black on transparent, one picture pixel per
// brush pixel.
QPixmap shapePicture(const BuiltInShape& shape);

class BrushSelectorWindow : public QDialog {
    Q_OBJECT
public:
    // chooseShape puts the shape of a button on the brush; it answers false
    // when there is nothing to put it on (the bound view shows no frame).
    using ShapeChooser = std::function<bool(int buttonId)>;
    explicit BrushSelectorWindow(ShapeChooser chooseShape, QWidget* parent = nullptr);

    // Quick: hide after a choice ("Q" and the right click on Paint).
    void setQuick(bool quick) { quick_ = quick; }
    bool isQuick() const { return quick_; }
    // The window the focus is handed back to (the bound view's frame).
    void setFocusTarget(QWidget* target) { focusTarget_ = target; }
    CRolloverButton* button(int buttonId) const;
    // What pressing a button does; ignored while the bound view shows no frame.
    void choose(int buttonId);

signals:
    void shapeChosen(int buttonId);

protected:
    void leaveEvent(QEvent* event) override;

private:
    CRolloverButton* addButton(int id, const QString& text, const QPixmap& picture);

    ShapeChooser chooseShape_;
    bool quick_ = false;
    QPointer<QWidget> focusTarget_;
    std::map<int, CRolloverButton*> buttons_;
};

}  // namespace pixmara::ui
