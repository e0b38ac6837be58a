// The painting tools in the real main window, driven the way a person
// drives them: the pointer moves on the screen (QCursor), buttons go down
// and up on the window, and the checks look at what the view shows and at
// the document's pixels.
#include <QAction>
#include <QCursor>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "brush/BuiltInShapes.h"
#include "image/NewDocument.h"
#include "view/Symmetry.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ToolSettingsCommands.h"
#include "view/ui/PaintingHost.h"
#include "support/Pictures.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::isWhite;
using pixmara::test::paintedPixels;
using pixmara::test::whitePicture;

namespace {

// The colour of an image pixel as 0xRRGGBB.
QRgb imageColour(const COXDIB& image, int x, int y) {
    if (image.GetBitCount() != 24) {
        const uint32_t c = image.GetPaletteEntry(image.Row(y)[x]);
        return qRgb(colourRed(c), colourGreen(c), colourBlue(c));
    }
    const uint8_t* p = image.Row(y) + x * 3;
    return qRgb(p[2], p[1], p[0]);
}

// One document window in the main window, and the pointer over its view.
class Session {
public:
    Session(MainWindow* window, std::unique_ptr<CAnimDoc> picture) : window_(window) {
        docWindow_ = window->addDocument(std::move(picture));
        doc_ = &docWindow_->document();
        view_ = docWindow_->viewFrame()->view();
        window->activateWindow();
        view_->setFocus();
    }
    ~Session() {
        if (buttons_ != Qt::NoButton) QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, windowPos(at_));
        doc_->setModified(false);
        delete docWindow_;
        QCoreApplication::processEvents();
    }

    bool ready() {
        return QTest::qWaitForWindowActive(window_) && QTest::qWaitFor([this] { return view_->hasFocus(); }) &&
               window_->painting().activeView() == view_;
    }

    CAnimDoc& doc() { return *doc_; }
    AnimFrame& frame() { return *doc_->frames[0]; }
    CBitmapEditView* view() { return view_; }
    PainterState& painter() { return window_->painting().painter(); }
    QAction* command(int id) { return window_->commands().find(id); }

    // Window point of image pixel (x, y) (its top-left corner, plus a
    // quarter pixel so truncation finds the pixel at any zoom).
    QPoint of(int x, int y) const {
        const Viewport& v = view_->viewport();
        return QPoint(int(v.originX + (x + 0.25) * v.zoom), int(v.originY + (y + 0.25) * v.zoom));
    }

    // The pointer moves to a view point (the moves a person makes, with the
    // buttons still held); the window system delivers the move.
    void moveTo(QPoint p) {
        at_ = p;
        QCursor::setPos(view_->mapToGlobal(p));
        QCoreApplication::processEvents();
    }
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
        moveTo(p);
        buttons_ |= button;
        QTest::mousePress(window_->windowHandle(), button, mods, windowPos(p));
    }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
        moveTo(p);
        buttons_ &= ~Qt::MouseButtons(button);
        QTest::mouseRelease(window_->windowHandle(), button, mods, windowPos(p));
    }
    // Two plain moves: the view counts them before a painting tool's click.
    void settle(QPoint p) {
        moveTo(p + QPoint(1, 0));
        moveTo(p);
    }
    void click(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        press(p, button);
        release(p, button);
    }
    QPoint cursorInView() const { return view_->mapFromGlobal(QCursor::pos()); }

    // The picture as the view draws it: image pixel (x, y) read from the
    // view's own rendering at the middle of its square.
    QImage drawn() const { return view_->grab().toImage(); }
    QRgb drawnAt(const QImage& drawn, int x, int y) const {
        const Viewport& v = view_->viewport();
        const double dpr = drawn.devicePixelRatio();
        const QPoint p(int((v.originX + (x + 0.5) * v.zoom) * dpr), int((v.originY + (y + 0.5) * v.zoom) * dpr));
        return drawn.pixel(p) & 0xFFFFFFu;
    }
    // Image pixels the view shows in another colour than the frame's image
    // has: the rubber band on screen.
    int bandOnScreen() const {
        const QImage shot = drawn();
        const COXDIB& image = doc_->frames[0]->image;
        int n = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) n += drawnAt(shot, x, y) != (imageColour(image, x, y) & 0xFFFFFFu);
        return n;
    }
    bool whiteOnScreen(int x, int y) const { return drawnAt(drawn(), x, y) == 0xFFFFFFu; }

