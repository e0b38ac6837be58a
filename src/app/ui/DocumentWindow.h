#pragma once
// An MDI child window holding a document's edit view frame.

#include <QMdiSubWindow>

namespace pixmara {
class CAnimDoc;
class FramePlayer;
}  // namespace pixmara

namespace pixmara::ui {

class CBitmapEditViewFrame;

class DocumentWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    DocumentWindow(CAnimDoc& doc, FramePlayer& commands, QWidget* parent = nullptr);
    ~DocumentWindow() override;
    CAnimDoc& document() const { return doc_; }
    CBitmapEditViewFrame* viewFrame() const { return frame_; }
    // Sizes a new window for its picture at the zoom that fits the
    // available area (at most 100 %), at least wide enough for its title.
    void fitToImage(QSize available);
    // After a zoom: the window grows or shrinks with the picture, within
    // the MDI area (moved back inside when it would stick out).
    void followZoom();

signals:
    // Asked before the window closes; the handler sets `allow`.
    void closing(DocumentWindow* window, bool& allow);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window size whose client area is `client`, at least as wide as
    // the title needs and at most `area`.
    QSize windowSizeFor(QSize client, QSize area) const;
    QSize decorations() const;

    CAnimDoc& doc_;
    CBitmapEditViewFrame* frame_;
};

}  // namespace pixmara::ui
