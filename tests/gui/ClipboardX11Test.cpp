// The clipboard under a real X server: what Pixmara copies is read by
// another program (xclip) as exact PNG pixels, and a PNG that xclip offers
// is pasted as a new picture with the same pixels.
//
// Run as a plain test, the program starts itself again under xvfb-run with
// the xcb platform; without xvfb-run or xclip its tests are skipped.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "support/Pictures.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;

namespace {

constexpr const char* kUnderXvfb = "PIXMARA_UNDER_XVFB";

bool toolsPresent() {
    return !QStandardPaths::findExecutable("xvfb-run").isEmpty() && !QStandardPaths::findExecutable("xclip").isEmpty();
}

QColor patternColour(int x, int y) { return QColor((x * 29 + y) % 256, (y * 31) % 256, (x * y) % 256); }

QColor imageColour(const COXDIB& image, int x, int y) {
    const uint8_t* p = image.Row(y) + 3 * x;
    return QColor(p[2], p[1], p[0]);
}

}  // namespace

class ClipboardX11Test : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    MainWindow* window_ = nullptr;

private slots:
    void initTestCase() {
        if (!qEnvironmentVariableIsSet(kUnderXvfb)) QSKIP("xvfb-run or xclip is not installed");
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }
    void init() { window_ = startPixmara({"pixmara"}, [] {}); }
    void cleanup() {
        for (const auto& d : window_->documents()) d->setModified(false);
        QVERIFY(window_->close());
        window_ = nullptr;
    }

    void xclipReadsWhatPixmaraCopied() {
        auto picture = test::whitePicture(45, 23);
        COXDIB& image = picture->frames[0]->image;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 45; ++x) {
                const QColor c = patternColour(x, y);
                uint8_t* p = image.Row(y) + 3 * x;
                p[0] = uint8_t(c.blue()), p[1] = uint8_t(c.green()), p[2] = uint8_t(c.red());
            }
        DocumentWindow* docWindow = window_->addDocument(std::move(picture));
        window_->activateWindow();
        QTRY_COMPARE(window_->painting().activeView(), docWindow->viewFrame()->view());
        window_->commands().find(33621)->trigger();

        // The event loop keeps running while xclip asks, so Qt can answer.
        QProcess xclip;
        xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
        QVERIFY(xclip.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xclip.state() == QProcess::NotRunning, 20000);
        QCOMPARE(xclip.exitCode(), 0);
        const QImage read = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
        QVERIFY(!read.isNull());
        QCOMPARE(read.size(), QSize(45, 23));
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 45; ++x) QCOMPARE(read.pixelColor(x, y), patternColour(x, y));
    }

    void copyTakesTheClipboardFromAProgramThatTookItLater() {
        // Another program takes the clipboard after the last input Pixmara
        // saw; a Copy run from a menu command (no input event of its own)
        // must still take it over.
        DocumentWindow* docWindow = window_->addDocument(test::whitePicture(12, 7));
        window_->activateWindow();
        QTRY_COMPARE(window_->painting().activeView(), docWindow->viewFrame()->view());
        QProcess holder;
        holder.start("xclip", {"-quiet", "-selection", "clipboard", "-i"});
        QVERIFY(holder.waitForStarted());
        holder.write("held by another program");
        holder.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->mimeData() &&
                                     QGuiApplication::clipboard()->text() == "held by another program",
                                 20000);
        window_->commands().find(33621)->trigger();

        QProcess xclip;
        xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
        QVERIFY(xclip.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xclip.state() == QProcess::NotRunning, 20000);
        holder.kill();
        holder.waitForFinished();
        QCOMPARE(xclip.exitCode(), 0);
        const QImage read = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
        QCOMPARE(read.size(), QSize(12, 7));
    }

    void pixmaraPastesWhatXclipOffers() {
        QTemporaryDir dir;
        QImage offered(33, 17, QImage::Format_RGB888);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 33; ++x) offered.setPixelColor(x, y, patternColour(x, y));
        const QString file = dir.filePath("offered.png");
        QVERIFY(offered.save(file, "PNG"));

        // Pixmara may still own the clipboard from an earlier copy.
        QGuiApplication::clipboard()->clear();
        QTRY_VERIFY(!QGuiApplication::clipboard()->mimeData() ||
                    !QGuiApplication::clipboard()->mimeData()->hasFormat("image/png"));
        // -quiet keeps xclip in the foreground, serving until it is stopped.
        QProcess xclip;
        xclip.start("xclip", {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i", file});
        QVERIFY(xclip.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->mimeData() &&
                                     QGuiApplication::clipboard()->mimeData()->hasFormat("image/png"),
                                 20000);
        const size_t before = window_->documents().size();
        window_->commands().find(33622)->trigger();
        xclip.kill();
        xclip.waitForFinished();
        QCOMPARE(window_->documents().size(), before + 1);
        const AnimFrame& pasted = *window_->documents().back()->frames[0];
        QCOMPARE(pasted.image.GetBitCount(), 24);
        QCOMPARE(pasted.width, 33);
        QCOMPARE(pasted.height, 17);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 33; ++x) QCOMPARE(imageColour(pasted.image, x, y), patternColour(x, y));
    }
};

int main(int argc, char** argv) {
    // Start again under a fresh X server when one can be had.
    if (!qEnvironmentVariableIsSet(kUnderXvfb) && toolsPresent()) {
        std::vector<char*> args;
        std::string self = argv[0];
        std::vector<std::string> words = {"xvfb-run", "-a", "env", std::string(kUnderXvfb) + "=1",
                                          "QT_QPA_PLATFORM=xcb", self};
        for (int i = 1; i < argc; ++i) words.push_back(argv[i]);
        for (std::string& w : words) args.push_back(w.data());
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        // exec failed: fall through and skip.
    }
    QApplication app(argc, argv);
    ClipboardX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "ClipboardX11Test.moc"