private:
    QPoint windowPos(QPoint viewPoint) const { return view_->mapTo(window_, viewPoint); }

    MainWindow* window_;
    DocumentWindow* docWindow_;
    CAnimDoc* doc_;
    CBitmapEditView* view_;
    Qt::MouseButtons buttons_;
    QPoint at_;
};

}  // namespace

class ToolsInWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    MainWindow* window_ = nullptr;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
        window_ = startPixmara({"pixmara"}, [] {});
        window_->resize(900, 700);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void cleanupTestCase() { window_->close(); }

    void rubberBandShowsWhileTheButtonIsHeld_data();
    void rubberBandShowsWhileTheButtonIsHeld();
    void curveThroughItsThreePhases();
    void cropAndMagnifyDrags();
    void customBrushSizeShowsItsSquare();
    void escapeCancelsABand();
    void handleImageMovesThePictureByTheDrag();
    void scrollPushMovesOnceAndPutsTheCursorBack();
    void ctrlKeepsTheBrushInsideTheImage();
    void pickUpAColourReturnsUnlessTheStencilPicks();
    void cyclicSymmetryTurnsAboutTheImageCentre();
    void toolButtonsPromptAndCheck();
    void newPictureHidesThePreviewForTenHovers();
    void redEyeDragReducesTheRectangleWithTwoUndoSteps();
};

void ToolsInWindowTest::rubberBandShowsWhileTheButtonIsHeld_data() {
    QTest::addColumn<int>("tool");
    QTest::newRow("Line") << 32792;
    QTest::newRow("Unfilled Square") << 32781;
    QTest::newRow("Filled Square") << 32780;
    QTest::newRow("Unfilled Circle") << 32782;
    QTest::newRow("Filled Circle") << 32783;
}

// The shape is on screen (in the view's displayed image) while the button
// is held, drawn into the picture at the release, and gone after Undo.
void ToolsInWindowTest::rubberBandShowsWhileTheButtonIsHeld() {
    QFETCH(int, tool);
    Session s(window_, whitePicture(60, 40));
    QVERIFY(s.ready());
    s.command(tool)->trigger();
    QCOMPARE(int(s.painter().currentId()), tool);
    s.settle(s.of(10, 10));
    s.press(s.of(10, 10));
    s.moveTo(s.of(25, 20));
    s.moveTo(s.of(30, 22));
    const int onScreen = s.bandOnScreen();
    QVERIFY2(onScreen >= 10, qPrintable(QString::number(onScreen)));
    QCOMPARE(paintedPixels(s.frame().image), 0);

    s.release(s.of(30, 22));
    QCOMPARE(s.bandOnScreen(), 0);
    const int painted = paintedPixels(s.frame().image);
    QVERIFY2(painted >= 10, qPrintable(QString::number(painted)));
    s.command(57643)->trigger();  // Undo
    QCOMPARE(paintedPixels(s.frame().image), 0);
}

void ToolsInWindowTest::curveThroughItsThreePhases() {
    Session s(window_, whitePicture(60, 40));
    QVERIFY(s.ready());
    s.command(32784)->trigger();
    s.settle(s.of(5, 30));
    // 1. The base line is shown while dragged.
    s.press(s.of(5, 30));
    s.moveTo(s.of(50, 30));
    QVERIFY(s.bandOnScreen() > 0);
    QVERIFY(!s.whiteOnScreen(30, 30));
    s.release(s.of(50, 30));
    QCOMPARE(s.painter().currentTool()->phase, 1);
    // 2. Moving bends it: the band runs through the cursor's side.
    s.moveTo(s.of(28, 5));
    QCOMPARE(s.painter().currentTool()->phase, 2);
    QVERIFY(s.bandOnScreen() > 20);
    QVERIFY2(s.whiteOnScreen(30, 30), "the straight line is gone");
    QCOMPARE(paintedPixels(s.frame().image), 0);
    // 3. The click draws the curve.
    s.click(s.of(28, 5));
    QCOMPARE(s.painter().currentTool()->phase, 0);
    QCOMPARE(s.bandOnScreen(), 0);
    QVERIFY(paintedPixels(s.frame().image) > 20);
    QVERIFY(isWhite(s.frame().image, 30, 30));
    s.command(57643)->trigger();  // Undo
    QCOMPARE(paintedPixels(s.frame().image), 0);
}

