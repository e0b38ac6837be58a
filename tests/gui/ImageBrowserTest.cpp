// "Browse Files" through the real main window (offscreen): F1 opens it on
// the stored folder, the grid fills with thumbnails, a click shows the
// size, 30 columns become 25, Delete and Undo work through their
// questions, Cancel stores nothing, and a double click opens the file as a
// document under its own name.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "batch/ui/BrowserGridWidget.h"
#include "batch/ui/ImageBrowserWindow.h"
#include "settings/SettingsStore.h"
#include "support/WindowDriver.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::child;
using pixmara::test::retype;
using pixmara::test::whenShown;

namespace {

// The browser window is recognised by its object name.
bool isBrowser(QWidget* w) { return w->objectName() == "ImageBrowserWindow"; }

void writePicture(const QString& path, int width, int height, QColor colour) {
    // QImage::save picks the format from the file suffix, so these become real .bmp and .PNG
    // files.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    QVERIFY(image.save(path));
}

QPoint cellCentre(ImageBrowserWindow* browser, int entry) {
    // Grid cells are numbered from the first shown entry, so the entry index minus firstShown
    // gives the cell; the result is that cell's centre in grid coordinates.
    const CellRect c = browser->browser().grid().cell(entry - browser->browser().firstShown());
    return QPoint(c.x + c.width / 2, c.y + c.height / 2);
}

// Answers the next question box with `button`, remembering its text.
void answerNextQuestion(QMessageBox::StandardButton button, QString* text = nullptr) {
    // Must be called before the click that raises the box, because the box is modal and the click
    // does not return until it is answered.
    whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }, [button, text](QWidget* w) {
        auto* box = static_cast<QMessageBox*>(w);
        if (text) *text = box->text();
        box->button(button)->click();
    });
}

}  // namespace

class ImageBrowserTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    QTemporaryDir files_;
    MainWindow* window_ = nullptr;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
        // Three pictures of distinct sizes and a text file; the test expects the text file not to
        // be listed.
        writePicture(files_.filePath("a.bmp"), 20, 10, Qt::red);
        writePicture(files_.filePath("B.bmp"), 40, 30, Qt::blue);
        writePicture(files_.filePath("Photo.PNG"), 64, 48, Qt::green);
        QFile text(files_.filePath("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
    }
    void init() {
        window_ = startPixmara({"pixmara"}, [] {});
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        // Reset in every init, so each test opens on the files folder with a 5 by 3 grid, whatever
        // an earlier test stored.
        programSettings().putString("Browse", "Path", files_.path().toStdString());
        programSettings().putInt("Browse", "Columns", 5);
        programSettings().putInt("Browse", "Rows", 3);
    }
    void cleanup() {
        for (const auto& d : window_->documents()) d->setModified(false);
        QVERIFY(window_->close());
        window_ = nullptr;
    }

    void f1ShowsTheFolderAndADoubleClickOpensTheFile() {
        QAction* browse = window_->commands().find(32751);
        QVERIFY(browse);
        QCOMPARE(browse->text(), QString("Browse..."));
        QCOMPARE(browse->shortcut(), QKeySequence(Qt::Key_F1));
        QStringList names;
        QString status, columnsShown, path;
        int columnsLaidOut = 0;
        bool thumbnails = false;
        whenShown(isBrowser, [&](QWidget* w) {
            auto* browser = dynamic_cast<ImageBrowserWindow*>(w);
            QVERIFY(browser);
            QCOMPARE(browser->windowTitle(), QString("Browse Files"));
            path = child<QLineEdit>(w, "path1190")->text();
            for (const auto& e : browser->browser().entries()) names << QString::fromStdString(e.name);
            // Polls until the screen is complete before reading a thumbnail.
            QTRY_VERIFY(browser->screenComplete());
            thumbnails = !browser->grid().thumbnail("B.bmp")->image.isNull();
            QTest::mouseClick(&browser->grid(), Qt::LeftButton, {}, cellCentre(browser, 0));
            status = child<QLabel>(w, "status1194")->text();
            // 30 is above what the browser accepts: both the field and the grid layout end up at
            // 25.
            retype(child<QLineEdit>(w, "columns1196"), "30");
            columnsShown = child<QLineEdit>(w, "columns1196")->text();
            columnsLaidOut = browser->browser().grid().columns();
            // Entry 2 is a.bmp in the sorted list, and its double click opens it as the only
            // document.
            QTest::mouseDClick(&browser->grid(), Qt::LeftButton, {}, cellCentre(browser, 2));
        });
        QTest::keyClick(window_, Qt::Key_F1);
        QCOMPARE(path, files_.path());
        // Sorting puts uppercase before lowercase ("B" < "P" < "a"), and notes.txt is left out.
        QCOMPARE(names, (QStringList{"B.bmp", "Photo.PNG", "a.bmp"}));
        QVERIFY(thumbnails);
        QCOMPARE(status, QString("B.bmp    Size: 40x30"));
        QCOMPARE(columnsShown, QString("25"));
        QCOMPARE(columnsLaidOut, 25);
        QCOMPARE(int(window_->documents().size()), 1);
        QCOMPARE(QString::fromStdString(window_->documents().front()->path), files_.filePath("a.bmp"));
        QCOMPARE(window_->documents().front()->frames.front()->width, 20);
        // Open wrote the browser's settings.
        QCOMPARE(programSettings().getInt("Browse", "Columns", 0), 25);
        QCOMPARE(QString::fromStdString(programSettings().getString("Browse", "Path", "")), files_.path());
    }

    void deleteAndUndoGoThroughTheirQuestionsAndCancelStoresNothing() {
        QString asked, askedUndo;
        bool goneAfterDelete = false, backAfterUndo = false;
        int listedAfterDelete = 0;
        whenShown(isBrowser, [&](QWidget* w) {
            auto* browser = dynamic_cast<ImageBrowserWindow*>(w);
            QTest::mouseClick(&browser->grid(), Qt::LeftButton, {}, cellCentre(browser, 2));  // a.bmp
            answerNextQuestion(QMessageBox::Yes, &asked);
            child<QPushButton>(w, "delete1063")->click();
            // Delete moves the file aside as _backup_.bak, and Undo brings it back and removes the
            // backup; each step asks its question first.
            goneAfterDelete = !QFile::exists(files_.filePath("a.bmp")) && QFile::exists(files_.filePath("_backup_.bak"));
            listedAfterDelete = browser->browser().entryCount();
            answerNextQuestion(QMessageBox::Yes, &askedUndo);
            child<QPushButton>(w, "undo1179")->click();
            backAfterUndo = QFile::exists(files_.filePath("a.bmp")) && !QFile::exists(files_.filePath("_backup_.bak"));
            // Rows is typed as 7 before Cancel, and the stored value must stay at the 3 written by
            // init.
            retype(child<QLineEdit>(w, "rows1197"), "7");
            child<QPushButton>(w, "cancel2")->click();
        });
        window_->commands().find(32751)->trigger();
        QCOMPARE(asked, QString("Are you sure you want to delete file a.bmp?"));
        QVERIFY(goneAfterDelete);
        QCOMPARE(listedAfterDelete, 2);
        QCOMPARE(askedUndo, QString("Are you sure you want to undo the deletion?"));
        QVERIFY(backAfterUndo);
        QCOMPARE(programSettings().getInt("Browse", "Rows", 0), 3);
        QVERIFY(window_->documents().empty());
    }
};

QTEST_MAIN(ImageBrowserTest)
#include "ImageBrowserTest.moc"
