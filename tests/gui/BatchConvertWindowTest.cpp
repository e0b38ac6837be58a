// A whole batch through the real main window (offscreen): Batch Convert
// Files with three chosen files, Batch Resize/Crop to 50 %, then Start
// Batch Save as a PNG sequence walk0001.png ... walk0003.png.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "support/WindowDriver.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::child;
using pixmara::test::retype;
using pixmara::test::whenShown;

namespace {

// Builds a predicate that matches a widget by its object name. The lambda keeps only the pointer,
// so the text must outlive it; the string literals passed in this file always do.
auto named(const char* name) {
    return [name](QWidget* w) { return w->objectName() == name; };
}

// Clicks the OK button of the first QDialogButtonBox found under w. QVERIFY returns only from this
// helper, so a missing box records the failure and the caller carries on.
void pressOk(QWidget* w) {
    auto* box = w->findChild<QDialogButtonBox*>();
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

// Writes a solid PNG in one colour of the given size. The last check in the test compares pixel
// (0, 0) of each saved file against this same colour.
void writeInput(const QString& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(10, 120, 200));
    QVERIFY(image.save(path, "PNG"));
}

// Matches a top-level menu by its exact text, & marker included, and returns nullptr when no menu
// bar entry has that text.
QMenu* menuNamed(QMainWindow* window, const QString& text) {
    for (QAction* a : window->menuBar()->actions())
        if (a->text() == text) return a->menu();
    return nullptr;
}

}  // namespace

class BatchConvertWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    // Holds the input PNGs and the "out" folder; QTemporaryDir removes both when the test object
    // is destroyed.
    QTemporaryDir files_;
    // Set in init() and cleared in cleanup(), so every test function drives a newly started main
    // window.
    MainWindow* window_ = nullptr;

    // Looks up a command by id and triggers it; the failure message carries the id. Any window the
    // command opens has to be answered by a handler registered before the call.
    void run(int command) {
        QAction* action = window_->commands().find(command);
        QVERIFY2(action, qPrintable(QString::number(command)));
        action->trigger();
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }
    void init() { window_ = startPixmara({"pixmara"}, [] {}); }
    void cleanup() {
        // Clears the modified flag of every document first, then checks that close() succeeds.
        for (const auto& d : window_->documents()) d->setModified(false);
        QVERIFY(window_->close());
        window_ = nullptr;
    }

    void threeFilesResizedAndSavedAsAPngSequence() {
        // The sizes show how 50 % comes out: 40 gives 20, 20 gives 10, and 101 gives 50, dropping
        // the half pixel.
        writeInput(files_.filePath("a.png"), 40, 30);
        writeInput(files_.filePath("b.png"), 20, 20);
        writeInput(files_.filePath("c.png"), 101, 101);
        QDir(files_.path()).mkdir("out");
        const QString out = files_.filePath("out");

        // The file list: Add chooses the three files in the file dialog.
        QStringList listed;
        // The file dialog handler is set up inside the list window handler and before Add is
        // clicked, because the dialog opens only once Add is pressed. Both handlers must be in
        // place before run(), since the checks after run() expect the windows to be answered.
        whenShown(named("BatchFileListWindow"), [&](QWidget* list) {
            whenShown(named("CXFileDialog"), [&](QWidget* w) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                dialog->setDirectory(files_.path());
                // A QFileDialog name field holding several quoted names selects all of them.
                // "fileNameEdit" is the object name of the line edit in Qt's own dialog.
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText("\"a.png\" \"b.png\" \"c.png\"");
                QMetaObject::invokeMethod(dialog, "accept");
            });
            child<QPushButton>(list, "add1055")->click();
            auto* rows = child<QListWidget>(list, "files1203");
            // Keeps each row's text up to its first space, which is the file name, and drops
            // whatever the row shows after it.
            for (int i = 0; i < rows->count(); ++i) listed << rows->item(i)->text().section(' ', 0, 0);
            pressOk(list);
        });
        QString hint;
        // Catches any message box, and so catches the hint shown once the conversion is done.
        whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }, [&](QWidget* w) {
            hint = static_cast<QMessageBox*>(w)->text();
            static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });
        // The command must sit in the File menu as well as being registered.
        QVERIFY(menuNamed(window_, "&File")->actions().contains(window_->commands().find(33643)));
        run(33643);
        QCOMPARE(listed, (QStringList{"a.png", "b.png", "c.png"}));
        QCOMPARE(hint, QString("Select 'Start Batch Save' from the Batch Convert Menu when ready."));
        QCOMPARE(int(window_->documents().size()), 1);
        // The three files become a single batch document with one frame per file.
        CAnimDoc& batch = *window_->documents().front();
        QVERIFY(batch.isBatch);
        QCOMPARE(int(batch.frames.size()), 3);
        // QTRY_VERIFY keeps processing events until the Batch Convert menu shows, because the menu
        // bar can change after run() returns.
        QTRY_VERIFY(menuNamed(window_, "Batch &Convert")->menuAction()->isVisible());
        QVERIFY(!menuNamed(window_, "&Anim")->menuAction()->isVisible());  // batch windows have no Anim menu
        QVERIFY(window_->commands().find(33655)->isEnabled());

        // Batch Resize/Crop: every image to 50 %, no range dialog.
        whenShown(named("ResizeCropWindow"), [](QWidget* w) {
            child<QRadioButton>(w, "sizePercentage1833")->click();
            retype(child<QLineEdit>(w, "percentage1834"), "50");
            // click() toggles the box, so it is clicked only when unchecked; this leaves it on
            // whatever state the stored settings gave it.
            if (!child<QCheckBox>(w, "resizeImage1774")->isChecked()) child<QCheckBox>(w, "resizeImage1774")->click();
            pressOk(w);
        });
        run(33656);
        // Each frame width is the input width at 50 %: 40 → 20, 20 → 10, 101 → 50.
        QCOMPARE(batch.frames[0]->width, 20);
        QCOMPARE(batch.frames[1]->width, 10);
        QCOMPARE(batch.frames[2]->width, 50);

        // Start Batch Save as JPEG with a custom quality: every image is
        // written at the quality chosen in the Save As window.
        whenShown(named("SaveAsFormatWindow"), [&](QWidget* w) {
            child<QRadioButton>(w, "format1802")->click();
            // Same toggle guard as before: the custom quality box ends up on, so the quality typed
            // next is the one used.
            if (!child<QCheckBox>(w, "customJpeg1836")->isChecked()) child<QCheckBox>(w, "customJpeg1836")->click();
            retype(child<QLineEdit>(w, "quality1839"), "40");
            child<QPushButton>(w, "next")->click();
        });
        whenShown(named("FramesSaveWindow"), [&](QWidget* w) {
            // With base name "q" and a start of 1, the files come out as q0001.jpg to q0003.jpg in
            // the out folder.
            retype(child<QLineEdit>(w, "savePath1190"), out);
            if (!child<QCheckBox>(w, "newSequence1209")->isChecked()) child<QCheckBox>(w, "newSequence1209")->click();
            retype(child<QLineEdit>(w, "baseName1193"), "q");
            retype(child<QLineEdit>(w, "startAt1717"), "1");
            pressOk(w);
        });
        // Matches the closing "Batch Save" box by its title and clicks it away unread, since this
        // first save checks only the files.
        whenShown([](QWidget* w) { return w->windowTitle() == "Batch Save"; },
                  [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
        run(33648);
        for (int i = 1; i <= 3; ++i) {
            QProcess identify;
            // ImageMagick's identify prints the file's JPEG quality for "%Q". arg(i, 4, 10, '0')
            // pads the number, so i = 1 gives "q0001.jpg".
            identify.start("identify", {"-format", "%Q", out + QString("/q%1.jpg").arg(i, 4, 10, QChar('0'))});
            // Waits up to 20 seconds for the process; the identify program has to be on the PATH.
            QVERIFY(identify.waitForFinished(20000));
            QCOMPARE(QString::fromUtf8(identify.readAllStandardOutput()).trimmed(), QString("40"));
        }

        // Batch Change Number Of Colours: every image to 16 colours, no range dialog.
        whenShown(named("dialog269"), [](QWidget* w) {
            child<QRadioButton>(w, "radio1050")->click();  // 16 colours
            child<QRadioButton>(w, "radio1750")->click();  // no dither
            pressOk(w);
        });
        run(33655);
        for (int i = 0; i < 3; ++i) {
            // 16 colours is depth 4 (2^4 = 16), while the stored image keeps 8 bits per pixel.
            QCOMPARE(int(batch.frames[size_t(i)]->depth), 4);
            QCOMPARE(batch.frames[size_t(i)]->image.GetBitCount(), 8);
        }

        // Start Batch Save: PNG, then a new sequence "walk" in the out folder.
        QString caption;
        whenShown(named("SaveAsFormatWindow"), [&](QWidget* w) {
            // The caption is recorded so the test can check that the format window opens in its
            // batch form.
            caption = w->windowTitle();
            child<QRadioButton>(w, "format1804")->click();
            child<QPushButton>(w, "next")->click();
        });
        QStringList entries;
        whenShown(named("FramesSaveWindow"), [&](QWidget* w) {
            retype(child<QLineEdit>(w, "savePath1190"), out);
            if (!child<QCheckBox>(w, "newSequence1209")->isChecked()) child<QCheckBox>(w, "newSequence1209")->click();
            retype(child<QLineEdit>(w, "baseName1193"), "walk");
            retype(child<QLineEdit>(w, "startAt1717"), "1");
            // The frames list shows, before OK, the name each frame will be saved under, and this
            // test reads it back.
            auto* frames = child<QListWidget>(w, "frames1202");
            for (int i = 0; i < frames->count(); ++i) entries << frames->item(i)->text();
            pressOk(w);
        });
        // The run ends with what it did.
        QString summary;
        whenShown([](QWidget* w) { return w->windowTitle() == "Batch Save"; }, [&](QWidget* w) {
            summary = static_cast<QMessageBox*>(w)->text();
            static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });
        run(33648);
        // Here the closing box's text is kept and checked, unlike after the JPEG save.
        QCOMPARE(summary, QString("Saved 3 images."));
        QCOMPARE(caption, QString("Batch Conversion File Format Selection"));
        QCOMPARE(entries, (QStringList{"Frame 1 (walk0001.png)", "Frame 2 (walk0002.png)", "Frame 3 (walk0003.png)"}));
        const int widths[] = {20, 10, 50};
        for (int i = 0; i < 3; ++i) {
            // Reads back walk0001.png to walk0003.png, with the same zero padding as the JPEG
            // names.
            const QImage written(out + QString("/walk%1.png").arg(i + 1, 4, 10, QChar('0')));
            QCOMPARE(written.width(), widths[i]);
            // One colour stays itself through the 16-colour palette (the
            // palette file marks its background entry transparent).
            QCOMPARE(written.pixel(0, 0) & 0xFFFFFFu, QColor(10, 120, 200).rgb() & 0xFFFFFFu);
        }
    }
};

QTEST_MAIN(BatchConvertWindowTest)
#include "BatchConvertWindowTest.moc"