void ToolsInWindowTest::cropAndMagnifyDrags() {
    Session s(window_, whitePicture(60, 40));
    QVERIFY(s.ready());
    // Crop: the rectangle shows while dragged, the release crops to it.
    s.command(32791)->trigger();
    s.settle(s.of(10, 10));
    s.press(s.of(10, 10));
    s.moveTo(s.of(30, 25));
    QVERIFY(s.bandOnScreen() > 20);
    s.release(s.of(30, 25));
    QCOMPARE(s.bandOnScreen(), 0);
    QVERIFY(s.frame().image.Width() < 30 && s.frame().image.Width() > 10);
    QVERIFY(s.frame().image.Height() < 25 && s.frame().image.Height() > 8);

    // Magnify: a left drag shows its rectangle, the release zooms to it.
    s.command(32778)->trigger();
    s.settle(s.of(2, 2));
    const double before = s.view()->viewport().zoom;
    s.press(s.of(2, 2));
    s.moveTo(s.of(8, 6));
    QVERIFY(s.bandOnScreen() > 0);
    s.release(s.of(8, 6));
    QCOMPARE(s.bandOnScreen(), 0);
    QVERIFY(s.view()->viewport().zoom > before);
}

// The custom brush size tool shows the square it drags out, and the release
// makes a brush of that size.
void ToolsInWindowTest::customBrushSizeShowsItsSquare() {
    Session s(window_, whitePicture(60, 40));
    QVERIFY(s.ready());
    s.painter().chooseShape(kShapeCustomSquare);
    QCOMPARE(s.painter().currentId(), ToolId::CustomBrushSize);
    s.settle(s.of(30, 20));
    s.press(s.of(30, 20));
    s.moveTo(s.of(35, 24));
    QVERIFY(s.bandOnScreen() >= 20);
    QCOMPARE(paintedPixels(s.frame().image), 0);
    s.release(s.of(35, 24));
    QCOMPARE(s.bandOnScreen(), 0);
    QCOMPARE(s.painter().currentId(), ToolId::Paint);
    QCOMPARE(int(s.painter().brush.mode), int(kBrushCustom));
    QCOMPARE(s.painter().activeBrush().width, 10);
    QCOMPARE(paintedPixels(s.frame().image), 0);
    s.painter().useSinglePixelBrush();
}

void ToolsInWindowTest::escapeCancelsABand() {
    Session s(window_, whitePicture(60, 40));
    QVERIFY(s.ready());
    s.command(32792)->trigger();
    s.settle(s.of(5, 5));
    const int stepsBefore = s.doc().undo.undoCount;
    s.press(s.of(5, 5));
    s.moveTo(s.of(40, 30));
    QVERIFY(s.bandOnScreen() > 0);
    QTest::keyClick(s.view(), Qt::Key_Escape);
    QCOMPARE(s.bandOnScreen(), 0);
    s.moveTo(s.of(45, 30));
    QCOMPARE(s.bandOnScreen(), 0);
    s.release(s.of(45, 30));
    QCOMPARE(paintedPixels(s.frame().image), 0);
    QCOMPARE(int(s.doc().undo.undoCount), stepsBefore);
    QVERIFY(!s.doc().isModified());

    // The next stroke draws as usual.
    s.settle(s.of(5, 5));
    s.press(s.of(5, 5));
    s.moveTo(s.of(20, 5));
    s.release(s.of(20, 5));
    QVERIFY(paintedPixels(s.frame().image) >= 15);
}

void ToolsInWindowTest::handleImageMovesThePictureByTheDrag() {
    Session s(window_, whitePicture(600, 500));
    QVERIFY(s.ready());
    s.command(32790)->trigger();
    Viewport& v = s.view()->viewport();
    v.zoom = 2.0;
    s.view()->setOrigin(-150, -100);
    QCOMPARE(v.originX, -150);
    QCOMPARE(v.originY, -100);
    const QPoint start(150, 120);
    s.settle(start);
    s.press(start);
    s.moveTo(start + QPoint(-60, -30));
    s.moveTo(start + QPoint(-100, -60));
    s.release(start + QPoint(-100, -60));
    QCOMPARE(v.originX, -250);
    QCOMPARE(v.originY, -160);
    QCOMPARE(v.zoom, 2.0);
    // The image pixel under the pointer is the one that was under it at the press.
    const ImagePoint grabbed = {int((start.x() + 150) / 2.0), int((start.y() + 100) / 2.0)};
    const QPoint now = start + QPoint(-100, -60);
    QCOMPARE(v.toImage(now.x(), now.y()), grabbed);
}

