#include "app/ui/DocumentWindow.h"

#include <QCloseEvent>

#include "image/CAnimDoc.h"
#include "view/ui/CBitmapEditViewFrame.h"

namespace pixmara::ui {

DocumentWindow::DocumentWindow(CAnimDoc& doc, FrameCommands& commands, QWidget* parent)
    : QMdiSubWindow(parent), doc_(doc) {
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new CBitmapEditViewFrame(doc, commands);
    setWidget(frame_);
    setWindowTitle(frame_->windowTitle());
    connect(frame_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    // Start at the image's size, within reason; Clamp Frame fits it later.
    if (const AnimFrame* f = doc.currentFramePtr()) resize(std::clamp(f->width + 16, 160, 900), std::clamp(f->height + 40, 120, 700));
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    bool allow = true;
    emit closing(this, allow);
    if (allow) QMdiSubWindow::closeEvent(event);
    else event->ignore();
}

}  // namespace pixmara::ui
