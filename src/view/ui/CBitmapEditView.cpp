#include "view/ui/CBitmapEditView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace pixmara::ui {

namespace {
CBitmapEditView* gActiveView = nullptr;
// Plain moves seen since the last activation with a painting tool; the
// program starts as if two had passed.
int gActivationMoves = 2;

constexpr int kStillIntervalMs = 10;
}  // namespace

CBitmapEditView* CBitmapEditView::activeView() { return gActiveView; }
int CBitmapEditView::activationMoves() { return gActivationMoves; }
void CBitmapEditView::setActivationMoves(int moves) { gActivationMoves = moves; }

CBitmapEditView::CBitmapEditView(CAnimDoc& doc, FramePlayer& commands, QWidget* parent)
    : QWidget(parent), PlaybackView(doc), commands_(commands), toolCursor_(Qt::ArrowCursor) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(toolCursor_);
    playTimer_.setSingleShot(true);
    playTimer_.setTimerType(Qt::PreciseTimer);
    connect(&playTimer_, &QTimer::timeout, this, &CBitmapEditView::onPlayTimer);
    stillTimer_.setInterval(kStillIntervalMs);
    connect(&stillTimer_, &QTimer::timeout, this, &CBitmapEditView::onStillTimer);
    cursorPos_ = QPoint(width() / 2, height() / 2);

    // Initial update: the frame at the playback position.
    const PlaybackState& pb = doc.playback;
    showFrame(pb.playing ? int(std::trunc(pb.position - 1.0f)) : doc.currentFrame);
    if (!shownFrame()) showFrame(doc.currentFrame);
    // The symmetry pattern turns around the middle of the picture until
    // the user picks another centre.
    if (const AnimFrame* frame = shownFrame()) {
        doc.symmetryCentreX = frame->width / 2;
        doc.symmetryCentreY = frame->height / 2;
    }
}

CBitmapEditView::~CBitmapEditView() {
    if (gActiveView == this) gActiveView = nullptr;
}

const COXDIB* CBitmapEditView::displayedImage() const {
    AnimFrame* frame = shownFrame();
    if (!frame) return nullptr;
    return imageSource_ ? imageSource_(*frame) : &frame->image;
}

void CBitmapEditView::setToolCursor(const QCursor& cursor) {
    toolCursor_ = cursor;
    refreshCursor();
}

void CBitmapEditView::runFrameCommand(FrameCommand command) { commands_.run(command, *this); }

// ---- PlaybackView hooks ----

void CBitmapEditView::titleChanged(const std::string& title) { emit titleTextChanged(QString::fromStdString(title)); }

void CBitmapEditView::refreshCursor() {
    const bool arrow = document().playback.playing && tool_ && tool_->guardsActivationClick();
    setCursor(arrow ? QCursor(Qt::ArrowCursor) : toolCursor_);
}

void CBitmapEditView::replayMouse() { move(cursorPos_, Qt::NoButton, Qt::NoModifier); }

void CBitmapEditView::eraseToolPreview() {
    if (tool_) tool_->cursorLeft();
}

void CBitmapEditView::paintFrameChanged(AnimFrame* frame) { emit frameShown(frame); }

void CBitmapEditView::playStateChanged() {
    const PlaybackState& pb = document().playback;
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
    const int oldX = viewport_.originX, oldY = viewport_.originY;
    const double oldZoom = viewport_.zoom;
    renderer_.paint(painter, event->region(), displayedImage(), viewport_, size());
    if (oldX != viewport_.originX || oldY != viewport_.originY || oldZoom != viewport_.zoom) emit viewportChanged();
}

void CBitmapEditView::imageChanged(QRect imageRect) {
    const PixelRect window = viewport_.imageToWindowRect(
        {imageRect.left(), imageRect.top(), imageRect.left() + imageRect.width(), imageRect.top() + imageRect.height()});
    update(QRect(window.left, window.top, window.width(), window.height()) & rect());
}

void CBitmapEditView::clampViewport() {
    if (const COXDIB* image = displayedImage(); image && !image->IsEmpty())
        viewport_.clampAndCentre(image->Width(), image->Height(), width(), height());
}

void CBitmapEditView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    clampViewport();
    update();
}

// ---- Mouse ----

unsigned CBitmapEditView::toolFlags(Qt::MouseButtons held, Qt::KeyboardModifiers mods) const {
    unsigned flags = 0;
    if (held & Qt::LeftButton) flags |= kToolLeft;
    if (held & Qt::RightButton) flags |= kToolRight;
    if (held & Qt::MiddleButton) flags |= kToolMiddle;
    if (mods & Qt::ControlModifier) flags |= kToolCtrl;
    return flags;
}

