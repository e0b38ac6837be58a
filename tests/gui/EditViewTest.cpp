// The edit view on screen (offscreen platform): zooming at the cursor, the
// status line, the activation click, and the frame window with the
// animation actions.
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "anim/PlaybackCommands.h"
#include "anim/ui/AnimActions.h"
#include "platform/ScriptedPrompter.h"
#include "image/ui/DibImage.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/ViewRenderer.h"

using namespace pixmara;
using namespace pixmara::ui;

namespace {

// A tool input that counts each kind of event it receives and keeps the last press point and every
// drag point, so the tests can check what the view passed on; it answers true to
// guardsActivationClick.
struct RecordingTool : ToolInput {
    int downs = 0, ups = 0, drags = 0, hovers = 0;
    ImagePoint lastDown;
    std::vector<ImagePoint> dragPoints;
    void down(const ToolEvent& e) override {
        ++downs;
        lastDown = e.point;
    }
    void drag(const ToolEvent& e) override {
        ++drags;
        dragPoints.push_back(e.point);
    }
    void up(const ToolEvent&) override { ++ups; }
    void hover(const ToolEvent&) override { ++hovers; }
    bool guardsActivationClick() const override { return true; }
};

// A 120 x 80 true-colour picture, white but for pixel (60, 40).
void makePicture(CAnimDoc& doc) {
    doc.CreateFrames(1);
    AnimFrame& f = *doc.frames[0];
    // The arguments are bit depth, width and height; the frame's depth, width and height fields
    // are then set to the same values by hand.
    f.image.Create(24, 120, 80);
    f.depth = 24;
    f.width = 120;
    f.height = 80;
    // At 24 bits each pixel takes three bytes, so pixel 60 of row 40 starts at byte 180; the zoom
    // test later reads these bytes back as R:200 G:100 B:50 in the status line.
    uint8_t* px = f.image.Row(40) + 60 * 3;
    px[0] = 50;   // blue
    px[1] = 100;  // green
    px[2] = 200;  // red
    // The frame-window test expects this path in the title while the document has one frame.
    doc.path = "/tmp/picture.bmp";
}

}  // namespace

// QtTest runs each private slot as one test, in declaration order; every test builds its own
// document, but the activation-move count in CBitmapEditView is static and so carries over from
// one test to the next.
class EditViewTest : public QObject {
    Q_OBJECT
private slots:
    void zoomAtTheCursorAndUnzoom();
    void activationClickDoesNotReachTheTool();
    void frameTitleFollowsTheAnimActions();
    void playbackAdvancesOnItsTimer();
    void shiftDragAndStrokesOutsideTheView();
    void drawnPixelsMatchTheMouseMapping();
    void aRubberBandDrawsAsTheWholeCopyItStandsFor();
};

