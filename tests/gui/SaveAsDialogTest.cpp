// The "Save As" format dialog driven like a user: choosing formats, toggling
// options and reading what the window says and allows.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "settings/SettingsStore.h"
#include "formats/SaveAsDialog.h"
#include "formats/ui/SaveAsFormatWindow.h"
#include "gui/support/ModalDriver.h"
#include "image/CAnimDoc.h"
#include "platform/qt/QtPrompter.h"

using namespace pixmara;
using namespace pixmara::ui;

namespace {

// A document of `frames` frames of one depth and size.
std::unique_ptr<CAnimDoc> makeDoc(int frames, int depth, int width, int height) {
    // Each frame records the given depth and size, but its image is created at 24 bits only for
    // depth 24 and at 8 bits for any other depth. For example, makeDoc(3, 8, 16, 16) gives three
    // 8-bit 16 by 16 frames.
    auto doc = std::make_unique<CAnimDoc>();
    for (int i = 0; i < frames; ++i) {
        AnimFrame* frame = doc->CreateFrames(1);
        frame->depth = uint8_t(depth);
        frame->width = width;
        frame->height = height;
        frame->image.Create(depth == 24 ? 24 : 8, width, height);
    }
    return doc;
}

// Builds the dialog values from the document's save facts, a fresh SettingsStore and a preselected
// format, then shows a SaveAsFormatWindow over them. values is declared first, so it is
// constructed before the window and destroyed after it.
struct Window {
    SaveAsFormatDialog values;
    std::unique_ptr<SaveAsFormatWindow> window;

    // batch changes the title, the wording and the formats offered; the preselection defaults to
    // PMX.
    Window(const CAnimDoc& doc, bool batch = false, int preselected = kFormatPmx) {
        SettingsStore store;
        values = makeSaveAsFormatDialog(computeSaveAsFacts(doc, batch), preselected, store);
        window = std::make_unique<SaveAsFormatWindow>(values);
        window->show();
    }
    template <class W>
    W* find(const char* name) {
        // qFatal ends the whole run when a named child is missing, instead of returning null for a
        // later call to crash on.
        W* w = window->findChild<W*>(name);
        if (!w) qFatal("no child %s", name);
        return w;
    }
    // Clicks the radio button as a user would, so the window's own handlers update the note and
    // the buttons.
    void choose(const char* radio) { QTest::mouseClick(find<QRadioButton>(radio), Qt::LeftButton); }
    // The label that carries the note for the chosen format; it is empty when there is nothing to
    // say.
    QString info() { return find<QLabel>("info1805")->text(); }
    bool nextEnabled() { return find<QPushButton>("next")->isEnabled(); }
};

}  // namespace

class SaveAsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void gifIsRefusedForATrueColourPicture() {
        auto doc = makeDoc(1, 24, 32, 32);
        Window w(*doc);
        QCOMPARE(w.window->windowTitle(), QString("Save As"));
        QCOMPARE(w.find<QLabel>("contentsLine")->text(), QString("This image contains:"));
        QVERIFY(w.nextEnabled());  // PMX is preselected and takes anything

        // GIF with a 24-bit frame shows the refusal note and disables Next.
        w.choose("format1803");
        QCOMPARE(w.info(), QString("GIF cannot save True Colour images. Please first decrease the colour depth to "
                                   "256 colours or less to save as a GIF."));
        QVERIFY(!w.nextEnabled());
        // Next cannot be forced either.
        w.window->accept();
        QVERIFY(w.window->isVisible());

