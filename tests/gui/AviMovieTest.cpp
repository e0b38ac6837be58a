// A movie through the real main window: it opens with its frame count and
// its own rate, the frame commands decode frames on demand, commands that
// would change frames still in the file refuse, and saving asks for the
// codec in "Choose AVI Compression".
#include <QAction>
#include <QCursor>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cstdlib>

#include "anim/AviDocument.h"
#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "formats/SaveDocument.h"
#include "gui/support/ModalDriver.h"
#include "platform/qt/QtProgress.h"
#include "settings/SettingsStore.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;

namespace {

// Counts frames whose image currently holds pixels; the movie tests use it to show that frames are
// decoded on demand and released again.
int framesHoldingPixels(const CAnimDoc& doc) {
    int held = 0;
    for (const auto& f : doc.frames) held += f->image.IsEmpty() ? 0 : 1;
    return held;
}

// Runs ffprobe on the first video stream and returns one field's bare value with trailing newlines
// removed; if the pipe cannot be opened the result is empty.
std::string probe(const QString& path, const char* entry) {
    const std::string command = std::string("ffprobe -v error -select_streams v:0 -show_entries stream=") + entry +
                                " -of default=noprint_wrappers=1:nokey=1 '" + path.toStdString() + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[128];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Closes the next `count` modal windows: message boxes with OK (their
// caption and text recorded), other dialogs (the frame range) with OK.
void answerModals(QStringList& seen, int count) {
    // Each handler answers one modal window and then registers the next one, so exactly count
    // windows are handled, in order; a count of 0 registers nothing.
    if (count <= 0) return;
    test::whenModalShown([&seen, count](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->windowTitle() + "|" + box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            seen << "dialog|" + dialog->windowTitle();
            dialog->accept();
        }
        answerModals(seen, count - 1);
    });
}

}  // namespace

// One window and one movie serve all tests: the window starts in initTestCase and closes in
// cleanupTestCase. The tests run in declaration order, and later ones use the document, current
// frame and decoded state left behind by earlier ones.
class AviMovieTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_, files_;
    MainWindow* window_ = nullptr;
    QString movie_;

    void run(int id) {
        QAction* action = window_->commands().find(id);
        QVERIFY(action);
        action->trigger();
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid() && files_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
        movie_ = files_.filePath("Clip.avi");
        // Generates a 40-frame Motion JPEG movie, 32 x 24 at 25 frames per second, and requires
        // ffmpeg to exit with status 0.
        const std::string make = "ffmpeg -nostdin -y -f lavfi -i testsrc=size=32x24:rate=25 -frames:v 40 -c:v mjpeg '" +
                                 movie_.toStdString() + "' >/dev/null 2>&1";
        QCOMPARE(std::system(make.c_str()), 0);
        window_ = startPixmara({"pixmara"}, [] {});
        QVERIFY(window_);
    }

    void opensAtItsRateAndStepsThroughDecodedFrames() {
        CAnimDoc* doc = window_->openFile(movie_.toStdString());
        QVERIFY(doc);
        QCOMPARE(doc->frameCount, 40);
        QCOMPARE(doc->playback.framesPerSecond, 25.0f);
        QCOMPARE(doc->title, std::string("Animation Clip: Frame 1 of 40 (True Colour)"));
        QTRY_VERIFY(window_->painting().activeView() != nullptr);
        QCOMPARE(&window_->painting().activeView()->document(), doc);

        run(32880);  // Advance
        QCOMPARE(doc->currentFrame, 1);
        QCOMPARE(doc->title, std::string("Animation Clip: Frame 2 of 40 (True Colour)"));
        QVERIFY(!doc->frames[1]->image.IsEmpty());
        // After advancing, only the new current frame holds pixels, so the frame left behind has
        // been released.
        QCOMPARE(framesHoldingPixels(*doc), 1);
        run(32881);  // Go Back
        // Going back from frame 0 wraps to the last frame, 39.
        run(32881);  // wraps to the last frame
        QCOMPARE(doc->currentFrame, 39);
        QVERIFY(!doc->frames[39]->image.IsEmpty());
        QCOMPARE(framesHoldingPixels(*doc), 1);
    }

    void commandsOnFramesInTheFileRefuse() {
        CAnimDoc& doc = window_->painting().activeView()->document();
        const COXDIB before = doc.frames[size_t(doc.currentFrame)]->image;
        // Flip: every frame of the range is still in the file.
        QStringList seen;
        // Two modal windows are answered because Flip may first show the frame-range dialog; the
        // refusal message is expected to be the last one seen.
        answerModals(seen, 2);
        run(32887);  // Flip Horizontally
        QTRY_VERIFY(!seen.isEmpty());
        QVERIFY2(seen.last().startsWith("AVI Colour Depth|The AVI facility in Pixmara"), qPrintable(seen.join(";")));
        QVERIFY(seen.last().contains("flip AVI frames"));
        seen.clear();
        answerModals(seen, 1);
        run(33608);  // Change Number Of Colours
        QCOMPARE(seen, QStringList("Layers Not Available|Changing the colour depth is unavailable for this AVI.\nPlease "
                                   "save in a different format, or as seperate images first."));
        // After both refusals the current frame's packed bytes must match the copy taken before
        // either command.
        const COXDIB& after = doc.frames[size_t(doc.currentFrame)]->image;
        QVERIFY(after.PackedDib().size() == before.PackedDib().size() &&
                std::equal(after.PackedDib().begin(), after.PackedDib().end(), before.PackedDib().begin()));
    }