// Every window pixel the image covers shows the image pixel the mouse maps
// it to, at whole and fractional zooms, for palette and true-colour images;
// and a 1:1 conversion of a sub-rectangle copies exactly that rectangle.
void EditViewTest::drawnPixelsMatchTheMouseMapping() {
    COXDIB pal, rgb;
    QVERIFY(pal.Create(8, 37, 23));
    QVERIFY(rgb.Create(24, 37, 23));
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            // The palette image holds an index pattern; the true-colour bytes below wrap through
            // uint8_t, so every pixel gets a value in range whatever its x and y.
            pal.Row(y)[x] = uint8_t((x * 7 + y * 3) % 256);
            uint8_t* p = rgb.Row(y) + x * 3;
            p[0] = uint8_t(x * 5);
            p[1] = uint8_t(y * 9);
            p[2] = uint8_t(x + y);
        }
    }
    // Turns an image pixel into the RGB value a correct drawing must show: for 8 bits the row byte
    // is an index looked up in the palette, otherwise the three bytes are reversed because they
    // are stored blue, green, red.
    const auto expected = [](const COXDIB& image, int x, int y) {
        if (image.GetBitCount() == 8) {
            const uint32_t c = image.GetPaletteEntry(image.Row(y)[x]);
            return qRgb(colourRed(c), colourGreen(c), colourBlue(c));
        }
        const uint8_t* p = image.Row(y) + x * 3;
        return qRgb(p[2], p[1], p[0]);
    };
    for (const COXDIB* image : {&pal, &rgb}) {
        for (double zoom : {0.3, 0.5125, 1.0, 2.5, 3.0, 7.0}) {
            // The origin puts the image's left edge 5 pixels outside the window and its top 4
            // pixels down, so the drawing is clipped on the left and the top rows of the window
            // are blank.
            const QPoint origin(-5, 4);
            QImage target(120, 90, QImage::Format_RGB32);
            target.fill(Qt::black);
            QVERIFY(qt::drawZoomed(*image, zoom, origin, target, target.rect()));
            int checked = 0;
            for (int py = 0; py < target.height(); ++py) {
                for (int px = 0; px < target.width(); ++px) {
                    const ImagePoint p = windowToImage(px, py, origin.x(), origin.y(), zoom);
                    // Window pixels above or left of the origin, or mapping to x >= 37 or y >= 23,
                    // are not on the image, so no colour is expected for them.
                    if (px < origin.x() || py < origin.y() || p.x >= 37 || p.y >= 23) continue;
                    QCOMPARE(target.pixel(px, py), expected(*image, p.x, p.y));
                    ++checked;
                }
            }
            // Makes sure at least one window pixel was compared, so a zoom that mapped nothing
            // onto the image cannot pass without a check.
            QVERIFY(checked > 0);
        }
        // The asked-for columns 30..39 and rows 20..29 run past the 37 x 23 image, leaving columns
        // 30..36 and rows 20..22; part pixel (6, 2) is therefore image pixel (36, 22), the last
        // one.
        const QImage part = qt::dibToQImage(*image, QRect(30, 20, 10, 10));  // clipped to 7 x 3
        QCOMPARE(part.size(), QSize(7, 3));
        QCOMPARE(part.pixel(6, 2), expected(*image, 36, 22));
        QCOMPARE(part.pixel(0, 0), expected(*image, 30, 20));
    }
}

namespace {
// Builds a mouse event with the held buttons and modifiers chosen freely and sends it straight to
// the widget, so tests can send a move with a button still held, a move with Shift, or a position
// outside the widget such as x = -30.
void sendMouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(pos), QPointF(w.mapToGlobal(pos)), button, held, mods);
    QCoreApplication::sendEvent(&w, &e);
}
}  // namespace

