#include "app/ui/DocumentWindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

#include "image/CAnimDoc.h"
#include "view/Viewport.h"
#include "view/ui/CBitmapEditViewFrame.h"

namespace pixmara::ui {

DocumentWindow::DocumentWindow(CAnimDoc& doc, FramePlayer& commands, QWidget* parent)
    : QMdiSubWindow(parent), doc_(doc) {
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new CBitmapEditViewFrame(doc, commands);
    setWidget(frame_);
    setWindowTitle(frame_->windowTitle());
    connect(frame_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    connect(frame_, &CBitmapEditViewFrame::zoomChanged, this, &DocumentWindow::followZoom);
    // File > Close owns Ctrl+W and Ctrl+F4; the window menu's own Close
    // would make those keys ambiguous (and do nothing).
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions()) action->setShortcuts({});
}

DocumentWindow::~DocumentWindow() {
    // The views go now, while the document certainly exists: listeners of
    // destroyed() may free the document, and QObject announces the
    // destruction before it deletes the children.
    delete frame_;
}

QSize DocumentWindow::decorations() const {
    // Title bar and borders: everything of the window that is not the frame.
    return size() - widget()->size();
}

QSize DocumentWindow::windowSizeFor(QSize client, QSize area) const {
    QStyleOptionTitleBar option;
    option.initFrom(this);
    const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
    // The title text, the icon and the three title-bar buttons.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 4 * titleHeight + 24;
    const QSize extra = decorations();
    const int width = std::max(client.width() + extra.width(), titleWidth);
    const int height = client.height() + extra.height();
    return QSize(std::clamp(width, 1, std::max(1, area.width())), std::clamp(height, 1, std::max(1, area.height())));
}

void DocumentWindow::fitToImage(QSize available) {
    const AnimFrame* f = doc_.currentFramePtr();
    CBitmapEditView* view = frame_->view();
    if (!f || !view || f->width <= 0 || f->height <= 0) return;
    const QSize extra = decorations();
    const double zoom =
        std::min(1.0, fitZoom(f->width, f->height, available.width() - extra.width(), available.height() - extra.height()));
    view->setInitialZoom(zoom);
    const QSize client(std::max(1, truncToInt(f->width * zoom)), std::max(1, truncToInt(f->height * zoom)));
    resize(windowSizeFor(client, available));
}

void DocumentWindow::followZoom() {
    CBitmapEditView* view = frame_->view();
    const COXDIB* image = view ? view->displayedImage() : nullptr;
    QMdiArea* area = mdiArea();
    if (!image || image->IsEmpty() || !area || isMaximized() || isMinimized()) return;
    const QSize available = area->viewport()->size();
    const double zoom = view->viewport().zoom;
    const QSize client(std::max(1, truncToInt(image->Width() * zoom)), std::max(1, truncToInt(image->Height() * zoom)));
    const QSize wanted = windowSizeFor(client, available);
    QPoint at = pos();
    at.setX(std::clamp(at.x(), 0, std::max(0, available.width() - wanted.width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, available.height() - wanted.height())));
    setGeometry(QRect(at, wanted));
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    bool allow = true;
    emit closing(this, allow);
    if (allow) QMdiSubWindow::closeEvent(event);
    else event->ignore();
}

}  // namespace pixmara::ui
