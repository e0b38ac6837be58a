// The brush transforms in the real main window: the keys and menu items,
// the Resize Brush window, and the Deform tool with its hint, its status
// reminder and Enter to finish.
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QtEndian>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "image/Palette.h"
#include "support/ModalDriver.h"
#include "support/Pictures.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::whenModalShown;
using pixmara::test::whitePicture;

namespace {

// A grabbed true-colour brush of w x h red pixels with a white (transparent) left column.
void installRedBrush(PainterState& painter, int w, int h) {
    // Pixel bytes in row order: 255, 255, 255 for column 0 and 255, 0, 0 elsewhere. The handle is
    // (w/2 + 1, h/2 + 1), so 5 × 3 gives (3, 2); 0xFFFFFF is passed as the last argument, matching
    // the white column.
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x == 0) px.insert(px.end(), {255, 255, 255});
            else px.insert(px.end(), {255, 0, 0});
        }
    painter.previewOff();
    painter.brush.install(true, {px}, w, h, w / 2 + 1, h / 2 + 1, std::nullopt, 0xFFFFFF);
}

// Counts pixels whose three bytes differ, walking a's size and three bytes per pixel; b must be at
// least as large.
int differences(const COXDIB& a, const COXDIB& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += std::memcmp(a.Row(y) + x * 3, b.Row(y) + x * 3, 3) != 0;
    return n;
}

}  // namespace

class BrushTransformWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    // A single main window serves every test function; init() and cleanup() replace only the
    // document.
    MainWindow* window_ = nullptr;
    DocumentWindow* doc_ = nullptr;
    CBitmapEditView* view_ = nullptr;

    PainterState& painter() { return window_->painting().painter(); }
    QAction* command(int id) { return window_->commands().find(id); }
    QPoint windowPos(QPoint viewPoint) const { return view_->mapTo(window_, viewPoint); }
    // Maps an image pixel to a view point a quarter pixel inside it. With zoom 2 and origin 10, x
    // = 5 gives 10 + 5.25 × 2 = 20.5, which becomes 20, the first view column of pixel 5.
    QPoint of(int x, int y) const {
        const Viewport& v = view_->viewport();
        return QPoint(int(v.originX + (x + 0.25) * v.zoom), int(v.originY + (y + 0.25) * v.zoom));
    }
    // Moves the real cursor rather than posting a synthetic move, then processes events so the
    // view has handled the move before the next step.
    void moveTo(QPoint p) {
        QCursor::setPos(view_->mapToGlobal(p));
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
        // Started, sized and shown once here; cleanupTestCase closes it.
        window_ = startPixmara({"pixmara"}, [] {});
        window_->resize(900, 700);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void init() {
        doc_ = window_->addDocument(whitePicture(120, 90));
        view_ = doc_->viewFrame()->view();
        window_->activateWindow();
        view_->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        QVERIFY(QTest::qWaitFor([this] { return window_->painting().activeView() == view_; }));
        // Every test begins with the Paint tool chosen.
        command(33639)->trigger();  // Paint
    }
    void cleanup() {
        doc_->document().setModified(false);
        // The modified flag is cleared before deleting the document window; processEvents then
        // runs the events that the deletion leaves queued.
        delete doc_;
        QCoreApplication::processEvents();
    }
    void cleanupTestCase() { window_->close(); }

    // The Brush menu offers the transforms; the keys reach them.
    void keysAndMenuItems() {
        QMenu* brushMenu = nullptr;
        for (QAction* a : window_->menuBar()->actions())
            if (a->text() == "&Brush") brushMenu = a->menu();
        QVERIFY(brushMenu);
        QStringList texts;
        for (QAction* a : brushMenu->actions()) texts << a->text();
        // texts.contains compares exact text, so these menu entries must carry no & markers.
        for (const char* t : {"Flip Horizontally", "Flip Vertically", "Rotate 90\u00b0 Clockwise", "Double Size",
                              "Halve Size", "Resize", "Stretch", "Handle", "Rotate Any Angle",
                              "Deform", "Enlarge Brush Size", "Shrink Brush Size",
                              "Use Bilinear Interpolation For True Colour Manipulation",
                              "Anti Alias True Colour Brush Pasting"})
            QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
        QCOMPARE(command(33503)->shortcut(), QKeySequence(Qt::Key_H));
        QCOMPARE(command(33532)->shortcut(), QKeySequence(">"));
        // 33625 starts checked; each trigger flips settings.brushBilinear, and two triggers
        // restore it.
        QVERIFY(command(33625)->isChecked());
        command(33625)->trigger();
        QVERIFY(!painter().settings.brushBilinear);
        command(33625)->trigger();
        QVERIFY(painter().settings.brushBilinear);

        // 5 × 3 with handle (3, 2); N turns it to 3 × 5 with handle (1, 2).
        installRedBrush(painter(), 5, 3);
        QTest::keyClick(view_, Qt::Key_N);
        QCOMPARE(painter().activeBrush().width, 3);
        QCOMPARE(painter().activeBrush().height, 5);
        QCOMPARE(painter().activeBrush().handleX, 1);
        QCOMPARE(painter().activeBrush().handleY, 2);
        // '>' doubles 3 × 5 to 6 × 10, and '<' halves it back to 3 wide.
        QTest::keyClick(view_, '>');
        QCOMPARE(painter().activeBrush().width, 6);
        QCOMPARE(painter().activeBrush().height, 10);
        QTest::keyClick(view_, '<');
        QCOMPARE(painter().activeBrush().width, 3);
        // The turned brush has its white row on top: V moves it, V again restores.
        const auto before = painter().activeBrush().frames;
        QTest::keyClick(view_, Qt::Key_V);
        QVERIFY(painter().activeBrush().frames != before);
        QTest::keyClick(view_, Qt::Key_V);
        QVERIFY(painter().activeBrush().frames == before);
        QTest::keyClick(view_, Qt::Key_H);
        QVERIFY(painter().activeBrush().frames == before);  // left-right symmetric
        command(33552)->trigger();  // Enlarge Brush Size
        // The enlarge command takes the 3-wide brush to 5.
        QCOMPARE(painter().activeBrush().width, 5);
    }

    // Resize Brush: 50 % of 7 x 9 is 3 x 4.
    void resizeWindowByPercentage() {
        // The handler is registered before the command because the Resize window is modal and
        // opens inside trigger().
        installRedBrush(painter(), 7, 9);
        bool shown = false;
        whenModalShown([&](QWidget* w) {
            shown = true;
            auto* oldSize = w->findChild<QLabel*>("oldSize1638");
            QVERIFY(oldSize);
            QCOMPARE(oldSize->text(), QString("7 x 9"));
            auto* percent = w->findChild<QRadioButton*>("percentage1833");
            auto* field = w->findChild<QLineEdit*>("percentage1834");
            auto* width = w->findChild<QLineEdit*>("width1636");
            QVERIFY(percent && field && width);
            percent->click();
            QVERIFY(!width->isEnabled());
            // The field is cleared before typing so it holds exactly "50".
            field->clear();
            QTest::keyClicks(field, "50");
            // Buttons are matched by text with & removed, so a mnemonic on OK does not stop the
            // match.
            for (auto* b : w->findChildren<QPushButton*>())
                if (b->text().remove('&') == "OK") b->click();
        });
        command(33534)->trigger();
        QVERIFY(shown);
        QCOMPARE(painter().activeBrush().width, 3);
        QCOMPARE(painter().activeBrush().height, 4);
    }

    // Deform: the hint once, the blinking reminder, a corner dragged, Enter
    // to finish with the picture as it was.
    void deformWithHintReminderAndEnter() {
        installRedBrush(painter(), 20, 16);
        // A copy of the untouched picture, used to measure what the deform draws and to confirm it
        // is gone afterwards.
        const COXDIB before = doc_->document().frames[0]->image;
        QString hint;
        // Modal windows that are not message boxes are left alone; only the hint box is recorded
        // and closed.
        whenModalShown([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) return;
            hint = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        command(33628)->trigger();
        QCOMPARE(hint, QString("Deform Brush"));
        // While the deform runs the current tool id reads 999, and the named timer ticks every 200
        // ms.
        QCOMPARE(int(painter().currentId()), 999);
        auto* timer = window_->findChild<QTimer*>("deformTimer87");
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 200);
        const COXDIB& image = doc_->document().frames[0]->image;
        QVERIFY(differences(before, image) > 100);  // the brush on its quad, with the handles

        // The status bar reminds to right click on ticks 6 to 10.
        QVERIFY(QTest::qWaitFor(
            [this] { return window_->statusBar()->currentMessage().contains("RIGHT CLICK MOUSE TO FINISH DEFORM"); },
            4000));

        // Save writes the picture without the quad and its handles.
        const QString file = config_.filePath("deform.bmp");
        // With a path set and saveAsRequired cleared, command 33500 writes deform.bmp into the
        // config folder.
        doc_->document().path = file.toStdString();
        doc_->document().saveAsRequired = false;
        command(33500)->trigger();
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.size() > 54);
        // Byte 10 of a BMP file header holds the offset of the pixel data. 120 × 3 × 90 = 32400
        // bytes, each 360-byte row already a multiple of 4, and all of them 0xFF means a white
        // picture with no quad saved.
        const int offset = qFromLittleEndian<qint32>(bytes.constData() + 10);
        QCOMPARE(bytes.size() - offset, 120 * 3 * 90);
        QCOMPARE(bytes.mid(offset).count(char(0xFF)), 120 * 3 * 90);

        // Zoom keys are ignored; Enter finishes.
        const double zoom = view_->viewport().zoom;
        // X leaves the zoom unchanged while the deform runs.
        QTest::keyClick(view_, Qt::Key_X);
        QCOMPARE(view_->viewport().zoom, zoom);
        // The pointer rests on pixel (5, 5) when Return is pressed.
        moveTo(of(5, 5));
        QTest::keyClick(view_, Qt::Key_Return);
        QCOMPARE(int(painter().currentId()), 32775);
        painter().previewOff();
        // With the preview off, the picture matches the copy taken before the deform.
        QCOMPARE(differences(before, image), 0);
        // The reminder timer stops within 2 seconds of finishing.
        QVERIFY(QTest::qWaitFor([timer] { return !timer->isActive(); }, 2000));

        // The hint is not shown again; a right click finishes too.
        command(33628)->trigger();
        QCOMPARE(int(painter().currentId()), 999);
        const QPoint p = of(10, 10);
        moveTo(p);
        // The right press and release go through the window handle at the view point mapped into
        // window coordinates.
        QTest::mousePress(window_->windowHandle(), Qt::RightButton, {}, windowPos(p));
        QTest::mouseRelease(window_->windowHandle(), Qt::RightButton, {}, windowPos(p));
        QCOMPARE(int(painter().currentId()), 32775);
    }

    // Stretching with Shift held keeps the brush's proportions, where any
    // other tool's drag would be locked to one axis.
    void stretchWithShiftKeepsTheRatio() {
        installRedBrush(painter(), 9, 3);
        command(33529)->trigger();
        // The stretch tool's id reads 2 while the drag runs.
        QCOMPARE(int(painter().currentId()), 2);
        const QPoint a = of(50, 50), b = of(51, 60);  // the fixed corner is (41, 47)
        moveTo(a + QPoint(1, 0));
        moveTo(a);
        // Shift is held on the press. The move below is built by hand so that it carries both the
        // held left button and Shift.
        QTest::mousePress(window_->windowHandle(), Qt::LeftButton, Qt::ShiftModifier, windowPos(a));
        QMouseEvent drag(QEvent::MouseMove, QPointF(b), QPointF(view_->mapToGlobal(b)), Qt::NoButton, Qt::LeftButton,
                         Qt::ShiftModifier);
        QApplication::sendEvent(view_, &drag);
        // 13 pixels down from the corner lead: 13 x 9 / 3 = 39 across.
        QCOMPARE(painter().activeBrush().width, 39);
        // The height 13 is taken from the drag, and the width is kept in the brush's 9 : 3 ratio.
        QCOMPARE(painter().activeBrush().height, 13);
        QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, Qt::ShiftModifier, windowPos(b));
        // Releasing ends the stretch with tool 32775 current and the stretched width kept.
        QCOMPARE(int(painter().currentId()), 32775);
        QCOMPARE(painter().activeBrush().width, 39);
    }

    // Rotate Any Angle shows the rotation in the status line while dragging.
    void rotateShowsDegrees() {
        installRedBrush(painter(), 9, 3);
        command(33531)->trigger();
        // The rotate tool's id reads 4 while the drag runs.
        QCOMPARE(int(painter().currentId()), 4);
        const QPoint a = of(50, 50), b = of(70, 50);
        moveTo(a + QPoint(1, 0));  // the plain moves a view counts before a left press
        moveTo(a);
        QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, windowPos(a));
        moveTo(b);
        // The status line shows the angle during the drag, before the release.
        QVERIFY(window_->statusBar()->currentMessage().contains(QString::fromUtf8("Rotation: 90\u00b0")));
        // At 90° the 9 × 3 brush becomes 3 wide.
        QCOMPARE(painter().activeBrush().width, 3);
        QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, windowPos(b));
        QCOMPARE(int(painter().currentId()), 32775);
    }
};

QTEST_MAIN(BrushTransformWindowTest)
#include "BrushTransformWindowTest.moc"
