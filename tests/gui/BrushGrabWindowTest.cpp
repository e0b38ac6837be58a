// Brush grabbing through the real main window: a drag with "Grab Square
// Brush" grabs the rectangle and hands over to Paint, whose click stamps the
// grabbed picture; Copy Whole Image Into Brush, Make New Image From Brush
// and the "Animated Brush Settings" window.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "support/Pictures.h"
#include "support/WindowDriver.h"
#include "view/PainterState.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::child;
using pixmara::test::retype;
using pixmara::test::whenShown;
using pixmara::test::whitePicture;

namespace {

// Pixel (x, y) of a true-colour picture as red, green, blue.
uint32_t colourAt(const COXDIB& image, int x, int y) {
    // Rows hold three bytes per pixel in the order blue, green, red, so p[2] is the red byte.
    const uint8_t* p = image.Row(y) + x * 3;
    return makeColour(p[2], p[1], p[0]);
}

// The reverse of colourAt: it writes c into the blue, green and red bytes in the same order.
void setColour(COXDIB& image, int x, int y, uint32_t c) {
    uint8_t* p = image.Row(y) + x * 3;
    p[0] = colourBlue(c), p[1] = colourGreen(c), p[2] = colourRed(c);
}

}  // namespace

class BrushGrabWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }

    void grabWithADragAndPaintWithIt() {
        MainWindow* window = startPixmara({"pixmara"}, [] {});
        DocumentWindow* docWindow = window->addDocument(whitePicture(80, 60));
        CAnimDoc& doc = docWindow->document();
        // A reference to the first frame's pixels; it is painted before the view is used and
        // checked in place after each step.
        COXDIB& image = doc.frames[0]->image;
        // A red block with a blue corner in the area to grab.
        for (int y = 5; y <= 10; ++y)
            for (int x = 3; x <= 10; ++x) setColour(image, x, y, makeColour(200, 0, 0));
        // Blue marks the block's top-left pixel, so its position after the stamp shows where the
        // grabbed corner landed.
        setColour(image, 3, 5, makeColour(0, 0, 200));
        CBitmapEditView* view = docWindow->viewFrame()->view();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        view->setFocus();
        // The active view follows the focus through events, so QTRY_COMPARE waits for it.
        QTRY_COMPARE(window->painting().activeView(), view);

        // The command switches the current tool to GrabSquareBrush and is checkable; both are
        // checked next.
        QAction* grab = window->commands().find(32785);
        QVERIFY(grab);
        grab->trigger();
        QVERIFY(grab->isChecked());
        PainterState& painter = window->painting().painter();
        QCOMPARE(painter.currentId(), ToolId::GrabSquareBrush);

        // at() adds image coordinates to the viewport origin without scaling by the zoom.
        const ImagePoint origin{view->viewport().originX, view->viewport().originY};
        auto at = [&](int x, int y) { return QPoint(origin.x + x, origin.y + y); };
        // Two hover moves bring the pointer to (10, 10) before the press, so the drag starts from
        // that point.
        QTest::mouseMove(view, at(11, 11));
        QTest::mouseMove(view, at(10, 10));
        QTest::mousePress(view, Qt::LeftButton, {}, at(10, 10));
        // The drag runs back to (3, 5), the opposite corner, so the grab covers x 3..10 and y
        // 5..10 inclusive.
        QTest::mouseMove(view, at(6, 7));
        QTest::mouseMove(view, at(3, 5));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(3, 5));

        const BrushSet& brush = painter.brush.trueColourSet;
        // The size is inclusive: 10 - 3 + 1 = 8 wide and 10 - 5 + 1 = 6 high. The handle is 8/2 +
        // 1 = 5 and 6/2 + 1 = 4.
        QCOMPARE(brush.width, 8);
        QCOMPARE(brush.height, 6);
        QCOMPARE(brush.handleX, 5);
        QCOMPARE(brush.handleY, 4);
        QCOMPARE(painter.brush.mode, uint8_t(kBrushGrabbed));
        QCOMPARE(painter.currentId(), ToolId::Paint);
        QVERIFY(window->commands().find(32775)->isChecked());
        QVERIFY(!grab->isChecked());
        QCOMPARE(colourAt(image, 3, 5), makeColour(0, 0, 200));  // a left-button grab leaves the picture

        // A click with Paint stamps the grabbed block: left = x + 5 - 8, top = y + 4 - 6.
        QTest::mouseMove(view, at(40, 40));
        // For a click at (41, 41): left = 41 + 5 - 8 = 38 and top = 41 + 4 - 6 = 39. The blue
        // corner lands at (38, 39), the block ends at (45, 44), and (46, 44) is the first pixel
        // past it, so it stays white.
        QTest::mouseMove(view, at(41, 41));
        QTest::mouseClick(view, Qt::LeftButton, {}, at(41, 41));
        // The preview is turned off so the image holds only the stamp before it is read.
        painter.previewOff();
        QCOMPARE(colourAt(image, 38, 39), makeColour(0, 0, 200));
        QCOMPARE(colourAt(image, 45, 44), makeColour(200, 0, 0));
        QCOMPARE(colourAt(image, 46, 44), makeColour(255, 255, 255));
        QVERIFY(doc.isModified());

        // Ctrl+A: the whole picture, one frame, Paint stays.
        window->commands().find(33662)->trigger();
        // The brush is now the whole 80 × 60 picture.
        QCOMPARE(brush.width, 80);
        QCOMPARE(brush.height, 60);
        QCOMPARE(painter.currentId(), ToolId::Paint);
        QCOMPARE(window->commands().find(33662)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));

        // "M": a new document holding the brush.
        const size_t before = window->documents().size();
        // Command 33620 opens a new document, so the count grows by exactly one.
        window->commands().find(33620)->trigger();
        QCOMPARE(window->documents().size(), before + 1);
        const COXDIB& made = window->documents().back()->frames[0]->image;
        QCOMPARE(made.Width(), 80);
        QCOMPARE(made.GetBitCount(), 24);
        // The whole image was copied after the stamp, so the new document also has the blue corner
        // at (38, 39).
        QCOMPARE(colourAt(made, 38, 39), makeColour(0, 0, 200));

        for (const auto& d : window->documents()) d->setModified(false);
        QVERIFY(window->close());
    }

    void animatedBrushSettingsWindow() {
        MainWindow* window = startPixmara({"pixmara"}, [] {});
        auto picture = whitePicture(20, 20);
        // Three frames are added to the one from whitePicture, four in all; this is the "4" the
        // settings window shows.
        for (int i = 0; i < 3; ++i) {
            AnimFrame* f = picture->CreateFrames(1);
            f->image.Create(24, 20, 20);
            f->depth = 24, f->width = 20, f->height = 20;
        }
        DocumentWindow* docWindow = window->addDocument(std::move(picture));
        CBitmapEditView* view = docWindow->viewFrame()->view();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        view->setFocus();
        QTRY_COMPARE(window->painting().activeView(), view);
        PainterState& painter = window->painting().painter();

        QString shownDepth;
        bool firstChecked = false;
        // If any expected widget is missing, the dialog is rejected so trigger() returns and the
        // checks below fail.
        whenShown([](QWidget* w) { return w->windowTitle() == "Animated Brush Settings"; }, [&](QWidget* dialog) {
            auto* edit = child<QLineEdit>(dialog, "edit1646");
            auto* manual = child<QRadioButton>(dialog, "radio1050");
            auto* ok = child<QPushButton>(dialog, "button1");
            // radio1048 must start checked; its state is read before anything in the dialog is
            // touched.
            if (auto* first = child<QRadioButton>(dialog, "radio1048")) firstChecked = first->isChecked();
            if (!edit || !manual || !ok) {
                static_cast<QDialog*>(dialog)->reject();
                return;
            }
            shownDepth = edit->text();
            retype(edit, "9");  // more than the document's 4 frames
            manual->click();
            ok->click();
        });
        window->commands().find(33539)->trigger();
        // 9 was typed, but the checks show the requested size held to the document's 4 frames.
        QCOMPARE(shownDepth, QString("4"));
        QVERIFY(firstChecked);
        QCOMPARE(painter.settings.requestedSize, 4);
        // controlType 2 is the value stored after clicking radio1050.
        QCOMPARE(painter.settings.controlType, 2);

        // 33543 is a checkable toggle that starts off; triggering it turns settings.animatedBrush
        // on.
        QAction* use = window->commands().find(33543);
        QVERIFY(use->isCheckable());
        QVERIFY(!use->isChecked());
        use->trigger();
        QVERIFY(use->isChecked());
        QVERIFY(painter.settings.animatedBrush);
        QCOMPARE(window->commands().find(33540)->shortcut(), QKeySequence(Qt::Key_8));

        docWindow->document().setModified(false);
        QVERIFY(window->close());
    }
};

QTEST_MAIN(BrushGrabWindowTest)
#include "BrushGrabWindowTest.moc"
