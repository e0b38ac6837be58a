// Scripts in the editor's window: the script catalogue names the window's
// own commands with their menu texts and keys, and a script run in the
// window paints, runs commands and saves through the window's documents
// and actions, answering every box itself (no modal window appears).
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "batch/ScriptRunner.h"
#include "image/Palette.h"
#include "view/PainterState.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;

class ScriptWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    QTemporaryDir files_;
    MainWindow* window_ = nullptr;

    QString writeScript(const QString& name, const QString& text) {
        const QString path = files_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(text.toUtf8());
        return path;
    }

    // Runs a script at full speed; its exit status, or -1 when it never ended.
    int run(const QString& path) {
        int status = -1;
        bool modalSeen = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] { modalSeen = modalSeen || QApplication::activeModalWidget(); });
        watch.start(5);
        window_->runScript(path.toStdString(), 0, [&](int s) { status = s; });
        if (!QTest::qWaitFor([&] { return status != -1; }, 20000)) return -1;
        if (modalSeen) return -2;
        return status;
    }

    CAnimDoc* activeDocument() {
        auto* active = qobject_cast<DocumentWindow*>(window_->mdiArea()->activeSubWindow());
        return active ? &active->document() : nullptr;
    }

    void closeDocuments() {
        for (QMdiSubWindow* w : window_->mdiArea()->subWindowList()) {
            if (auto* dw = qobject_cast<DocumentWindow*>(w)) dw->document().setModified(false);
            w->close();
        }
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid() && files_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
        window_ = startPixmara({"pixmara"}, [] {});
        window_->resize(900, 700);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void cleanupTestCase() {
        closeDocuments();
        window_->close();
    }

    void scriptPaintsRunsCommandsAndSavesInTheWindow() {
        const QString out = files_.filePath("painted.png");
        const QString path = writeScript("paint.txt",
                                         "new image 32 24 true\n"
                                         "tool line\n"
                                         "colour foreground \"#ff0000\"\n"
                                         "drag 2,5 20,5\n"
                                         "command \"Negative\"\n"
                                         "save \"" + out + "\"\n");
        QCOMPARE(run(path), batch::kScriptOk);
        CAnimDoc* doc = activeDocument();
        QVERIFY(doc);
        QCOMPARE(window_->painting().painter().currentId(), ToolId::Line);
        const COXDIB& image = doc->frames[0]->image;
        const uint8_t* onLine = image.Row(5) + 10 * 3;  // blue, green, red
        QCOMPARE(int(onLine[2]), 0);   // red became cyan
        QCOMPARE(int(onLine[1]), 255);
        QCOMPARE(int(onLine[0]), 255);
        const uint8_t* off = image.Row(15) + 10 * 3;  // white became black
        QCOMPARE(int(off[0]) + off[1] + off[2], 0);
        QVERIFY(QFile::exists(out));
        QCOMPARE(QString::fromStdString(doc->path), out);
        closeDocuments();
    }

    void questionsAreAnsweredByTheScriptAndFailuresStopIt() {
        const QString path = writeScript("frames.txt",
                                         "new animation 16 16 256 3\n"
                                         "command \"Remove Frame\"\n"
                                         "answer no\n"
                                         "command \"Remove Frame\"\n"
                                         "command \"Tile\"\n"
                                         "command \"Remove Frame\"\n");
        QCOMPARE(run(path), batch::kScriptFailed);
        CAnimDoc* doc = activeDocument();
        QVERIFY(doc);
        QCOMPARE(doc->frameCount, 2);  // the default Yes once, then No; the last line never ran
        closeDocuments();

        // The window's own boxes are windows again once the script ended.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(run(writeScript("bad.txt", "frobnicate\n")), batch::kScriptBadUsage);
    }
};

QTEST_MAIN(ScriptWindowTest)
#include "ScriptWindowTest.moc"