QPoint CBitmapEditView::applyAxisLock(QPoint pos, Qt::KeyboardModifiers mods) {
    if (!(mods & Qt::ShiftModifier)) {
        anchor_ = pos;
        axisLock_ = 0;
        return pos;
    }
    if (axisLock_ == 0) axisLock_ = pos.x() == anchor_.x() ? 2 : 1;
    if (axisLock_ == 2) pos.setX(anchor_.x());
    else pos.setY(anchor_.y());
    return pos;
}

void CBitmapEditView::buttonDown(Qt::MouseButton button, QPoint pos, Qt::MouseButtons held,
                                 Qt::KeyboardModifiers mods) {
    if (!tool_) return;
    const Qt::MouseButton other = button == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
    if ((held & other) || leftDown_ || rightDown_) return;
    if (button == Qt::LeftButton && gActivationMoves < 2) return;
    pos = applyAxisLock(pos, mods);
    (button == Qt::LeftButton ? leftDown_ : rightDown_) = true;
    cursorPos_ = pos;
    const ImagePoint p = viewport_.toImage(pos.x(), pos.y());
    pressPoint_ = p;
    lastEvent_ = {p, toolFlags(held | button, mods)};
    movedSinceStill_ = false;
    stillTimer_.start();
    tool_->down(lastEvent_);
    updateStatus(p);
    if (mods & Qt::ControlModifier) repaint();
}

void CBitmapEditView::buttonUp(Qt::MouseButton button, QPoint pos, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
    if (!tool_) return;
    bool& tracked = button == Qt::LeftButton ? leftDown_ : rightDown_;
    const bool otherTracked = button == Qt::LeftButton ? rightDown_ : leftDown_;
    const Qt::MouseButton other = button == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
    // Only a press the tool saw ends with an up: the ignored activation
    // click must not reach the tool half-way.
    if (!tracked || otherTracked || (held & other)) return;
    pos = applyAxisLock(pos, mods);
    tracked = false;
    stillTimer_.stop();
    cursorPos_ = pos;
    const ImagePoint p = viewport_.toImage(pos.x(), pos.y());
    lastEvent_ = {p, toolFlags(held, mods)};
    tool_->up(lastEvent_);
    updateStatus(p);
}

void CBitmapEditView::move(QPoint pos, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
    cursorPos_ = pos;
    const bool left = held & Qt::LeftButton, right = held & Qt::RightButton;
    // Buttons that went down or up while the events went elsewhere.
    if (left != right) {
        if (left && !leftDown_) buttonDown(Qt::LeftButton, pos, held, mods);
        if (right && !rightDown_) buttonDown(Qt::RightButton, pos, held, mods);
    }
    if (leftDown_ && !left) buttonUp(Qt::LeftButton, pos, held, mods);
    if (rightDown_ && !right) buttonUp(Qt::RightButton, pos, held, mods);

    // A held button re-entering the view restarts the stroke (dropped while
    // the button is still tracked, which capture normally keeps it).
    if (!rect().contains(pos)) {
        mouseInside_ = false;
    } else {
        if (!mouseInside_ && isActiveView() && left != right && gActivationMoves == 2) {
            if (left && !leftDown_) buttonDown(Qt::LeftButton, pos, held, mods);
            if (right && !rightDown_) buttonDown(Qt::RightButton, pos, held, mods);
        }
        mouseInside_ = true;
    }
    if (!(held & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) && hasFocus() && gActivationMoves < 2)
        ++gActivationMoves;

    pos = applyAxisLock(pos, mods);
    const ImagePoint p = viewport_.toImage(pos.x(), pos.y());
    movedSinceStill_ = true;
    if (tool_) {
        if (leftDown_ || rightDown_) {
            lastEvent_ = {p, toolFlags(held, mods)};
            tool_->drag(lastEvent_);
        } else {
            lastEvent_ = {p, toolFlags(Qt::NoButton, mods)};
            tool_->hover(lastEvent_);
        }
    }
    updateStatus(p);
    if (mods & Qt::ControlModifier) repaint();
}

void CBitmapEditView::updateStatus(ImagePoint p) {
    const COXDIB* image = displayedImage();
    if (!image || image->IsEmpty()) return;
    status_.width = image->Width();
    status_.height = image->Height();
    status_.cursor = p;
    readColourUnder(*image, p, status_);
    status_.zoom = viewport_.zoom;
    status_.buttonHeld = leftDown_ || rightDown_;
    status_.pressPoint = pressPoint_;
    status_.rotateTool = false;
    status_.brush = StatusInfo::Brush::None;
    if (tool_) tool_->describeStatus(status_);
    statusText_ = QString::fromStdString(statusLineText(status_));
    emit statusText(statusText_);
}

