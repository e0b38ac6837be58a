#pragma once
// An MDI child showing a document's current frame at 1:1.

#include <QMdiSubWindow>

namespace pixmara {
class CAnimDoc;
}

namespace pixmara::ui {

class DocumentWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit DocumentWindow(CAnimDoc& doc, QWidget* parent = nullptr);
    CAnimDoc& document() const { return doc_; }
    // Redraws after the document changed.
    void refresh();

signals:
    // Asked before the window closes; the handler sets `allow`.
    void closing(DocumentWindow* window, bool& allow);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CAnimDoc& doc_;
    class FrameWidget* frame_;
};

}  // namespace pixmara::ui
