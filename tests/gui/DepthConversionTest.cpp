// "Change Number Of Colours" through the real main window: the command in
// the "&Palette" and "&Image" menus, the "Convert Number of Colours" window
// with its opening states and enabling, the conversion and its Undo.
#include <QAction>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "gui/support/ModalDriver.h"
#include "support/Pictures.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

#include <QCheckBox>

#include "colour/DepthConversionTable.h"

using namespace pixmara;
using namespace pixmara::ui;

namespace {

// Finds a radio button by the objectName radio<id>; qFatal aborts the whole run when it is
// missing, rather than crashing on the null pointer in the next call.
QRadioButton* radio(QWidget* dialog, int id) {
    auto* r = dialog->findChild<QRadioButton*>(QStringLiteral("radio%1").arg(id));
    if (!r) qFatal("no radio %d", id);
    return r;
}

// Clicks the standard button of the first QDialogButtonBox in the dialog; both the box and the
// button must exist.
void press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

// A picture with a colour ramp, so that reducing has work to do.
std::unique_ptr<CAnimDoc> rampPicture(int depth) {
    // The third argument sets the depth; 24 gives a true-colour frame, and the other value used
    // here gives one byte per pixel.
    auto doc = test::whitePicture(24, 16, depth);
    COXDIB& image = doc->frames[0]->image;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            if (depth == 24) {
                uint8_t* p = image.Row(y) + x * 3;
                // Blue, green and red ramps; for example x = 4, y = 2 gives bytes 40, 30, 180.
                p[0] = uint8_t(x * 10), p[1] = uint8_t(y * 15), p[2] = uint8_t(200 - x * 5);
            } else {
                // Palette indices (x + y) % 16, so every pixel stays within the first 16 entries.
                image.Row(y)[x] = uint8_t((x + y) % 16);
            }
        }
    return doc;
}

// Only the first top-level menu with the exact title is checked; a later menu with the same title
// is never looked at.
bool menuHolds(MainWindow* window, const QString& title, QAction* action) {
    for (QAction* top : window->menuBar()->actions())
        if (top->text() == title && top->menu()) return top->menu()->actions().contains(action);
    return false;
}

}  // namespace

class DepthConversionTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    MainWindow* window_ = nullptr;

    // Does not wait for activation; callers poll activeView with QTRY_COMPARE afterwards.
    DocumentWindow* show(std::unique_ptr<CAnimDoc> doc) {
        DocumentWindow* docWindow = window_->addDocument(std::move(doc));
        CBitmapEditView* view = docWindow->viewFrame()->view();
        window_->activateWindow();
        view->setFocus();
        view->activate();
        return docWindow;
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
        // One main window serves every test, so each test closes its own document after clearing
        // its modified flag. Settings also carry over: the dither method chosen by an earlier OK
        // is what a later test finds checked.
        window_ = startPixmara({"pixmara"}, [] {});
        QVERIFY(window_);
    }

    void trueColourToFloydSteinberg256AndUndo() {
        DocumentWindow* docWindow = show(rampPicture(24));
        CAnimDoc& doc = docWindow->document();
        QTRY_COMPARE(window_->painting().activeView(), docWindow->viewFrame()->view());
        QAction* command = window_->commands().find(33608);
        QVERIFY(command);
        QCOMPARE(command->text(), QString("Change Number Of Colours"));
        QVERIFY(menuHolds(window_, "&Palette", command));
        QVERIFY(menuHolds(window_, "&Image", command));

        bool seen = false;
        // The handler is set before the trigger because the dialog runs modally, and trigger
        // returns only after the handler has pressed a button.
        test::whenModalShown([&](QWidget* dialog) {
            seen = true;
            QCOMPARE(dialog->objectName(), QString("dialog269"));
            QCOMPARE(dialog->windowTitle(), QString("Convert Number of Colours"));
            // For a 24-bit picture, 1049 opens checked and 1048 cannot be chosen.
            QVERIFY(radio(dialog, 1049)->isChecked());
            QVERIFY(!radio(dialog, 1048)->isEnabled());
            for (int id : {1049, 1050, 1051, 1750, 1751, 1752}) QVERIFY(radio(dialog, id)->isEnabled());
            QVERIFY2(radio(dialog, 1750)->isChecked(), "no Dither preference yet");
            QCOMPARE(radio(dialog, 1752)->text(), QString("4 Value Dither (Floyd-Steinberg)"));
            // Choosing 1752 and OK on the 24-bit picture gives an 8-bit frame, as checked below.
            radio(dialog, 1752)->click();
            press(dialog, QDialogButtonBox::Ok);
        });
        command->trigger();
        QVERIFY(seen);
        AnimFrame& frame = *doc.frames[0];
        QCOMPARE(int(frame.depth), 8);
        QCOMPARE(frame.image.GetBitCount(), 8);
        QVERIFY(doc.saveAsRequired);

        // Undo from the Edit menu brings the true-colour picture back.
        window_->commands().find(57643)->trigger();
        QCOMPARE(int(frame.depth), 24);
        QCOMPARE(frame.image.GetBitCount(), 24);
        // Clearing the modified flag first lets close() go ahead without a save question.
        doc.setModified(false);
        docWindow->close();
    }

    // The refine box: off on opening, offered only for a target that makes
    // a palette, and the conversion then uses the refined palette.
    void refinePaletteBoxFollowsTheTarget() {
        DocumentWindow* docWindow = show(rampPicture(24));
        CAnimDoc& doc = docWindow->document();
        QTRY_COMPARE(window_->painting().activeView(), docWindow->viewFrame()->view());
        // The image is copied before conversion, so the expected palettes can be computed from the
        // same source without the dialog.
        const COXDIB before = doc.frames[0]->image;
        bool seen = false;
        test::whenModalShown([&](QWidget* dialog) {
            seen = true;
            auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("refinePalette"));
            QVERIFY(box);
            QCOMPARE(box->text(), QString("Refine the palette (closer colours, slower)"));
            QVERIFY(!box->isChecked());
            QVERIFY(box->isEnabled());
            // The box stays enabled after 1050; with 1752 and the box ticked, OK converts the
            // frame to depth 4.
            radio(dialog, 1050)->click();
            QVERIFY(box->isEnabled());
            radio(dialog, 1752)->click();
            box->click();
            press(dialog, QDialogButtonBox::Ok);
        });
        window_->commands().find(33608)->trigger();
        QVERIFY(seen);
        COXDIB refined, plain;
        // The same conversion is computed directly with and without refining; the document's 16
        // palette entries must equal the refined set and differ from the plain set in at least one
        // entry.
        QVERIFY(convertImageDepth(before, 24, 4, DitherMethod::FloydSteinberg, refined, true));
        QVERIFY(convertImageDepth(before, 24, 4, DitherMethod::FloydSteinberg, plain, false));
        const COXDIB& image = doc.frames[0]->image;
        QCOMPARE(int(doc.frames[0]->depth), 4);
        bool differsFromPlain = false;
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(image.GetPaletteEntry(i), refined.GetPaletteEntry(i));
            differsFromPlain |= image.GetPaletteEntry(i) != plain.GetPaletteEntry(i);
        }
        QVERIFY2(differsFromPlain, "the refined palette is another one");

        // A palette picture going up to 256 colours keeps its indices: no box.
        test::whenModalShown([&](QWidget* dialog) {
            // The document is now a depth 4 picture; with 1049 the box is disabled, with 1051 it
            // is offered again.
            auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("refinePalette"));
            QVERIFY(box);
            QVERIFY(!box->isChecked());
            radio(dialog, 1049)->click();
            QVERIFY(!box->isEnabled());
            radio(dialog, 1051)->click();
            QVERIFY(box->isEnabled());
            // Cancel leaves this document as it is before closing.
            press(dialog, QDialogButtonBox::Cancel);
        });
        window_->commands().find(33608)->trigger();
        doc.setModified(false);
        docWindow->close();
    }

    void sixteenColoursOpensOnTrueColourWithMethodsOff() {
        DocumentWindow* docWindow = show(rampPicture(8));
        CAnimDoc& doc = docWindow->document();
        // Only the frame's depth field is set to 4; the image stays the 8-bit ramp, whose indices
        // 0 to 15 fit in 16 colours.
        doc.frames[0]->depth = 4;
        QTRY_COMPARE(window_->painting().activeView(), docWindow->viewFrame()->view());
        const COXDIB before = doc.frames[0]->image;

        bool seen = false;
        test::whenModalShown([&](QWidget* dialog) {
            seen = true;
            // At depth 4 the dialog opens with 1048 checked and 1050 unavailable.
            QVERIFY(radio(dialog, 1048)->isChecked());
            QVERIFY(!radio(dialog, 1050)->isEnabled());
            QVERIFY(radio(dialog, 1051)->isEnabled());
            QVERIFY2(radio(dialog, 1752)->isChecked(), "the method stored by the last OK");
            // The method radios are off with 1048, on after 1049 is chosen, and off again when
            // 1048 is chosen again.
            for (int id : {1750, 1751, 1752}) QVERIFY(!radio(dialog, id)->isEnabled());
            radio(dialog, 1049)->click();
            for (int id : {1750, 1751, 1752}) QVERIFY(radio(dialog, id)->isEnabled());
            radio(dialog, 1048)->click();
            QVERIFY(!radio(dialog, 1750)->isEnabled());
            press(dialog, QDialogButtonBox::Cancel);
        });
        window_->commands().find(33608)->trigger();
        QVERIFY(seen);
        QCOMPARE(int(doc.frames[0]->depth), 4);
        // Cancel must leave the packed bitmap byte for byte as it was.
        QVERIFY(std::equal(before.PackedDib().begin(), before.PackedDib().end(),
                           doc.frames[0]->image.PackedDib().begin()));

        // Now to two colours: only indices 0 and 1 remain.
        test::whenModalShown([&](QWidget* dialog) {
            // 1051 with 1750 and OK gives depth 1, as checked below.
            radio(dialog, 1051)->click();
            radio(dialog, 1750)->click();
            press(dialog, QDialogButtonBox::Ok);
        });
        window_->commands().find(33608)->trigger();
        const COXDIB& image = doc.frames[0]->image;
        QCOMPARE(int(doc.frames[0]->depth), 1);
        // Every pixel is checked to hold index 0 or 1.
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) QVERIFY(image.Row(y)[x] <= 1);
        doc.setModified(false);
        docWindow->close();
    }

};

QTEST_MAIN(DepthConversionTest)
#include "DepthConversionTest.moc"