void CBitmapEditView::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
        buttonDown(e->button(), pos, e->buttons(), e->modifiers());
}

void CBitmapEditView::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void CBitmapEditView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
        buttonUp(e->button(), pos, e->buttons(), e->modifiers());
}

void CBitmapEditView::mouseMoveEvent(QMouseEvent* e) { move(e->position().toPoint(), e->buttons(), e->modifiers()); }

void CBitmapEditView::onStillTimer() {
    if (!leftDown_ && !rightDown_) {
        stillTimer_.stop();
        return;
    }
    if (!movedSinceStill_ && tool_) tool_->still(lastEvent_);
    movedSinceStill_ = false;
}

void CBitmapEditView::enterEvent(QEnterEvent* event) {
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
    // Fine-grained wheels and touchpads send parts of a notch; they add up.
    wheelRemainder_ += e->angleDelta().y();
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    if (notches == 0) return;
    viewport_.wheel(notches * 120);
    afterScroll();
    if (e->modifiers() & Qt::ControlModifier) repaint();
}

void CBitmapEditView::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: unzoom(); return;
        case Qt::Key_X: zoomIn(); return;
        case Qt::Key_Z: zoomOut(); return;
        case Qt::Key_F: clampFrame(); return;
        case Qt::Key_Plus:
            if (keypad) {
                zoomIn();
                return;
            }
            break;
        case Qt::Key_Minus:
            if (keypad) {
                zoomOut();
                return;
            }
            break;
        case Qt::Key_Left: viewport_.arrowKey(ArrowKey::Left, ctrl); afterScroll(); return;
        case Qt::Key_Right: viewport_.arrowKey(ArrowKey::Right, ctrl); afterScroll(); return;
        case Qt::Key_Up: viewport_.arrowKey(ArrowKey::Up, ctrl); afterScroll(); return;
        case Qt::Key_Down: viewport_.arrowKey(ArrowKey::Down, ctrl); afterScroll(); return;
        default: break;
    }
    QWidget::keyPressEvent(e);
}

// ---- Zoom ----

void CBitmapEditView::zoomIn() { zoomCommand(Zoom::In); }
void CBitmapEditView::zoomOut() { zoomCommand(Zoom::Out); }
void CBitmapEditView::unzoom() { zoomCommand(Zoom::Unzoom); }

void CBitmapEditView::zoomCommand(Zoom kind) {
    if (tool_ && tool_->blocksZoomCommands()) return;
    const COXDIB* image = displayedImage();
    if (!image || image->IsEmpty()) return;
    // The zoom acts as a click of the Magnify tool at the cursor, through
    // the normal button handling (zoom in moves the mouse first): a held
    // button or, for the left button, a fresh activation swallows it.
    if (kind == Zoom::In) move(cursorPos_, Qt::NoButton, Qt::NoModifier);
    if (leftDown_ || rightDown_) return;
    if (kind == Zoom::In && gActivationMoves < 2) return;

    MagnifyRequest q;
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
    if (underMouse()) QCursor::setPos(mapToGlobal(cursorPos_));
    afterScroll();
}

void CBitmapEditView::clampFrame() {
    const QPoint saved = cursorPos_;
    unzoom();
    cursorPos_ = saved;
    if (const COXDIB* image = displayedImage(); image && !image->IsEmpty())
        emit fitFrameRequested(QSize(image->Width(), image->Height()));
    viewport_.originX = viewport_.originY = 0;
    clampViewport();
    update();
    emit viewportChanged();
    updateAllViews(document(), this);
}

// ---- Focus ----

void CBitmapEditView::activate() {
    gActiveView = this;
    if (tool_) {
        tool_->cursorLeft();
        if (tool_->guardsActivationClick()) gActivationMoves = 0;
    }
    emit activated(this);
    if (newLayoutPending_) {
        newLayoutPending_ = false;
        clampFrame();
    }
    const PlaybackState& pb = document().playback;
    if (pb.playing) showFrame(int(std::trunc(pb.position - 1.0f)));
    if (AnimFrame* frame = shownFrame()) emit frameShown(frame);
    update();
}

void CBitmapEditView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    activate();
}

void CBitmapEditView::focusOutEvent(QFocusEvent* event) {
    if (tool_) tool_->cursorLeft();
    QWidget::focusOutEvent(event);
}

}  // namespace pixmara::ui
