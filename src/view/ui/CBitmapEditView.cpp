/*
 * Implements the Qt widget that shows one frame of an animation document, turns mouse, wheel and
 * key input into tool events and viewport changes, and runs playback for its document. Presses,
 * moves and releases go through protocol_, which shares gActivation with every view and returns
 * MouseEvents. deliver() maps these events to image points, passes them to tool_'s down, drag, up
 * or hover, then rebuilds the status line. While a button is tracked, a 10 ms timer feeds still()
 * to the tool. Zoom and scroll commands change viewport_, then clamp it, replay the mouse and
 * repaint. gActiveView and gApplicationLeft decide on focus-in whether the next click is held
 * back.
 */
#include "view/ui/CBitmapEditView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace pixmara::ui {

namespace {
// The view that was activated last; a view's destructor clears it when it points to that view.
CBitmapEditView* gActiveView = nullptr;
// One count of plain moves since an activation, for every view.
ActivationCount gActivation;
// Set when the whole program lost the focus to another one: the click
// that comes back into a view then brings its window to the front.
bool gApplicationLeft = false;

// The static flag connects the handler once per process. Without a QApplication it returns
// unmarked, so the next view's construction tries again.
void watchApplicationFocus() {
    static bool watching = false;
    if (watching || !qApp) return;
    watching = true;
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp, [](Qt::ApplicationState state) {
        // Any state other than active sets the flag; activate clears it.
        if (state != Qt::ApplicationActive) gApplicationLeft = true;
    });
}

// Interval of the still timer, which runs only while a button is tracked.
constexpr int kStillIntervalMs = 10;
}  // namespace

CBitmapEditView* CBitmapEditView::activeView() { return gActiveView; }
int CBitmapEditView::activationMoves() { return gActivation.moves; }
void CBitmapEditView::setActivationMoves(int moves) { gActivation.moves = moves; }

CBitmapEditView::CBitmapEditView(CAnimDoc& doc, FramePlayer& commands, QWidget* parent)
    : QWidget(parent),
      PlaybackView(doc),
      commands_(commands),
      protocol_(gActivation),
      toolCursor_(Qt::ArrowCursor) {
    watchApplicationFocus();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(toolCursor_);
    playTimer_.setSingleShot(true);
    playTimer_.setTimerType(Qt::PreciseTimer);
    connect(&playTimer_, &QTimer::timeout, this, &CBitmapEditView::onPlayTimer);
    stillTimer_.setInterval(kStillIntervalMs);
    connect(&stillTimer_, &QTimer::timeout, this, &CBitmapEditView::onStillTimer);
    // Starts at the middle of the widget, so replayMouse and the zoom commands have a point before
    // any mouse move arrives.
    cursorPos_ = QPoint(width() / 2, height() / 2);

    // Initial update: the frame at the playback position.
    const PlaybackState& pb = doc.playback;
    // While playing, the frame at trunc(position - 1) is shown; for example, position 3.7 shows
    // frame 2. If that frame does not exist, the current frame is shown instead.
    showFrame(pb.playing ? int(std::trunc(pb.position - 1.0f)) : doc.currentFrame);
    if (!shownFrame()) showFrame(doc.currentFrame);
    // The symmetry pattern turns about the middle of the shown frame.
    if (const AnimFrame* frame = shownFrame(); frame && !frame->image.IsEmpty()) {
        doc.symmetryCentreX = frame->image.Width() / 2;
        doc.symmetryCentreY = frame->image.Height() / 2;
    }
}

CBitmapEditView::~CBitmapEditView() {
    if (gActiveView == this) gActiveView = nullptr;
}

const COXDIB* CBitmapEditView::displayedImage() const {
    AnimFrame* frame = shownFrame();
    if (!frame) return nullptr;
    // The image source hook may substitute another image for the frame's own.
    return imageSource_ ? imageSource_(*frame) : &frame->image;
}

void CBitmapEditView::setToolCursor(const QCursor& cursor) {
    toolCursor_ = cursor;
    refreshCursor();
}

