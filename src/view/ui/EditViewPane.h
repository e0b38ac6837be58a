#pragma once
// One pane of a document window: the edit view with its two scroll bars.
// The bars follow the view's origin and zoom and set the origin when
// dragged; each shows only while the picture is larger than the window
// along its axis.

#include <QWidget>

class QScrollBar;

namespace pixmara::ui {

class CBitmapEditView;

class EditViewPane : public QWidget {
    Q_OBJECT
public:
    EditViewPane(CBitmapEditView* view, QWidget* parent = nullptr);

    CBitmapEditView* view() const { return view_; }
    QScrollBar* horizontalBar() const { return horizontal_; }
    QScrollBar* verticalBar() const { return vertical_; }

    // Shows, hides and sets the bars from the view's picture and viewport.
    void updateBars();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void barMoved();

    CBitmapEditView* view_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    bool updating_ = false;
};

}  // namespace pixmara::ui
