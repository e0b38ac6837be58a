// Adjustments and filters through the real main window (offscreen): a live
// dialog follows its slider and edit box, Cancel gives back the exact
// picture, OK leaves one undo step; the filters' number dialogs clamp while
// typing; the commands sit in the Image menu and tool bar.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "process/AdjustColourBalance.h"
#include "process/AdjustContrast.h"
#include "process/FilterSharpenBlur.h"
#include "process/ProcessTexts.h"
#include "support/WindowDriver.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::child;
using pixmara::test::retype;
using pixmara::test::whenShown;

namespace {

constexpr int kWidth = 48, kHeight = 36;

// Builds a one-frame document of the given depth filled with a fixed, uneven byte pattern so that
// adjustments change many bytes by different amounts; for example byte i = 10 of row y = 2 gets
// (70 + 26 + 20) % 256 = 116.
std::unique_ptr<CAnimDoc> texturedDocument(int bits) {
    auto doc = std::make_unique<CAnimDoc>();
    doc->CreateFrames(1);
    AnimFrame& f = *doc->frames[0];
    f.image.Create(bits, kWidth, kHeight);
    f.depth = uint8_t(bits), f.width = kWidth, f.height = kHeight;
    // A 24-bit row holds three bytes per pixel; other depths used here (8 bits) hold one byte per
    // pixel.
    const int bytes = bits == 24 ? 3 * kWidth : kWidth;
    for (int y = 0; y < kHeight; ++y)
        for (int i = 0; i < bytes; ++i) f.image.Row(y)[i] = uint8_t((i * 7 + y * 13 + (i * y) % 29) % 256);
    doc->path = "/tmp/untitled1.bmp";
    return doc;
}

// Pictures count as equal only when their packed DIB blocks have the same size and identical
// bytes, so header fields are compared as well as pixels.
bool sameBlock(const COXDIB& a, const COXDIB& b) {
    const auto x = a.PackedDib(), y = b.PackedDib();
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin());
}

// Dialogs and their controls are found by object name, as the handlers passed to whenShown run
// when any window appears.
bool isDialog(QWidget* w, const char* name) { return w->objectName() == name; }

}  // namespace