void CBitmapEditView::runFrameCommand(FrameCommand command) { commands_.run(command, *this); }

// ---- PlaybackView hooks ----

void CBitmapEditView::titleChanged(const std::string& title) {
    emit titleTextChanged(QString::fromStdString(displayTitle(document(), title)));
}

void CBitmapEditView::refreshCursor() {
    // While playback runs, a tool that guards activation clicks shows the plain arrow instead of
    // its own cursor.
    const bool arrow = document().playback.playing && tool_ && tool_->guardsActivationClick();
    setCursor(arrow ? QCursor(Qt::ArrowCursor) : toolCursor_);
}

// Sends a buttonless move at the last cursor position, so the tool redraws its hover preview after
// the view or brush changed.
void CBitmapEditView::replayMouse() { move(cursorPos_, Qt::NoButton, Qt::NoModifier); }

void CBitmapEditView::eraseToolPreview() {
    if (tool_) tool_->cursorLeft();
}

void CBitmapEditView::paintFrameChanged(AnimFrame* frame) { emit frameShown(frame); }

void CBitmapEditView::playStateChanged() {
    const PlaybackState& pb = document().playback;
    // Only the view that drives playback runs the single-shot timer. onPlayTimer steps the
    // document and calls back here, which arms it again for the next step.
    if (pb.playing && pb.playingView == static_cast<PlaybackView*>(this)) {
        playTimer_.start(int(commands_.msUntilNextStep(pb)));
    } else {
        playTimer_.stop();
    }
    refreshCursor();
}

void CBitmapEditView::onPlayTimer() {
    commands_.step(*this);
    playStateChanged();
}

// ---- Drawing ----

void CBitmapEditView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // renderer_.paint may change viewport_; the saved values reveal that, so listeners hear of it.
    const int oldX = viewport_.originX, oldY = viewport_.originY;
    const double oldZoom = viewport_.zoom;
    const std::optional<ViewUnderlay> underlay = underlaySource_ ? underlaySource_(*this) : std::nullopt;
    AnimFrame* frame = shownFrame();
    const RubberBand* band = frame && bandSource_ ? bandSource_(*frame) : nullptr;
    renderer_.paint(painter, event->region(), displayedImage(), viewport_, size(), underlay ? &*underlay : nullptr,
                    band);
    if (oldX != viewport_.originX || oldY != viewport_.originY || oldZoom != viewport_.zoom) emit viewportChanged();
}

void CBitmapEditView::imageChanged(QRect imageRect) {
    // The image rectangle becomes left, top, right, bottom with right = left + width, and the
    // window rectangle is clipped to the widget before the update.
    const PixelRect window = viewport_.imageToWindowRect(
        {imageRect.left(), imageRect.top(), imageRect.left() + imageRect.width(), imageRect.top() + imageRect.height()});
    update(QRect(window.left, window.top, window.width(), window.height()) & rect());
}

void CBitmapEditView::clampViewport() {
    if (const COXDIB* image = displayedImage(); image && !image->IsEmpty())
        viewport_.clampAndCentre(image->Width(), image->Height(), width(), height());
}

void CBitmapEditView::setOrigin(int x, int y) {
    viewport_.originX = x;
    viewport_.originY = y;
    clampViewport();
    update();
    emit viewportChanged();
}

void CBitmapEditView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    clampViewport();
    update();
}

// ---- Mouse ----

MouseInput CBitmapEditView::inputAt(QPoint pos, Qt::MouseButtons held, Qt::KeyboardModifiers mods) const {
    MouseInput in;
    in.window = {pos.x(), pos.y()};
    if (held & Qt::LeftButton) in.held |= kLeftButton;
    if (held & Qt::RightButton) in.held |= kRightButton;
    if (held & Qt::MiddleButton) in.held |= kMiddleButton;
    // A tool that keeps a ratio with Shift gets the key itself (deliver).
    in.shift = (mods & Qt::ShiftModifier) && !(held & Qt::LeftButton && tool_ && tool_->shiftKeepsRatio());
    in.ctrl = mods & Qt::ControlModifier;
    in.focus = hasFocus();
    in.inside = rect().contains(pos);
    in.activeView = isActiveView();
    return in;
}

