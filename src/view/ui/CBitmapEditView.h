#pragma once
// The edit view: shows one frame of a document through its Viewport (the
// scroll bars of its pane follow and set the origin), turns mouse and
// keyboard input into image coordinates for the active tool, reports the
// status line, zooms, scrolls, and drives playback while its document plays
// with this view as the playing view.
//
// The mouse protocol itself (button pairing, the activation click, the
// Shift axis lock, the Still decision) is MouseProtocol's; the widget only
// translates Qt's events for it and runs its timers. Timers run only while
// needed: the playback timer while this view plays, the still timer while
// a mouse button is held.

#include <QCursor>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "view/MouseProtocol.h"
#include "view/PlaybackView.h"
#include "view/ToolInput.h"
#include "view/Viewport.h"
#include "view/ui/ViewRenderer.h"

namespace pixmara::ui {

class CBitmapEditView : public QWidget, public PlaybackView {
    Q_OBJECT
public:
    // Shows the frame at the document's playback position (the current
    // frame unless the document plays). commands must outlive the view.
    CBitmapEditView(CAnimDoc& doc, FramePlayer& commands, QWidget* parent = nullptr);
    ~CBitmapEditView() override;

    // The active tool; nullptr drops all mouse input. Not owned.
    void setToolInput(ToolInput* tool) { tool_ = tool; }
    ToolInput* toolInput() const { return tool_; }
    // "Magnify Type" and "Magnify Fixed" for the zoom commands.
    void setMagnifySettings(int type, int fixed) {
        magnifyType_ = type;
        magnifyFixed_ = fixed;
    }
    // The picture drawn for a frame (the compiled layers); by default the
    // frame's main image.
    void setImageSource(std::function<const COXDIB*(AnimFrame&)> source) { imageSource_ = std::move(source); }
    // The rubber band drawn over a frame's picture, or null for none.
    void setBandSource(std::function<const RubberBand*(AnimFrame&)> source) { bandSource_ = std::move(source); }
    // A picture under the frame's transparent pixels (the onion skin);
    // display only.
    void setUnderlaySource(std::function<std::optional<ViewUnderlay>(CBitmapEditView&)> source) {
        underlaySource_ = std::move(source);
    }
    // The tool's cursor over the client area (the arrow replaces it while
    // the document plays and the tool paints).
    void setToolCursor(const QCursor& cursor);

    Viewport& viewport() { return viewport_; }
    const Viewport& viewport() const { return viewport_; }
    // Moves the image (Handle Image, scroll push): clamped like a draw, redrawn.
    void setOrigin(int x, int y);
    FramePlayer& commands() { return commands_; }
    QString lastStatusText() const { return statusText_; }
    const COXDIB* displayedImage() const;

    // Runs a frame command of the "&Anim" menu on this view.
    void runFrameCommand(FrameCommand command);

    // Activation: the view becomes the active one; with guardClick, the
    // click that activates it does not paint with a painting tool until two
    // plain moves passed.
    void activate(bool guardClick = true);
    static CBitmapEditView* activeView();
    static int activationMoves();
    static void setActivationMoves(int moves);

    // After the image was resized or cropped: the next activation fits the
    // child frame again.
    void setNewLayoutPending() { newLayoutPending_ = true; }

    // PlaybackView
    bool isActiveView() const override { return activeView() == this; }
    void titleChanged(const std::string& title) override;
    void repaintView() override { update(); }
    void refreshCursor() override;
    void replayMouse() override;
    void playStateChanged() override;
    void eraseToolPreview() override;
    void paintFrameChanged(AnimFrame* frame) override;

public slots:
    // Redraws only the window pixels that show this image rectangle.
    void imageChanged(QRect imageRect);
    // The Magnify tool's zoom at an image point, or to a dragged rectangle.
    void magnifyAt(ImagePoint point, bool leftButton, std::optional<PixelRect> rectangle);
    void zoomIn();
    void zoomOut();
    void unzoom();
    void clampFrame();
    // The whole picture in the window (magnifying small ones too), and 100 %
    // about the middle of the window.
    void zoomToFit();
    void actualSize();
    // Sets the zoom with the picture centred, or clamped against the edges
    // when larger than the window (a new window's first zoom).
    void setInitialZoom(double zoom);

signals:
    void statusText(const QString& text);
    void titleTextChanged(const QString& title);
    void viewportChanged();
    void activated(pixmara::ui::CBitmapEditView* view);
    void frameShown(pixmara::AnimFrame* frame);
    // Clamp Frame: fit the child frame so the client area shows the image.
    void fitFrameRequested(QSize imageSize);
    // The zoom changed by a command, a key or the wheel: the window may
    // grow or shrink with the picture.
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Zoom { In, Out, Unzoom };
    void applyMagnify(MagnifyRequest request);
    void setZoomAround(double zoom, QPoint windowPoint);
    // The client size with the pane's scroll bars gone (what a fitted
    // picture gets).
    QSize clientSizeWithoutBars() const;
    void zoomCommand(Zoom kind);
    MouseInput inputAt(QPoint pos, Qt::MouseButtons held, Qt::KeyboardModifiers mods) const;
    void move(QPoint pos, Qt::MouseButtons held, Qt::KeyboardModifiers mods);
    // Hands the protocol's events to the tool, in image coordinates.
    void deliver(const MouseEvents& events, Qt::KeyboardModifiers mods);
    void updateStatus(ImagePoint point);
    void afterScroll();
    void clampViewport();
    void onPlayTimer();
    void onStillTimer();

    FramePlayer& commands_;
    ToolInput* tool_ = nullptr;
    std::function<const COXDIB*(AnimFrame&)> imageSource_;
    std::function<const RubberBand*(AnimFrame&)> bandSource_;
    std::function<std::optional<ViewUnderlay>(CBitmapEditView&)> underlaySource_;
    Viewport viewport_;
    ViewRenderer renderer_;
    int magnifyType_ = 7, magnifyFixed_ = 5;

    MouseProtocol protocol_;
    ImagePoint pressPoint_;
    bool readyShown_ = false;
    // A new window is sized when it opens; only a resize or crop asks for
    // Clamp Frame at the next activation.
    bool newLayoutPending_ = false;
    int zoomWheelRemainder_ = 0;
    double scrollRemainderX_ = 0, scrollRemainderY_ = 0;
    QPoint cursorPos_;
    ToolEvent lastEvent_;
    StatusInfo status_;
    QString statusText_;
    QCursor toolCursor_;

    QTimer playTimer_;
    QTimer stillTimer_;
};

}  // namespace pixmara::ui
