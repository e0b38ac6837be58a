#include "app/ui/DocumentWindow.h"

#include <QCloseEvent>

#include "image/CAnimDoc.h"
#include "view/ui/CBitmapEditViewFrame.h"

namespace pixmara::ui {

DocumentWindow::DocumentWindow(CAnimDoc& doc, FramePlayer& commands, QWidget* parent)
    : QMdiSubWindow(parent), doc_(doc) {
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new CBitmapEditViewFrame(doc, commands);
    setWidget(frame_);
    setWindowTitle(frame_->windowTitle());
    connect(frame_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
}

DocumentWindow::~DocumentWindow() {
    // The views go now, while the document certainly exists: listeners of
    // destroyed() may free the document, and QObject announces the
    // destruction before it deletes the children.
    delete frame_;
}

void DocumentWindow::fitToImage(QSize available) {
    // Start at the image's size plus the frame, within the MDI area and
    // never so small that the window's own buttons crowd the title.
    const AnimFrame* f = doc_.currentFramePtr();
    if (!f) return;
    const QSize frameExtra = size() - widget()->size();
    const QSize wanted(f->width + frameExtra.width() + 8, f->height + frameExtra.height() + 8);
    resize(std::clamp(wanted.width(), 280, std::max(280, available.width() - 20)),
           std::clamp(wanted.height(), 200, std::max(200, available.height() - 20)));
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    bool allow = true;
    emit closing(this, allow);
    if (allow) QMdiSubWindow::closeEvent(event);
    else event->ignore();
}

}  // namespace pixmara::ui