void CBitmapEditView::deliver(const MouseEvents& events, Qt::KeyboardModifiers mods) {
    for (const MouseEvent& e : events) {
        const ImagePoint p = viewport_.toImage(e.window.x, e.window.y);
        const bool keepsRatio = (mods & Qt::ShiftModifier) && (e.flags & kLeftButton) && tool_ && tool_->shiftKeepsRatio();
        // lastEvent_ is kept, so the still timer can replay the latest point and flags.
        lastEvent_ = {p, e.flags | (keepsRatio ? unsigned(kToolShift) : 0u)};
        if (tool_) {
            switch (e.kind) {
            case MouseEvent::Kind::Down:
                // Every Down records the press point for the status line and starts the still
                // timer.
                pressPoint_ = p;
                stillTimer_.start();
                tool_->down(lastEvent_);
                break;
            case MouseEvent::Kind::Drag: tool_->drag(lastEvent_); break;
            case MouseEvent::Kind::Up: tool_->up(lastEvent_); break;
            case MouseEvent::Kind::Hover: tool_->hover(lastEvent_); break;
            }
        }
        updateStatus(p);
    }
    // The still timer runs only while the protocol tracks a button, so it stops after the Up.
    if (!protocol_.tracking()) stillTimer_.stop();
    // With Ctrl held the view repaints at once rather than scheduling an update.
    if (!events.empty() && (mods & Qt::ControlModifier)) repaint();
}

void CBitmapEditView::move(QPoint pos, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
    cursorPos_ = pos;
    deliver(protocol_.move(inputAt(pos, held, mods)), mods);
}

void CBitmapEditView::updateStatus(ImagePoint p) {
    const COXDIB* image = displayedImage();
    if (!image || image->IsEmpty()) return;
    status_.width = image->Width();
    status_.height = image->Height();
    status_.cursor = p;
    // The picture's own colour, also where the brush preview covers it.
    if (!tool_ || !tool_->colourUnderPreview(*image, p, status_)) readColourUnder(*image, p, status_);
    status_.zoom = viewport_.zoom;
    status_.buttonHeld = protocol_.tracking();
    status_.pressPoint = pressPoint_;
    status_.rotateTool = false;
    status_.brush = StatusInfo::Brush::None;
    if (tool_) tool_->describeStatus(status_);
    statusText_ = QString::fromStdString(statusLineText(status_));
    emit statusText(statusText_);
}

void CBitmapEditView::mousePressEvent(QMouseEvent* e) {
    // Only left and right presses are handled, and nothing happens without a tool.
    if (!tool_ || (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)) return;
    const QPoint pos = e->position().toPoint();
    cursorPos_ = pos;
    const unsigned button = e->button() == Qt::LeftButton ? kLeftButton : kRightButton;
    deliver(protocol_.press(button, inputAt(pos, e->buttons(), e->modifiers())), e->modifiers());
}

// A double click is handled as another press.
void CBitmapEditView::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void CBitmapEditView::mouseReleaseEvent(QMouseEvent* e) {
    if (!tool_ || (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)) return;
    const QPoint pos = e->position().toPoint();
    cursorPos_ = pos;
    const unsigned button = e->button() == Qt::LeftButton ? kLeftButton : kRightButton;
    MouseInput in = inputAt(pos, e->buttons(), e->modifiers());
    // The release carries no modifiers, so no Up event gets kToolShift.
    deliver(protocol_.release(button, in), Qt::NoModifier);
}

void CBitmapEditView::mouseMoveEvent(QMouseEvent* e) { move(e->position().toPoint(), e->buttons(), e->modifiers()); }

void CBitmapEditView::onStillTimer() {
    if (!protocol_.tracking()) {
        stillTimer_.stop();
        return;
    }
    // protocol_ decides on which ticks a still event is due.
    if (protocol_.stillDue() && tool_) tool_->still(lastEvent_);
}