// Each test gets a fresh main window from init() and closes it in cleanup(); the settings folder
// is a temporary directory set once for the whole run.
class AdjustFilterWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    MainWindow* window_ = nullptr;
    DocumentWindow* docWindow_ = nullptr;

    COXDIB& picture() { return docWindow_->document().frames[0]->image; }
    // A failing QVERIFY2 here returns only from run, so the calling test keeps going; the message
    // names the missing command id.
    void run(int command) {
        QAction* action = window_->commands().find(command);
        QVERIFY2(action, qPrintable(QString::number(command)));
        action->trigger();
    }
    // Commands act on the active view, so open waits until the painting host reports the new view
    // as active before a test triggers anything.
    void open(std::unique_ptr<CAnimDoc> doc) {
        docWindow_ = window_->addDocument(std::move(doc));
        CBitmapEditView* view = docWindow_->viewFrame()->view();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        view->setFocus();
        QTRY_COMPARE(window_->painting().activeView(), view);
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // PIXMARA_CONFIG_DIR must be set before any window starts, so it is set here rather than
        // in init().
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }
    void init() { window_ = startPixmara({"pixmara"}, [] {}); }
    void cleanup() {
        // Every document is marked unmodified first, and the close is then required to succeed.
        for (const auto& d : window_->documents()) d->setModified(false);
        QVERIFY(window_->close());
        window_ = nullptr;
        docWindow_ = nullptr;
    }

    void contrastFollowsTheSliderCancelRestoresOkLeavesOneStep() {
        open(texturedDocument(24));
        const COXDIB before = picture();
        auto contrastOf = [&before](int value) {
            COXDIB out = before;
            adjustContrast(before, out, value);
            return out;
        };
        // The same dialog run is done twice, first ending with Cancel ("button2") and then with OK
        // ("button1").
        for (bool ok : {false, true}) {
            bool followedSlider = false, followedEdit = false;
            QString clampedText;
            int clampedPosition = -1;
            // whenShown registers the handler before run(33619) opens the dialog, so the handler
            // drives the dialog while it is shown.
            whenShown([](QWidget* w) { return isDialog(w, "dialog290"); }, [&](QWidget* dialog) {
                QCOMPARE(dialog->windowTitle(), QString("Contrast"));
                auto* slider = child<QSlider>(dialog, "slider1607");
                auto* edit = child<QLineEdit>(dialog, "edit1610");
                // The slider reads contrast plus 100, so position 100 is contrast 0, position 160
                // is 60, and position 200 is 100.
                QCOMPARE(slider->value(), 100);
                QCOMPARE(edit->text(), QString("0"));
                // A quick drag: only the last position is computed and shown.
                for (int position : {120, 150, 175, 160}) slider->setValue(position);
                QCOMPARE(edit->text(), QString("60"));
                followedSlider = QTest::qWaitFor([&] { return sameBlock(picture(), contrastOf(60)); }, 2000);
                // Typing 250 is clamped to the upper limit of 100 while typing, and the slider
                // follows to position 200.
                retype(edit, "250");
                clampedText = edit->text();
                clampedPosition = slider->value();
                followedEdit = QTest::qWaitFor([&] { return sameBlock(picture(), contrastOf(100)); }, 2000);
                retype(edit, "-35");
                child<QPushButton>(dialog, ok ? "button1" : "button2")->click();
            });
            run(33619);
            QVERIFY(followedSlider);
            QVERIFY(followedEdit);
            QCOMPARE(clampedText, QString("100"));
            QCOMPARE(clampedPosition, 200);
            if (!ok) {
                QVERIFY(sameBlock(picture(), before));
                // Cancel has already restored the picture, and the undo step recorded before the
                // dialog opened restores the same picture again.
                run(57643);  // the step recorded before the dialog undoes to the same picture
                QVERIFY(sameBlock(picture(), before));
            } else {
                // OK keeps the values as last typed, even when no recomputation had run yet.
                QVERIFY(sameBlock(picture(), contrastOf(-35)));
                run(57643);
                QVERIFY(sameBlock(picture(), before));
            }
        }
    }

    void colourBalanceLockMovesTheOtherSliders() {
        open(texturedDocument(24));
        const COXDIB before = picture();
        QString green, blue;
        whenShown([](QWidget* w) { return isDialog(w, "dialog211"); }, [&](QWidget* dialog) {
            auto* lock = child<QCheckBox>(dialog, "check1644");
            QVERIFY(!lock->isChecked());
            // Slider 190 sets green to 90 while the lock is still off, so red and blue stay at 0.
            child<QSlider>(dialog, "slider1608")->setValue(190);  // G 90
            lock->setChecked(true);
            // With the lock on, moving red from 0 to 30 shifts the others by the same 30: green 90
            // + 30 is clamped to 100, and blue becomes 0 + 30 = 30, giving {30, 100, 30}.
            child<QSlider>(dialog, "slider1607")->setValue(130);  // R 0 -> 30
            green = child<QLineEdit>(dialog, "edit1611")->text();
            blue = child<QLineEdit>(dialog, "edit1612")->text();
            child<QPushButton>(dialog, "button1")->click();
        });
        run(33521);
        QCOMPARE(green, QString("100"));
        QCOMPARE(blue, QString("30"));
        COXDIB expected = before;
        adjustColourBalance(before, expected, {30, 100, 30});
        QVERIFY(sameBlock(picture(), expected));
    }

    void filterDialogClampsWhileTypingAndPaletteImagesAreRefused() {
        open(texturedDocument(24));
        const COXDIB before = picture();
        QString clamped;
        whenShown([](QWidget* w) { return isDialog(w, "dialog286"); }, [&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Sharpen Image"));
            auto* edit = child<QLineEdit>(dialog, "edit1003");
            // The sharpen amount starts at 25; 150 is clamped to 100 while typing, and the final
            // value of 40 is what OK applies.
            QCOMPARE(edit->text(), QString("25"));
            retype(edit, "150");
            clamped = edit->text();
            retype(edit, "40");
            child<QPushButton>(dialog, "button1")->click();
        });
        run(33614);
        QCOMPARE(clamped, QString("100"));
        COXDIB expected = before;
        sharpenImage(expected, 40);
        QVERIFY(sameBlock(picture(), expected));

        // A second, 8-bit document becomes the active view, and Jitter on it must show the
        // not-true-colour message instead of running.
        open(texturedDocument(8));
        QString caption, text;
        whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }, [&](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            caption = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        run(33646);  // Jitter
        QCOMPARE(caption, QString(processtext::kNotTrueColourCaption));
        QCOMPARE(text, QString(processtext::kJitterText));
    }

    void commandsSitInTheImageMenuAndToolBar() {
        open(texturedDocument(24));
        QMenu* image = nullptr;
        for (QAction* a : window_->menuBar()->actions())
            if (a->text() == "&Image") image = a->menu();
        QVERIFY(image);
        QStringList texts;
        for (QAction* a : image->actions()) texts << a->text();
        for (const char* item : {"Negative", "Colour Balance/Brightness", "Gamma Correction", "Sharpen", "De-speckle",
                                 "Simplify (Oil Painting)", "Emboss", "Edge Detect"})
            QVERIFY2(texts.contains(item), item);
        // Each command counts as being on the tool bar if it has its own tool button or if its
        // action appears among toolbar133's actions.
        for (int id : {33521, 33664, 33624, 33619})
            QVERIFY2(window_->findChild<QToolButton*>(QString("button%1").arg(id)) ||
                         window_->findChild<QToolBar*>("toolbar133")->actions().contains(window_->commands().find(id)),
                     qPrintable(QString::number(id)));
        const COXDIB before = picture();
        run(33527);  // Negative
        // Negative turns each byte b of the 24-bit picture into 255 - b; byte 5 of row 3 is
        // sampled.
        QCOMPARE(int(255 - before.Row(3)[5]), int(picture().Row(3)[5]));
    }
};

QTEST_MAIN(AdjustFilterWindowTest)
#include "AdjustFilterWindowTest.moc"
