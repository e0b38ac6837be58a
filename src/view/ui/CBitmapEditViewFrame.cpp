/*
 * Lays a non-collapsible horizontal splitter over the whole frame and puts one CBitmapEditView in
 * it, each view wrapped in an EditViewPane that the splitter owns, while panes_ keeps plain
 * pointers to the views. The tool and magnify settings are stored on the frame and pushed to every
 * pane, so a pane added by setSplit starts with the same ones. Each pane's title, status and fit
 * requests are forwarded to the frame. gCurrentFrame follows the frame built or activated last.
 */
#include "view/ui/CBitmapEditViewFrame.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "view/ui/EditViewPane.h"

namespace pixmara::ui {

namespace {
// Set by the constructor and by any pane's activated signal; the destructor clears it only while
// it still points at that frame, so currentFrame() can return nullptr.
CBitmapEditViewFrame* gCurrentFrame = nullptr;
}

CBitmapEditViewFrame* CBitmapEditViewFrame::currentFrame() { return gCurrentFrame; }

CBitmapEditViewFrame::CBitmapEditViewFrame(CAnimDoc& doc, FramePlayer& commands, QWidget* parent)
    : QWidget(parent), doc_(doc), commands_(commands) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    // Keeps either pane from being dragged down to zero width.
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_);
    addPane();
    setWindowTitle(title());
    gCurrentFrame = this;
}

CBitmapEditViewFrame::~CBitmapEditViewFrame() {
    if (gCurrentFrame == this) gCurrentFrame = nullptr;
}

CBitmapEditView* CBitmapEditViewFrame::view(int i) const {
    // An index outside the panes gives nullptr: view(1) on an unsplit frame is null.
    return i >= 0 && size_t(i) < panes_.size() ? panes_[size_t(i)] : nullptr;
}

CBitmapEditView* CBitmapEditViewFrame::addPane() {
    auto* view = new CBitmapEditView(doc_, commands_);
    view->setMinimumSize(1, 1);
    // A pane added later by a split gets the frame's stored settings, not defaults.
    view->setToolInput(tool_);
    view->setMagnifySettings(magnifyType_, magnifyFixed_);
    splitter_->addWidget(new EditViewPane(view, splitter_));
    panes_.push_back(view);
    connect(view, &CBitmapEditView::titleTextChanged, this, &QWidget::setWindowTitle);
    connect(view, &CBitmapEditView::statusText, this, &CBitmapEditViewFrame::statusText);
    connect(view, &CBitmapEditView::fitFrameRequested, this, &CBitmapEditViewFrame::fitToImage);
    connect(view, &CBitmapEditView::activated, this, [this] { gCurrentFrame = this; });
    connect(view, &CBitmapEditView::zoomChanged, this, [this, view] {
        // Only the sole pane's zoom is forwarded; with two panes the frame's zoomChanged stays
        // silent.
        if (panes_.size() == 1 && panes_.front() == view) emit zoomChanged();
    });
    // The view may already have set the title while it was being built.
    setWindowTitle(title());
    // Emitted after every connection above is made, so receivers get a fully wired view.
    emit viewCreated(view);
    return view;
}

void CBitmapEditViewFrame::setSplit(bool split) {
    if (split && panes_.size() == 1) {
        CBitmapEditView* second = addPane();
        // The second pane starts with a copy of the first pane's origin and zoom.
        second->viewport() = panes_[0]->viewport();
        // std::max keeps both sizes at least 1 while the splitter is still 0 or 1 pixel wide.
        const int half = std::max(1, splitter_->width() / 2);
        splitter_->setSizes({half, half});
    } else if (!split && panes_.size() > 1) {
        CBitmapEditView* second = panes_.back();
        // The view leaves panes_ before its pane widget goes, so view(1) and isSplit() change at
        // once; the pane and the view inside it are deleted later from the event loop.
        panes_.pop_back();
        QWidget* pane = second->parentWidget();
        pane->hide();
        pane->deleteLater();
    }
}

void CBitmapEditViewFrame::setToolInput(ToolInput* tool) {
    tool_ = tool;
    for (CBitmapEditView* v : panes_) v->setToolInput(tool);
}

void CBitmapEditViewFrame::setMagnifySettings(int type, int fixed) {
    magnifyType_ = type;
    magnifyFixed_ = fixed;
    for (CBitmapEditView* v : panes_) v->setMagnifySettings(type, fixed);
}

void CBitmapEditViewFrame::fitToImage(QSize imageSize) {
    CBitmapEditView* pane = panes_.front();
    QWidget* outer = this;
    QSize mainClient;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        outer = sub;
        if (QMdiArea* area = sub->mdiArea()) mainClient = area->viewport()->size();
    } else if (isWindow() && screen()) {
        mainClient = screen()->availableGeometry().size();
    }
    // Without a known MDI area or screen size nothing is resized.
    if (!mainClient.isValid() || mainClient.isEmpty()) return;
    const FittedSize fitted =
        clampFrameClientSize(imageSize.width(), imageSize.height(), mainClient.width(), mainClient.height());
    // Everything around the first pane's client area (sub-window border, title bar, splitter).
    // E.g. outer 500x400, pane 480x360 gives borders 20x40; a fitted 300x200 then resizes the
    // outer widget to 324x244.
    const QSize borders = outer->size() - pane->parentWidget()->size();
    outer->resize(fitted.width + borders.width() + 4, fitted.height + borders.height() + 4);
}

}  // namespace pixmara::ui