void CBitmapEditView::enterEvent(QEnterEvent* event) {
    // readyShown_ lets a leave reset the preview and show "Ready" only once per entry, and only
    // while the view has focus.
    readyShown_ = false;
    QWidget::enterEvent(event);
}

void CBitmapEditView::leaveEvent(QEvent* event) {
    if (hasFocus() && !readyShown_) {
        readyShown_ = true;
        if (tool_) tool_->cursorLeft();
        update();
        statusText_ = QStringLiteral("Ready");
        emit statusText(statusText_);
    }
    QWidget::leaveEvent(event);
}

// ---- Scrolling and keys ----

void CBitmapEditView::afterScroll() {
    clampViewport();
    replayMouse();
    update();
    emit viewportChanged();
}

void CBitmapEditView::wheelEvent(QWheelEvent* e) {
    QPoint delta = e->angleDelta();
    // Shift turns a plain wheel sideways (some systems already do).
    if ((e->modifiers() & Qt::ShiftModifier) && delta.x() == 0) delta = QPoint(delta.y(), 0);
    if (e->modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel zooms about the cursor, a ladder step per notch.
        zoomWheelRemainder_ += delta.y() ? delta.y() : delta.x();
        // One notch is 120 units; for example, three steps of 40 add up to one notch. A delta of
        // -200 gives -1 notch with -80 left over, because integer division truncates.
        const int notches = zoomWheelRemainder_ / 120;
        zoomWheelRemainder_ -= notches * 120;
        if (notches == 0) return;
        double zoom = viewport_.zoom;
        // One ladder step per notch, in or out by the sign of the notch count.
        for (int i = 0; i < std::abs(notches); ++i) zoom = zoomLadderStep(zoom, notches > 0);
        setZoomAround(zoom, e->position().toPoint());
        return;
    }
    // Fine-grained wheels and touchpads send parts of a notch; they add up.
    const int oldX = viewport_.originX, oldY = viewport_.originY;
    // Partial notches are kept as fractions; for example, a delta of 60 adds 0.5.
    scrollRemainderX_ += delta.x() / 120.0;
    scrollRemainderY_ += delta.y() / 120.0;
    viewport_.scrollNotches(scrollRemainderX_, true, width(), height());
    viewport_.scrollNotches(scrollRemainderY_, false, width(), height());
    // What did not move a whole window pixel waits for the next event.
    if (viewport_.originX != oldX) scrollRemainderX_ = 0;
    if (viewport_.originY != oldY) scrollRemainderY_ = 0;
    if (viewport_.originX == oldX && viewport_.originY == oldY) return;
    afterScroll();
}

void CBitmapEditView::keyPressEvent(QKeyEvent* e) {
    // A tool that takes keys receives every key press. Only Return and Enter act, through
    // enterPressed, and no zoom or scroll runs.
    if (tool_ && tool_->takesKeys()) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            tool_->enterPressed();
            update();
        }
        return;
    }
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // The letter keys zoom only when typed alone (or with Shift): Ctrl+Z,
    // Ctrl+Shift+Z and the like belong to the menus.
    const bool plainKey = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // A key with Ctrl, Alt or Meta becomes 0 here, so it matches no zoom case, but the arrow keys
    // below still scroll.
    switch (plainKey ? e->key() : 0) {
        case Qt::Key_Escape:
            // A rubber band being dragged goes; the rest of the stroke
            // reaches no tool.
            if (tool_ && tool_->cancel()) {
                // The protocol drops the rest of the stroke and the still timer stops, so the tool
                // sees no more of this stroke.
                protocol_.cancelStroke();
                stillTimer_.stop();
                update();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: unzoom(); return;
        case Qt::Key_X: zoomIn(); return;
        case Qt::Key_Z: zoomOut(); return;
        case Qt::Key_F: clampFrame(); return;
        // The keypad and the main keyboard's "+", "=" and "-" zoom alike.
        case Qt::Key_Plus:
        case Qt::Key_Equal: zoomIn(); return;
        case Qt::Key_Minus: zoomOut(); return;
        default: break;
    }
    // The arrow keys scroll with or without modifiers, and Ctrl is passed on to the viewport.
    switch (e->key()) {
        case Qt::Key_Left: viewport_.arrowKey(ArrowKey::Left, ctrl); afterScroll(); return;
        case Qt::Key_Right: viewport_.arrowKey(ArrowKey::Right, ctrl); afterScroll(); return;
        case Qt::Key_Up: viewport_.arrowKey(ArrowKey::Up, ctrl); afterScroll(); return;
        case Qt::Key_Down: viewport_.arrowKey(ArrowKey::Down, ctrl); afterScroll(); return;
        default: break;
    }
    QWidget::keyPressEvent(e);
}