        w.choose("format1804");
        QVERIFY(w.nextEnabled());
        QCOMPARE(w.info(), QString());
    }

    void bmpNoteForAnAnimationGoesWhenFramesAreSavedSeparately() {
        auto doc = makeDoc(3, 8, 16, 16);
        Window w(*doc);
        QCOMPARE(w.find<QLabel>("contentsLine")->text(), QString("This animation contains:"));
        auto* saveAll = w.find<QCheckBox>("saveAll1819");
        QVERIFY(saveAll->isEnabled());

        // With three frames, BMP warns that only the current image is saved, until Save All is
        // checked.
        w.choose("format1801");
        QCOMPARE(w.info(), QString("BMP will only save the currently selected image. "));
        QTest::mouseClick(saveAll, Qt::LeftButton);
        QVERIFY(saveAll->isChecked());
        QCOMPARE(w.info(), QString());
        QVERIFY(w.nextEnabled());

        // Pressing Next accepts the dialog and writes the chosen format and the Save All flag back
        // into w.values.
        QTest::mouseClick(w.find<QPushButton>("next"), Qt::LeftButton);
        QCOMPARE(w.window->result(), int(QDialog::Accepted));
        QCOMPARE(w.values.format, int(kFormatBmp));
        QVERIFY(w.values.saveAll);
    }

    void iconSizeLimitIs255Pixels() {
        // Sides of 255 and 256 are each tried on a fresh document and window: 255 must be accepted
        // with no note, while 256 must be refused with one.
        for (const auto& [side, allowed] : {std::pair{255, true}, std::pair{256, false}}) {
            auto doc = makeDoc(1, 24, side, side);
            Window w(*doc);
            w.choose("format1058");
            QCOMPARE(w.nextEnabled(), allowed);
            QCOMPARE(w.info().isEmpty(), allowed);
        }
    }

    // For one frame, Save All stays disabled for format1801 but becomes enabled for format1802,
    // which also shows the JPEG options and the quality note; format1053 hides those options
    // again.
    void saveAllIsEnabledOnlyForAnimationsOrJpg() {
        auto doc = makeDoc(1, 24, 16, 16);
        Window w(*doc);
        auto* saveAll = w.find<QCheckBox>("saveAll1819");
        auto* jpegOptions = w.find<QWidget>("jpegOptions");
        w.choose("format1801");
        QVERIFY(!saveAll->isEnabled());
        QVERIFY(!jpegOptions->isVisible());
        w.choose("format1802");
        QVERIFY(saveAll->isEnabled());
        QVERIFY(jpegOptions->isVisible());
        QCOMPARE(w.info(), QString("Image quality may deteriorate slightly due to JPG compression. "));
        w.choose("format1053");
        QVERIFY(!jpegOptions->isVisible());
    }

    // In batch mode the format1800 and format1056 choices, and the format1800 row of pictures, are
    // hidden. The hidden PMX preselection falls to format1801, the first format offered.
    void batchHidesPmxAndAvi() {
        auto doc = makeDoc(3, 24, 16, 16);
        Window w(*doc, /*batch=*/true);
        QCOMPARE(w.window->windowTitle(), QString("Batch Conversion File Format Selection"));
        QCOMPARE(w.find<QLabel>("contentsLine")->text(), QString("This batch of images contains:"));
        QVERIFY(!w.find<QRadioButton>("format1800")->isVisible());
        QVERIFY(!w.find<QRadioButton>("format1056")->isVisible());
        QVERIFY(!w.find<QWidget>("holds1800")->isVisible());
        QVERIFY(w.find<QRadioButton>("format1801")->isVisible());
        // The hidden preselection moved to the first offered format.
        QVERIFY(w.find<QRadioButton>("format1801")->isChecked());
        QVERIFY(!w.find<QCheckBox>("saveAll1819")->isEnabled());
        w.choose("format1803");
        QVERIFY(!w.nextEnabled());
    }

    void picturesShowWhatFormatsAndTheDocumentHold() {
        auto doc = makeDoc(2, 8, 16, 16);
        Window w(*doc);
        // GIF: animation and palette only.
        const bool gif[] = {true, false, false, false, true};
        // Each capability label carries a boolean "present" property; the two arrays list the
        // flags in capability order, first for the GIF row and then for the document's own row.
        for (int c = 0; c < kCapabilityCount; ++c)
            QCOMPARE(w.find<QLabel>(qPrintable(QString("holds1803_%1").arg(c)))->property("present").toBool(), gif[c]);
        // The document: an animation of palette images.
        const bool contains[] = {true, false, false, false, true};
        for (int c = 0; c < kCapabilityCount; ++c)
            QCOMPARE(w.find<QLabel>(qPrintable(QString("contains_%1").arg(c)))->property("present").toBool(),
                     contains[c]);
        // Crossed pictures differ from plain ones.
        auto* plain = w.find<QLabel>("contains_0");
        auto* crossed = w.find<QLabel>("contains_1");
        // A present capability and an absent one must be drawn with different pictures, not just
        // flagged differently.
        QVERIFY(plain->pixmap().toImage() != crossed->pixmap().toImage());
    }

    // A path ending in .jpg must preselect format1802 with the fixed quality of 100. Checking the
    // custom option, typing 80 and pressing Next must return true with those values, and applying
    // them must store them in the settings.
    void okThroughThePrompterReturnsTheChoiceAndKeepsTheQuality() {
        auto doc = makeDoc(1, 24, 16, 16);
        SettingsStore store;
        setCustomJpegQualityEnabled(false);
        SaveAsFormatDialog values =
            makeSaveAsFormatDialog(computeSaveAsFacts(*doc, false), saveFormatForPath("/p/photo.jpg"), store);
        QtPrompter prompter;
        // After this registration, prompter.run shows the format window modally for the values it
        // is given.
        registerSaveAsFormatWindow(prompter);
        // The handler is installed before run, which blocks until the modal window closes.
        test::whenModalShown([](QWidget* modal) {
            QVERIFY(modal->findChild<QRadioButton*>("format1802")->isChecked());
            QCOMPARE(modal->findChild<QLineEdit*>("quality1839")->text(), QString("100"));
            QTest::mouseClick(modal->findChild<QCheckBox*>("customJpeg1836"), Qt::LeftButton);
            auto* quality = modal->findChild<QLineEdit*>("quality1839");
            // Selecting all first makes the typed "80" replace the "100" instead of being added to
            // it.
            quality->selectAll();
            QTest::keyClicks(quality, "80");
            QTest::mouseClick(modal->findChild<QPushButton*>("next"), Qt::LeftButton);
        });
        QVERIFY(prompter.run(values));
        QCOMPARE(values.format, int(kFormatJpg));
        QVERIFY(values.customJpeg);
        QCOMPARE(values.quality, std::string("80"));
        applySaveAsFormatDialog(values, store);
        QVERIFY(customJpegQualityEnabled());
        QCOMPARE(customJpegQuality(store), 80);

        // Cancel leaves the values alone.
        SaveAsFormatDialog again = makeSaveAsFormatDialog(computeSaveAsFacts(*doc, false), kFormatPng, store);
        // Cancel makes run return false, and the values keep their PNG preselection.
        test::whenModalShown([](QWidget* modal) { modal->findChild<QPushButton*>("cancel")->click(); });
        QVERIFY(!prompter.run(again));
        QCOMPARE(again.format, int(kFormatPng));
        // The global custom-quality switch is turned off again, so a later run starts in the same
        // state as this one.
        setCustomJpegQualityEnabled(false);
    }
};

// QTEST_MAIN creates the application needed to show the windows and runs each slot.
QTEST_MAIN(SaveAsDialogTest)
#include "SaveAsDialogTest.moc"