    void savingAsksTheCodecAfterTheCaution() {
        CAnimDoc& doc = window_->painting().activeView()->document();
        const QString copy = files_.filePath("Copy.AVI");
        QString caution;
        QStringList offered;
        bool qualityEnabledForRaw = true;
        // The handler for the chooser is registered inside the handler for the Caution box, so the
        // chooser is expected only after the caution has been answered.
        test::whenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            caution = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
            test::whenModalShown([&](QWidget* chooser) {
                QCOMPARE(chooser->objectName(), QString("AviCompressionWindow"));
                QCOMPARE(chooser->windowTitle(), QString("Choose AVI Compression"));
                auto* list = chooser->findChild<QListWidget*>("codecs");
                for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
                // Quality is read before the row changes, while the initial choice is selected,
                // and is expected to be disabled for it.
                qualityEnabledForRaw = chooser->findChild<QSpinBox*>("quality")->isEnabled();
                // Row 3 is Motion JPEG in the offered list checked below.
                list->setCurrentRow(3);  // Motion JPEG
                chooser->findChild<QSpinBox*>("quality")->setValue(90);
                chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
        });
        SaveDocumentRequest request;
        SettingsStore settings;
        QVERIFY(saveDocument(doc, copy.toStdString(), request, window_->prompter(), window_->progress(), settings));
        QCOMPARE(caution, QString("Caution"));
        QCOMPARE(offered, QStringList({"Full Frames (no compression)", "FFV1 (lossless)", "HuffYUV (lossless)",
                                       "Motion JPEG", "MPEG-4 Part 2"}));
        QVERIFY(!qualityEnabledForRaw);
        QCOMPARE(probe(copy, "codec_name"), std::string("mjpeg"));
        QCOMPARE(probe(copy, "nb_frames"), std::string("40"));
        // ffprobe confirms the copy's codec, its 40 frames and its 25/1 rate, so every frame was
        // written at the movie's own rate.
        QCOMPARE(probe(copy, "r_frame_rate"), std::string("25/1"));
        // Saving decodes frames from the file as needed; afterwards, as before, only the current
        // frame stays in memory.
        QCOMPARE(framesHoldingPixels(doc), 1);

        // Over the movie being read: refused, and the movie is untouched.
        QStringList refusal;
        answerModals(refusal, 1);
        // Saving over the movie that is being read must fail with exactly one message box, and the
        // movie must still have 40 frames.
        QVERIFY(!saveDocument(doc, movie_.toStdString(), request, window_->prompter(), window_->progress(), settings));
        QCOMPARE(refusal.size(), 1);
        QVERIFY(refusal[0].startsWith("Cannot Save To Same AVI File Name|"));
        QCOMPARE(probe(movie_, "nb_frames"), std::string("40"));
    }

    // The brush preview paints into the shown frame and puts it back: a
    // frame only hovered gives its pixels back when the view moves on, a
    // painted one stays in memory with its paint.
    void hoveredFramesGoBackToTheFilePaintedFramesStay() {
        CBitmapEditView* view = window_->painting().activeView();
        CAnimDoc& doc = view->document();
        // The window has to be shown and focused for cursor moves and clicks to reach the view.
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        view->setFocus();
        run(33639);  // Paint
        // The current frame is still 39 from the first test, so Advance wraps to frame 0.
        run(32880);  // Advance: from the last frame to the first
        QCOMPARE(doc.currentFrame, 0);
        AnimFrame& first = *doc.frames[0];
        const auto at = [view](int x, int y) {
            const Viewport& v = view->viewport();
            // Maps an image pixel to view coordinates at its centre: origin plus (x + 0.5) times
            // zoom.
            return QPoint(int(v.originX + (x + 0.5) * v.zoom), int(v.originY + (y + 0.5) * v.zoom));
        };
        // The change count rises when the brush preview draws into the frame, which shows that
        // hovering alone touched the pixels.
        const uint64_t untouched = first.image.ChangeCount();
        for (QPoint p : {at(10, 10), at(11, 10), at(12, 11)}) {
            QCursor::setPos(view->mapToGlobal(p));
            QCoreApplication::processEvents();
        }
        QVERIFY2(first.image.ChangeCount() != untouched, "the preview was drawn into the frame");
        run(32880);  // Advance
        QVERIFY(first.fromFile);
        // Frame 0 was only hovered, so on leaving it goes back to being read from the file and
        // gives up its pixels.
        QVERIFY(first.image.IsEmpty());

        AnimFrame& second = *doc.frames[1];
        const auto pixel = [&second] {
            // Reads the three bytes of pixel (2, 21) in a 24-bit row.
            const uint8_t* p = second.image.Row(21) + 2 * 3;
            return std::array<uint8_t, 3>{p[0], p[1], p[2]};
        };
        const std::array<uint8_t, 3> decoded = pixel();
        const QPoint dot = at(2, 21);
        // A press and release at that pixel paints it, so the frame now holds changes that are not
        // in the file.
        QTest::mousePress(view, Qt::LeftButton, {}, dot);
        QTest::mouseRelease(view, Qt::LeftButton, {}, dot);
        run(32880);  // Advance
        QVERIFY(!second.fromFile);
        QVERIFY(!second.image.IsEmpty());
        QVERIFY(pixel() != decoded);
        // Two frames hold pixels: painted frame 1, which stays in memory, and frame 2, which is
        // now current.
        QCOMPARE(framesHoldingPixels(doc), 2);
    }

    void cleanupTestCase() {
        for (const auto& doc : window_->documents()) doc->setModified(false);
        QVERIFY(window_->close());
    }
};

QTEST_MAIN(AviMovieTest)
#include "AviMovieTest.moc"