void CBitmapEditView::keyReleaseEvent(QKeyEvent* e) {
    // Letting go of Ctrl is news for the tool under the cursor (it ends a
    // line-shaped brush grab): the cursor "moves" where it is, without Ctrl.
    if (e->key() == Qt::Key_Control && !e->isAutoRepeat()) {
        // The move reads the buttons held now and removes Ctrl from the modifiers.
        move(cursorPos_, QApplication::mouseButtons(), e->modifiers() & ~Qt::ControlModifier);
        update();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// ---- Zoom ----

void CBitmapEditView::zoomIn() { zoomCommand(Zoom::In); }
void CBitmapEditView::zoomOut() { zoomCommand(Zoom::Out); }
void CBitmapEditView::unzoom() { zoomCommand(Zoom::Unzoom); }

void CBitmapEditView::zoomCommand(Zoom kind) {
    // A tool that blocks zoom commands leaves the view unchanged.
    if (tool_ && tool_->blocksZoomCommands()) return;
    const COXDIB* image = displayedImage();
    if (!image || image->IsEmpty()) return;
    // The zoom acts as a click of the Magnify tool at the cursor, through
    // the normal button handling (zoom in moves the mouse first): a held
    // button or, for the left button, a fresh activation swallows it.
    if (kind == Zoom::In) move(cursorPos_, Qt::NoButton, Qt::NoModifier);
    if (protocol_.tracking()) return;
    // Zoom in also needs at least two plain moves since the last activation; fewer count as part
    // of an activation.
    if (kind == Zoom::In && gActivation.moves < 2) return;

    MagnifyRequest q;
    // A zoom of -1 requests the unzoom from computeMagnify.
    q.zoom = kind == Zoom::Unzoom ? -1.0 : viewport_.zoom;
    q.leftButton = kind == Zoom::In;
    q.point = viewport_.toImage(cursorPos_.x(), cursorPos_.y());
    applyMagnify(q);
}

void CBitmapEditView::magnifyAt(ImagePoint point, bool leftButton, std::optional<PixelRect> rectangle) {
    MagnifyRequest q;
    q.zoom = viewport_.zoom;
    q.leftButton = leftButton;
    q.point = point;
    q.rectangle = rectangle;
    applyMagnify(q);
}

void CBitmapEditView::zoomToFit() {
    const COXDIB* image = displayedImage();
    if (!image || image->IsEmpty()) return;
    const QSize client = clientSizeWithoutBars();
    viewport_.zoom = fitZoom(image->Width(), image->Height(), client.width(), client.height());
    // The origin is reset before clamping, so the fitted picture starts from the top left corner.
    viewport_.originX = viewport_.originY = 0;
    clampViewport();
    afterScroll();
    emit zoomChanged();
}

void CBitmapEditView::actualSize() { setZoomAround(1.0, QPoint(width() / 2, height() / 2)); }

void CBitmapEditView::setInitialZoom(double zoom) {
    // Zero, negative and NaN zooms are ignored.
    if (!(zoom > 0)) return;
    viewport_.zoom = zoom;
    viewport_.originX = viewport_.originY = 0;
    clampViewport();
    update();
    emit viewportChanged();
}

void CBitmapEditView::setZoomAround(double zoom, QPoint windowPoint) {
    if (tool_ && tool_->blocksZoomCommands()) return;
    const COXDIB* image = displayedImage();
    // Asking for the current zoom does nothing.
    if (!image || image->IsEmpty() || zoom == viewport_.zoom) return;
    viewport_.zoomAround(zoom, windowPoint.x(), windowPoint.y());
    clampViewport();
    afterScroll();
    emit zoomChanged();
}

QSize CBitmapEditView::clientSizeWithoutBars() const {
    // The pane around the view holds the scroll bars; a fitted picture has none.
    const QWidget* pane = parentWidget();
    // A parent marked with the "editViewPane" property holds the scroll bars, so its full size is
    // the room for a fitted picture.
    if (pane && pane->property("editViewPane").toBool()) return pane->size();
    return size();
}

void CBitmapEditView::applyMagnify(MagnifyRequest q) {
    const COXDIB* image = displayedImage();
    if (!image || image->IsEmpty()) return;
    q.magnifyType = magnifyType_;
    q.magnifyFixed = magnifyFixed_;
    q.imageWidth = image->Width();
    q.imageHeight = image->Height();
    q.clientWidth = width();
    q.clientHeight = height();
    const MagnifyResult r = computeMagnify(q);
    viewport_.zoom = r.zoom;
    viewport_.originX = r.originX;
    viewport_.originY = r.originY;
    clampViewport();
    // The cursor goes to the middle of the window, over the centred point.
    cursorPos_ = QPoint(width() / 2, height() / 2);
    // The real mouse pointer is moved only when it is over this view.
    if (underMouse()) QCursor::setPos(mapToGlobal(cursorPos_));
    afterScroll();
    emit zoomChanged();
}

void CBitmapEditView::clampFrame() {
    // applyMagnify moves cursorPos_ to the middle of the view, so the saved position is put back
    // afterwards.
    const QPoint saved = cursorPos_;
    unzoom();
    cursorPos_ = saved;
    if (const COXDIB* image = displayedImage(); image && !image->IsEmpty())
        emit fitFrameRequested(QSize(image->Width(), image->Height()));
    viewport_.originX = viewport_.originY = 0;
    clampViewport();
    update();
    emit viewportChanged();
    // Every other view of the document is updated after the window is fitted to the frame.
    updateAllViews(document(), this);
}

// ---- Focus ----

void CBitmapEditView::activate(bool guardClick) {
    gActiveView = this;
    gApplicationLeft = false;
    if (tool_) {
        tool_->cursorLeft();
        // The guard is armed only when the caller asks for it and the tool guards activation
        // clicks.
        protocol_.activated(guardClick && tool_->guardsActivationClick());
    }
    emit activated(this);
    // A pending new layout fits the window to the frame once, on the first activation after it was
    // set.
    if (newLayoutPending_) {
        newLayoutPending_ = false;
        clampFrame();
    }
    const PlaybackState& pb = document().playback;
    // While playing, the view jumps to the frame at the playback position, as in the constructor.
    if (pb.playing) showFrame(int(std::trunc(pb.position - 1.0f)));
    if (AnimFrame* frame = shownFrame()) emit frameShown(frame);
    update();
}

void CBitmapEditView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The activation click is held back only when this view comes to the
    // front: another document's view was active, or the user was in
    // another program. Focus that comes back from one of our own menus,
    // dialogs or tool windows to the view that had it arms no guard, so
    // the next press paints.
    const bool returning = gActiveView == this && !gApplicationLeft;
    // For example, focus coming back from a dialog of this program to the active view arms no
    // guard, while switching from another document's view does.
    activate(!returning);
}

void CBitmapEditView::focusOutEvent(QFocusEvent* event) {
    // Losing focus erases the tool's cursor preview.
    if (tool_) tool_->cursorLeft();
    QWidget::focusOutEvent(event);
}

}  // namespace pixmara::ui