void ToolsInWindowTest::scrollPushMovesOnceAndPutsTheCursorBack() {
    Session s(window_, whitePicture(900, 700));
    QVERIFY(s.ready());
    s.command(34902)->trigger();  // Actual Size: the picture is larger than the window
    QCoreApplication::processEvents();
    s.view()->setOrigin(0, 0);
    s.command(32795)->trigger();  // Scroll Push on
    QVERIFY(s.painter().settings.scrollPushOn);
    s.command(32775)->trigger();  // Paint
    CBitmapEditView* view = s.view();
    const int right = view->width() - 1;
    QVERIFY(view->viewport().originX == 0);
    // Beyond the right edge, but still over the main window.
    const int beyond = std::min(20, window_->width() - 2 - view->mapTo(window_, QPoint(right, 0)).x());
    QVERIFY(beyond >= 5);
    s.settle(QPoint(right - 20, 50));
    s.press(QPoint(right - 20, 50));
    s.moveTo(QPoint(right + beyond, 50));
    QCOMPARE(view->viewport().originX, -beyond);
    QCOMPARE(s.cursorInView(), QPoint(right, 50));
    // The pointer now rests on the edge: nothing more is pushed.
    QTest::qWait(30);
    QCOMPARE(view->viewport().originX, -beyond);
    s.moveTo(QPoint(right, 52));
    QCOMPARE(view->viewport().originX, -beyond);
    s.release(QPoint(right, 52));
    s.command(32795)->trigger();
    QVERIFY(!s.painter().settings.scrollPushOn);
}