void EditViewTest::shiftDragAndStrokesOutsideTheView() {
    CAnimDoc doc;
    makePicture(doc);
    platform::ScriptedPrompter prompter;
    platform::FakeClock clock;
    FrameCommands commands(prompter, clock);
    CBitmapEditView view(doc, commands);
    view.resize(200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    RecordingTool tool;
    view.setToolInput(&tool);
    // A click reaches the tool once this count is 2 (the activation test shows this after two
    // moves), so setting it here lets the first press paint at once.
    CBitmapEditView::setActivationMoves(2);

    // Origin (40, 35): window (100, 75) is image (60, 40).
    sendMouse(view, QEvent::MouseButtonPress, QPoint(100, 75), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(tool.downs, 1);
    // With Shift, the first move keeps x: the stroke is locked vertical.
    sendMouse(view, QEvent::MouseMove, QPoint(100, 85), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(view, QEvent::MouseMove, QPoint(130, 95), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    // The lock keeps x at 60 even though window x 130 maps to image x 90; y 95 minus origin 35
    // gives image y 60. The status reads 1 x 21 because rows 40 through 60 are 21 rows in one
    // column.
    QCOMPARE(tool.dragPoints.back(), (ImagePoint{60, 60}));
    QVERIFY(view.lastStatusText().endsWith(QStringLiteral("Drag: (1 x 21)")));
    // Without Shift the same position gives the real x, 90.
    sendMouse(view, QEvent::MouseMove, QPoint(130, 95), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(tool.dragPoints.back(), (ImagePoint{90, 60}));

    // Out of the window and back: the same stroke goes on.
    sendMouse(view, QEvent::MouseMove, QPoint(-30, 95), Qt::NoButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, QPoint(110, 95), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(tool.downs, 1);
    QCOMPARE(tool.dragPoints.size(), size_t(5));
    // Window x -30 minus origin 40 gives image x -70: points off the image are passed to the tool
    // as they are. The five drag points are (60, 50), (60, 60), (90, 60), (-70, 60) and (70, 60).
    QCOMPARE(tool.dragPoints[3], (ImagePoint{-70, 60}));
    // A release that went elsewhere ends the stroke at the next move.
    sendMouse(view, QEvent::MouseMove, QPoint(112, 95), Qt::NoButton, Qt::NoButton);
    // The move with no button held closes the open stroke with one up, and drags stays at 5, so
    // that move is not passed on as a drag.
    QCOMPARE(tool.ups, 1);
    QCOMPARE(tool.drags, 5);
    QVERIFY(tool.hovers > 0);

    // Leaving the focused view says "Ready".
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    QTRY_VERIFY(view.hasFocus());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    QCOMPARE(view.lastStatusText(), QStringLiteral("Ready"));
}

void EditViewTest::zoomAtTheCursorAndUnzoom() {
    CAnimDoc doc;
    makePicture(doc);
    platform::ScriptedPrompter prompter;
    platform::FakeClock clock;
    FrameCommands commands(prompter, clock);
    CBitmapEditView view(doc, commands);
    view.resize(200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The view is 200 x 150 and the picture 120 x 80, so the origin is (200 - 120) / 2 = 40 and
    // (150 - 80) / 2 = 35.
    QCOMPARE(view.viewport().originX, 40);  // a small picture is centred
    QCOMPARE(view.viewport().originY, 35);

    QSignalSpy status(&view, &CBitmapEditView::statusText);
    // Window (100, 75) minus origin (40, 35) is image pixel (60, 40); the status shows it counted
    // from one, as 61 x 41.
    QTest::mouseMove(&view, QPoint(100, 75));  // over pixel (60, 40)
    QCOMPARE(view.lastStatusText(),
             QStringLiteral("Size: (120 x 80)    Coordinates: (61 x 41)    Colour: R:200 G:100 B:50    Magnify: (100%)"));

    // X doubles the zoom and keeps the pixel under the cursor in place: 100 = originX + 60 * 2
    // gives -20, and 75 = originY + 40 * 2 gives -5.
    QTest::keyClick(&view, Qt::Key_X);
    QCOMPARE(view.viewport().zoom, 2.0);
    QCOMPARE(view.viewport().originX, -20);
    QCOMPARE(view.viewport().originY, -5);
    QCOMPARE(view.lastStatusText(),
             QStringLiteral("Size: (120 x 80)    Coordinates: (61 x 41)    Colour: R:200 G:100 B:50    Magnify: (200%)"));
    // The spy shows the text was sent through the statusText signal, and its last emission matches
    // the stored text.
    QVERIFY(!status.isEmpty());
    QCOMPARE(status.last().at(0).toString(), view.lastStatusText());

    // The magnified pixel is drawn as a sharp 2 x 2 square at the centre.
    const QImage shot = view.grab().toImage();
    QCOMPARE(shot.pixelColor(100, 75), QColor(200, 100, 50));
    QCOMPARE(shot.pixelColor(101, 76), QColor(200, 100, 50));
    // At zoom 2, image pixel 60 covers window columns 100 and 101, so column 102 already shows
    // pixel 61, which is white.
    QCOMPARE(shot.pixelColor(102, 75), QColor(255, 255, 255));

    // Return goes back to zoom 1, and the origin returns to the centred value of 40.
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(view.viewport().zoom, 1.0);
    QCOMPARE(view.viewport().originX, 40);
    QVERIFY(view.lastStatusText().endsWith(QStringLiteral("Magnify: (100%)")));
}

void EditViewTest::activationClickDoesNotReachTheTool() {
    CAnimDoc doc;
    makePicture(doc);
    platform::ScriptedPrompter prompter;
    platform::FakeClock clock;
    FrameCommands commands(prompter, clock);
    CBitmapEditView view(doc, commands);
    view.resize(200, 150);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // Another document's view is in front; focusing this one brings it
    // forward, which is the activation whose click is held back.
    CBitmapEditView other(doc, commands);
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.setFocus();
    QTRY_VERIFY(other.hasFocus());

    RecordingTool tool;
    view.setToolInput(&tool);
    other.setToolInput(&tool);
    // Bringing this view forward again from the other one sets the activation-move count to 0,
    // which arms the guard.
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    QTRY_VERIFY(view.hasFocus());
    QCOMPARE(CBitmapEditView::activationMoves(), 0);

    // While the count is below 2 the click is held back completely: the tool sees neither the
    // press nor the release.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 75));
    QCOMPARE(tool.downs, 0);
    QCOMPARE(tool.ups, 0);
    QTest::keyClick(&view, Qt::Key_X);  // a zoom in is a left click too: swallowed
    QCOMPARE(view.viewport().zoom, 1.0);

    // Two moves bring the count to 2, after which a click reaches the tool at image (60, 40).
    QTest::mouseMove(&view, QPoint(101, 75));
    QTest::mouseMove(&view, QPoint(102, 76));
    QCOMPARE(CBitmapEditView::activationMoves(), 2);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 75));
    QCOMPARE(tool.downs, 1);
    QCOMPARE(tool.ups, 1);
    QCOMPARE(tool.lastDown, (ImagePoint{60, 40}));

    // Focus that leaves the view for one of our own windows and comes back
    // (a menu, a dialog, a tool window) arms no guard: the next press paints.
    view.clearFocus();
    QTRY_VERIFY(!view.hasFocus());
    view.setFocus(Qt::PopupFocusReason);
    QTRY_VERIFY(view.hasFocus());
    QCOMPARE(CBitmapEditView::activationMoves(), 2);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 75));
    QCOMPARE(tool.downs, 2);

    // The right button is never held back by activation.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.setFocus();
    QTRY_VERIFY(other.hasFocus());
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    QTRY_COMPARE(CBitmapEditView::activationMoves(), 0);
    // The count is 0 again here, yet the right-button press still reaches the tool, making the
    // third down.
    QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(100, 75));
    QCOMPARE(tool.downs, 3);
}

void EditViewTest::frameTitleFollowsTheAnimActions() {
    CAnimDoc doc;
    makePicture(doc);
    doc.frames[0]->name = "walk.bmp";
    platform::ScriptedPrompter prompter;
    platform::FakeClock clock;
    FrameCommands commands(prompter, clock);
    CBitmapEditViewFrame frame(doc, commands);
    // With one 24-bit frame the title is the document path followed by "(True Colour)".
    QCOMPARE(frame.title(), QStringLiteral("/tmp/picture.bmp (True Colour)"));
    QCOMPARE(frame.windowTitle(), frame.title());

    CAnimActions actions;
    // AddFrame stays disabled until the actions have an active view; PlayLoop stays disabled while
    // there is only one frame.
    QVERIFY(!actions.action(FrameCommand::AddFrame)->isEnabled());  // no view yet
    actions.setActiveView(frame.view());
    QVERIFY(actions.action(FrameCommand::AddFrame)->isEnabled());
    QVERIFY(!actions.action(FrameCommand::PlayLoop)->isEnabled());

    actions.action(FrameCommand::AddFrame)->trigger();
    QCOMPARE(doc.frameCount, 2);
    // The copied frame's name gets "_Copy" before its extension.
    QCOMPARE(doc.frames[1]->name, std::string("walk_Copy.bmp"));
    // Add Frame marks the document modified: its title says so with a "*".
    QCOMPARE(frame.windowTitle(), QStringLiteral("*Animation picture: Frame 2 of 2 (True Colour)"));
    QVERIFY(actions.action(FrameCommand::PlayLoop)->isEnabled());

    // After the split, GoBack moves both panes back to the first frame, and the title follows.
    frame.setSplit(true);
    QCOMPARE(frame.paneCount(), 2);
    actions.action(FrameCommand::GoBack)->trigger();
    QCOMPARE(frame.view(0)->shownFrame(), doc.frames[0].get());
    QCOMPARE(frame.view(1)->shownFrame(), doc.frames[0].get());
    QCOMPARE(frame.windowTitle(), QStringLiteral("*Animation picture: Frame 1 of 2 (True Colour)"));

    // Queues a Yes for any prompt that RemoveFrame raises.
    prompter.answer(platform::Answer::Yes);
    actions.action(FrameCommand::RemoveFrame)->trigger();
    QCOMPARE(doc.frameCount, 1);
    // With one frame left, RemoveFrame is disabled, and the second pane shows the remaining frame.
    QVERIFY(!actions.action(FrameCommand::RemoveFrame)->isEnabled());
    QCOMPARE(frame.view(1)->shownFrame(), doc.frames[0].get());
}

void EditViewTest::playbackAdvancesOnItsTimer() {
    CAnimDoc doc;
    makePicture(doc);
    // Together with the frame from makePicture there are three frames here; frames 1 and 2 are
    // given frame 0's pixels.
    doc.CreateFrames(2);
    for (int i = 1; i < 3; ++i) doc.frames[size_t(i)]->image = doc.frames[0]->image;
    doc.playback.rangeLast = doc.frameCount;
    // 50 frames per second is 20 ms a frame; a real steady clock is used because the playback
    // timer has to see time actually pass.
    doc.playback.framesPerSecond = 50.0f;
    platform::ScriptedPrompter prompter;
    platform::SteadyClock clock;
    FrameCommands commands(prompter, clock);
    CBitmapEditView view(doc, commands);
    view.runFrameCommand(FrameCommand::PlayLoop);
    QVERIFY(doc.playback.playing);
    // Waits up to 3000 ms for the shown frame to move on. The document's current frame stays 0, so
    // playback changes only what the view shows.
    QTRY_VERIFY_WITH_TIMEOUT(view.shownFrame() != doc.frames[0].get(), 3000);
    QCOMPARE(doc.currentFrame, 0);
    // StopKey ends playback and the view shows frame 0 again.
    view.runFrameCommand(FrameCommand::StopKey);
    QVERIFY(!doc.playback.playing);
    QCOMPARE(view.shownFrame(), doc.frames[0].get());
}

// The view draws a rubber band over the image; what it shows must be what
// drawing the band's whole picture shows, at every zoom and for both kinds
// of image, with the band's tiles cut anywhere by the window.
void EditViewTest::aRubberBandDrawsAsTheWholeCopyItStandsFor() {
    for (int depth : {8, 24}) {
        COXDIB image;
        QVERIFY(image.Create(depth, 150, 100));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 150 * (depth / 8); ++x) image.Row(y)[x] = uint8_t((x * 13 + y * 7) % 251);
        RubberBand band;
        band.capture(image, 256);
        band.active = true;
        for (int x = 10; x < 140; ++x) band.plotContrast(image, x, 70);  // across three tiles
        for (int y = 5; y < 95; ++y) band.plotContrast(image, 63 + y % 3, y);
        // Erasing the band along column 64 for rows 30..39 puts the image's own pixels back there.
        for (int y = 30; y < 40; ++y) band.erase(image, 64, y);  // taken back off: the image again
        // The band's whole picture is the reference the banded drawing must match.
        const COXDIB whole = band.picture(image);
        for (double zoom : {0.37, 0.5, 1.0, 2.0, 3.5, 8.0}) {
            for (const QSize client : {QSize(160, 120), QSize(700, 500)}) {
                QImage withBand(client, QImage::Format_RGB32), asCopy(client, QImage::Format_RGB32);
                for (QImage* target : {&withBand, &asCopy}) {
                    Viewport viewport;
                    viewport.zoom = zoom;
                    // The negative origin scrolls the image up and left, so the window edge cuts
                    // through the band's tiles.
                    viewport.originX = -37;
                    viewport.originY = -21;
                    ViewRenderer renderer;
                    QPainter painter(target);
                    // The paint region is two halves side by side, so the renderer draws two
                    // rectangles and the tiles are also cut down the middle.
                    const QRegion region = QRegion(0, 0, client.width() / 2, client.height()) +
                                           QRegion(client.width() / 2, 0, client.width() - client.width() / 2,
                                                   client.height());
                    if (target == &withBand)
                        renderer.paint(painter, region, &image, viewport, client, nullptr, &band);
                    else
                        renderer.paint(painter, region, &whole, viewport, client);
                }
                // The whole window must match pixel for pixel; the message names the depth and
                // zoom that failed.
                QVERIFY2(withBand == asCopy, qPrintable(QString("depth %1 zoom %2").arg(depth).arg(zoom)));
            }
        }
        QImage plain(QSize(160, 120), QImage::Format_RGB32), banded(QSize(160, 120), QImage::Format_RGB32);
        for (QImage* target : {&plain, &banded}) {
            Viewport viewport;
            ViewRenderer renderer;
            QPainter painter(target);
            renderer.paint(painter, QRegion(0, 0, 160, 120), &image, viewport, QSize(160, 120), nullptr,
                           target == &banded ? &band : nullptr);
        }
        // The band has to change what is drawn; without this check the comparison above would also
        // pass if the band were never drawn.
        QVERIFY2(plain != banded, "the band is seen");
    }
}

// Creates the application and runs the slots; the moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_MAIN(EditViewTest)
#include "EditViewTest.moc"
