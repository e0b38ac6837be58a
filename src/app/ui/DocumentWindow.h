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
    // Sizes the window to show the image, within the available area.
    void fitToImage(QSize available);

signals:
    // Asked before the window closes; the handler sets `allow`.
    void closing(DocumentWindow* window, bool& allow);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CAnimDoc& doc_;
    CBitmapEditViewFrame* frame_;
};

}  // namespace pixmara::ui