void ToolsInWindowTest::ctrlKeepsTheBrushInsideTheImage() {
    Session s(window_, whitePicture(40, 30));
    QVERIFY(s.ready());
    s.painter().useSinglePixelBrush();  // Paint
    s.settle(s.of(20, 15));
    s.press(s.of(20, 15), Qt::LeftButton, Qt::ControlModifier);
    // Dragged beyond the right edge with Ctrl held: the stroke stays on the
    // last column and the pointer is put back over it.
    QTest::mouseEvent(QTest::MouseMove, window_->windowHandle(), Qt::NoButton, Qt::ControlModifier,
                      s.view()->mapTo(window_, s.of(55, 15)));
    QCoreApplication::processEvents();
    QCOMPARE(s.view()->viewport().toImage(s.cursorInView().x(), s.cursorInView().y()), (ImagePoint{39, 15}));
    s.release(s.cursorInView(), Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(!isWhite(s.frame().image, 39, 15));
    QVERIFY(!isWhite(s.frame().image, 30, 15));
}

void ToolsInWindowTest::pickUpAColourReturnsUnlessTheStencilPicks() {
    Session s(window_, whitePicture(40, 30, 8));
    QVERIFY(s.ready());
    s.frame().image.Row(5)[5] = 42;
    s.frame().image.Row(6)[6] = 17;
    QAction* line = s.command(32792);
    QAction* pick = s.command(32779);
    line->trigger();
    pick->trigger();
    QVERIFY(pick->isChecked());
    s.settle(s.of(5, 5));
    s.click(s.of(5, 5));
    QCOMPARE(int(s.doc().foreground), 42);
    QCOMPARE(s.painter().currentId(), ToolId::Line);
    QVERIFY2(line->isChecked(), "the program's return to Line moves the check mark");
    QVERIFY(!pick->isChecked());

    // While the Colour Stencil window picks, clicks flip stencil flags and
    // the tool stays.
    settingsCommand(s.painter(), 32913);
    QVERIFY(s.painter().stencilPicking);
    pick->trigger();
    s.click(s.of(6, 6));
    QCOMPARE(s.doc().colourFlags[17], 1);
    QCOMPARE(int(s.doc().foreground), 42);
    QCOMPARE(s.painter().currentId(), ToolId::PickColour);
    s.click(s.of(6, 6));
    QCOMPARE(s.doc().colourFlags[17], 0);
    QCOMPARE(s.painter().currentId(), ToolId::PickColour);
    QVERIFY(pick->isChecked());
    s.painter().stencilPicking = false;
    line->trigger();
}

void ToolsInWindowTest::cyclicSymmetryTurnsAboutTheImageCentre() {
    Session s(window_, whitePicture(64, 48));
    QVERIFY(s.ready());
    QCOMPARE(s.doc().symmetryCentreX, 32);
    QCOMPARE(s.doc().symmetryCentreY, 24);
    ToolSettings& settings = s.painter().settings;
    settings.symmetryStyle = kSymmetryCyclic;
    settings.symmetryPoints = 4;
    s.command(32794)->trigger();  // Symmetry Pattern on
    s.painter().useSinglePixelBrush();  // Paint
    s.settle(s.of(42, 24));
    s.click(s.of(42, 24));
    s.command(32794)->trigger();
    // Four quarter turns of (42, 24) about (32, 24), and nothing else.
    const SymmetryPattern pattern{kSymmetryCyclic, 4, 0, 0, {32, 24}};
    QSet<QPair<int, int>> expected;
    for (const SymmetryCopy& c : symmetryCopies(pattern)) {
        const Point q = c.apply(pattern, {42, 24});
        expected.insert({q.x, q.y});
    }
    QCOMPARE(expected.size(), 4);
    QVERIFY(expected.contains({42, 24}));
    for (const auto& [x, y] : expected)
        QVERIFY2(!isWhite(s.frame().image, x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
    QCOMPARE(paintedPixels(s.frame().image), 4);
}

void ToolsInWindowTest::toolButtonsPromptAndCheck() {
    Session s(window_, whitePicture(20, 20));
    QVERIFY(s.ready());
    QCOMPARE(s.command(32775)->statusTip(), QString("Paint onto the image. Right click for brush shape and size"));
    for (int id : {32779, 32792, 32784, 32781, 32780, 32782, 32783, 32777, 32788, 32778, 32790, 32791, 32793,
                   32794, 32798, 32795, 32797, 32800, 32801}) {
        QAction* a = s.command(id);
        QVERIFY(a);
        QVERIFY2(a->statusTip().size() > a->toolTip().size() + 10, qPrintable(a->statusTip()));
    }
    s.command(32792)->trigger();
    QVERIFY(s.command(32792)->isChecked());
    s.command(32790)->trigger();
    QVERIFY(!s.command(32792)->isChecked());
    QVERIFY(s.command(32790)->isChecked());
}

// A new picture (here a duplicate of the one shown) shows no brush preview
// for its first ten hover events; an opened one shows it at once.
void ToolsInWindowTest::newPictureHidesThePreviewForTenHovers() {
    Session s(window_, whitePicture(30, 20));
    QVERIFY(s.ready());
    s.command(32775)->trigger();  // Paint
    QCOMPARE(s.painter().tools.previewSkip, 0);
    CAnimDoc* copy = window_->newDocumentOfKind(kNewDuplicate);
    QVERIFY(copy);
    QCOMPARE(s.painter().tools.previewSkip, 10);
    for (auto* sub : window_->findChild<QMdiArea*>()->subWindowList()) {
        auto* w = qobject_cast<DocumentWindow*>(sub);
        if (w && &w->document() == copy) {
            copy->setModified(false);
            delete w;
        }
    }
    QCoreApplication::processEvents();
    s.painter().tools.previewSkip = 0;
}

// The Red Eye Filter turns the red inside the dragged rectangle grey; the
// picture outside keeps its red, and Undo (twice, one use leaves two steps)
// gives the red back.
void ToolsInWindowTest::redEyeDragReducesTheRectangleWithTwoUndoSteps() {
    auto picture = whitePicture(60, 40);
    COXDIB& image = picture->frames[0]->image;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            uint8_t* p = image.Row(y) + 3 * x;
            p[0] = 50, p[1] = 30, p[2] = 220;  // blue, green, red
        }
    Session s(window_, std::move(picture));
    QVERIFY(s.ready());
    s.command(32776)->trigger();
    QCOMPARE(s.painter().currentId(), ToolId::RedEye);
    s.settle(s.of(10, 10));
    s.press(s.of(10, 10));
    s.moveTo(s.of(16, 14));
    s.moveTo(s.of(20, 18));
    s.release(s.of(20, 18));
    auto redAt = [&s](int x, int y) { return int(s.frame().image.Row(y)[3 * x + 2]); };
    int reduced = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) reduced += redAt(x, y) != 220;
    QCOMPARE(reduced, 11 * 9);
    QCOMPARE(redAt(10, 10), 40);
    QCOMPARE(redAt(20, 18), 40);
    QCOMPARE(redAt(21, 18), 220);
    s.command(57643)->trigger();  // Undo
    QCOMPARE(redAt(15, 15), 220);
    QVERIFY(s.doc().undo.canUndo());
    s.command(57643)->trigger();
    QCOMPARE(redAt(15, 15), 220);
    s.command(32775)->trigger();  // back to Paint for the tests after
}

QTEST_MAIN(ToolsInWindowTest)
#include "ToolsInWindowTest.moc"
