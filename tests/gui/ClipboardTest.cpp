// The clipboard commands through the real main window (offscreen): Copy
// puts exact PNG and BMP pictures on QClipboard, Paste makes a new true-colour
// document of any picture offered, Paste Into covers the top-left of the
// current picture with one undo step, and palette pictures are refused.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "support/Pictures.h"
#include "support/WindowDriver.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::whenShown;

namespace {

// Each pixel gets its own colour from its coordinates, so a copy that shifts, flips or swaps
// channels fails the comparisons; for example (10, 3) gives red 70, green 39, blue 13.
QColor patternColour(int x, int y) { return QColor(x * 7 % 256, y * 13 % 256, (x + y) % 256); }

// Sets every pixel of a true-colour frame to patternColour.
void paintPattern(COXDIB& image) {
    // Assumes a 24-bit frame: each pixel is 3 bytes in blue, green, red order, so the pattern's
    // red goes to p[2].
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const QColor c = patternColour(x, y);
            uint8_t* p = image.Row(y) + 3 * x;
            p[0] = uint8_t(c.blue()), p[1] = uint8_t(c.green()), p[2] = uint8_t(c.red());
        }
}

// Reads one pixel of a 24-bit frame back as a QColor, undoing the blue, green, red byte order that
// paintPattern writes.
QColor imageColour(const COXDIB& image, int x, int y) {
    const uint8_t* p = image.Row(y) + 3 * x;
    return QColor(p[2], p[1], p[0]);
}

// Builds the same pattern as a QImage in the given format, ready to be offered on the clipboard.
QImage patternImage(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixelColor(x, y, patternColour(x, y));
    return image;
}

// Collects the item texts of each visible top-level menu whose title matches exactly, ampersand
// included; a hidden or absent menu gives an empty list.
QStringList menuTexts(QMenuBar* bar, const QString& title) {
    QStringList texts;
    for (QAction* menu : bar->actions())
        if (menu->text() == title && menu->isVisible())
            for (QAction* item : menu->menu()->actions()) texts << item->text();
    return texts;
}

}  // namespace

class ClipboardTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    // Started afresh by init and closed by cleanup for every test, so no document carries over
    // between tests.
    MainWindow* window_ = nullptr;
    // Set by open; doc(), frame() and view() are meaningful only after open has run in the same
    // test.
    DocumentWindow* docWindow_ = nullptr;

    CAnimDoc& doc() { return docWindow_->document(); }
    // The tests read and write only the first frame.
    AnimFrame& frame() { return *doc().frames[0]; }
    CBitmapEditView* view() { return docWindow_->viewFrame()->view(); }
    // Keys sent to the view and commands triggered afterwards expect this document to be the
    // active one.
    void open(std::unique_ptr<CAnimDoc> doc) {
        docWindow_ = window_->addDocument(std::move(doc));
        window_->activateWindow();
        // Activation and focus arrive through the event loop, so each is waited for before the
        // test goes on.
        QVERIFY(QTest::qWaitForWindowActive(window_));
        view()->setFocus();
        // Polls until the painting host reports this view as active.
        QTRY_COMPARE(window_->painting().activeView(), view());
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // PIXMARA_CONFIG_DIR is set before any window starts, so every test in the run reads the
        // same empty temporary directory.
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }
    void init() {
        // Clearing first means a picture left by an earlier test cannot satisfy a later paste.
        QGuiApplication::clipboard()->clear();
        window_ = startPixmara({"pixmara"}, [] {});
    }
    void cleanup() {
        // Marking every document unmodified lets close() succeed without a save question; QVERIFY
        // fails the test if the window still refuses to close.
        for (const auto& d : window_->documents()) d->setModified(false);
        QVERIFY(window_->close());
        window_ = nullptr;
    }

    void commandsSitInTheMenusToolbarAndKeys() {
        // Paste as a new image is checked before any document is open, so it must be offered with
        // no picture; the other commands are checked only after open.
        QVERIFY(menuTexts(window_->menuBar(), "&Edit").contains("&Paste Image From Clipboard"));
        open(test::whitePicture(8, 8));
        const QStringList edit = menuTexts(window_->menuBar(), "&Edit");
        QVERIFY(edit.contains("&Copy Image To Clipboard"));
        QVERIFY(edit.contains("&Paste Image From Clipboard As New Image"));
        QVERIFY(edit.contains("Paste Clipboard Image Into Current Image"));
        QCOMPARE(window_->commands().find(33621)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(window_->commands().find(33622)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(window_->commands().find(33652)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
        // The buttons may sit on any toolbar, so their presence is OR-ed over every QToolBar child
        // of the main window.
        bool copyButton = false, pasteButton = false;
        for (QToolBar* bar : window_->findChildren<QToolBar*>()) {
            copyButton |= bar->actions().contains(window_->commands().find(33621));
            pasteButton |= bar->actions().contains(window_->commands().find(33622));
        }
        QVERIFY(copyButton);
        QVERIFY(pasteButton);
    }

    void copyPutsTheExactPictureOnTheClipboard() {
        auto picture = test::whitePicture(37, 21);
        paintPattern(picture->frames[0]->image);
        open(std::move(picture));
        // The key goes to the view, so this checks that Ctrl+C reaches the copy command, not only
        // that the command works.
        QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        // Both formats must decode to the same pixels; an odd width such as 37 gives 24-bit rows
        // of 111 bytes, not a multiple of 4, so row padding mistakes would show up.
        for (const char* type : {"image/png", "image/bmp"}) {
            const QImage copied = QImage::fromData(data->data(type));
            QVERIFY2(!copied.isNull(), type);
            QCOMPARE(copied.size(), QSize(37, 21));
            for (int y = 0; y < 21; ++y)
                for (int x = 0; x < 37; ++x) QCOMPARE(copied.pixelColor(x, y), patternColour(x, y));
        }
        // The copy must have finished within the key click, leaving no copy flagged as pending in
        // the painter engine.
        QVERIFY(!window_->painting().painter().engine.clipboardCopyPending);
    }

    void copyWhileTheAlphaChannelIsEditedGivesItsGreyPicture() {
        open(test::whitePicture(16, 8));
        frame().alpha = std::make_unique<COXDIB>();
        QVERIFY(frame().alpha->Create(8, 16, 8));
        // The palette is a grey ramp: entry i has equal red, green and blue of i.
        for (int i = 0; i < 256; ++i) frame().alpha->SetPaletteEntry(i, uint32_t(i * 0x010101));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) frame().alpha->Row(y)[x] = uint8_t(x * 16 + y);
        // With editingAlpha set, Copy must take the alpha plane; each pixel holds x * 16 + y, so
        // (3, 2) holds 50 and the copied pixel must be grey 50, whereas the white colour image
        // would give white.
        frame().hasAlpha = frame().editingAlpha = true;
        window_->commands().find(33621)->trigger();
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(16, 8));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) QCOMPARE(copied.pixelColor(x, y), QColor(x * 16 + y, x * 16 + y, x * 16 + y));
    }

    void pasteMakesANewTrueColourDocument() {
        // An ARGB32 picture must still become a depth 24 document.
        QGuiApplication::clipboard()->setImage(patternImage(30, 12, QImage::Format_ARGB32));
        const size_t before = window_->documents().size();
        window_->commands().find(33622)->trigger();  // works with no document open
        QCOMPARE(window_->documents().size(), before + 1);
        // The new document is expected to be the last one in documents().
        const AnimFrame& pasted = *window_->documents().back()->frames[0];
        QCOMPARE(int(pasted.depth), 24);
        QCOMPARE(pasted.image.GetBitCount(), 24);
        QCOMPARE(pasted.width, 30);
        QCOMPARE(pasted.height, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 30; ++x) QCOMPARE(imageColour(pasted.image, x, y), patternColour(x, y));
    }

    void pasteWithNothingOnTheClipboardSaysSo() {
        // Only text is offered, so there is no image to paste.
        QGuiApplication::clipboard()->setText("not a picture");
        const size_t before = window_->documents().size();
        QString caption, text;
        // The handler is armed before the trigger because the message box is modal: it records
        // caption and text, then accepts the box so that trigger() can return.
        whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                  [&](QWidget* w) {
                      caption = w->windowTitle();
                      text = static_cast<QMessageBox*>(w)->text();
                      static_cast<QMessageBox*>(w)->accept();
                  });
        window_->commands().find(33622)->trigger();
        QCOMPARE(caption, QString("Cannot Make Image"));
        QCOMPARE(text, QString("There is no image to paste from the clipboard."));
        // A failed paste must not create a document.
        QCOMPARE(window_->documents().size(), before);
    }

    void pasteIntoCoversTheTopLeftWithOneUndoStep() {
        open(test::whitePicture(40, 40));
        // The 100 x 50 picture is larger than the 40 x 40 image on both axes, so only its top-left
        // 40 x 40 pixels are compared.
        QGuiApplication::clipboard()->setImage(patternImage(100, 50, QImage::Format_RGB32));
        QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) QCOMPARE(imageColour(frame().image, x, y), patternColour(x, y));
        QVERIFY(doc().isModified());
        // One Undo must bring back the whole white picture, which shows the paste was recorded as
        // a single step.
        window_->commands().find(57643)->trigger();  // Undo
        QCOMPARE(test::paintedPixels(frame().image), 0);

        // A smaller picture leaves the rest of the image as it was.
        QGuiApplication::clipboard()->setImage(patternImage(10, 5, QImage::Format_RGB32));
        // A 10 x 5 picture covers x 0 to 9 and y 0 to 4.
        window_->commands().find(33652)->trigger();
        // (9, 4) is the last pasted pixel, while (10, 4) and (9, 5) lie just outside it and must
        // stay white.
        QCOMPARE(imageColour(frame().image, 9, 4), patternColour(9, 4));
        QVERIFY(test::isWhite(frame().image, 10, 4));
        QVERIFY(test::isWhite(frame().image, 9, 5));
    }

    void pasteIntoAPalettePictureIsRefused() {
        // The third argument gives an 8-bit picture.
        open(test::whitePicture(8, 8, 8));
        QGuiApplication::clipboard()->setImage(patternImage(4, 4, QImage::Format_RGB32));
        QString caption, text;
        whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                  [&](QWidget* w) {
                      caption = w->windowTitle();
                      text = static_cast<QMessageBox*>(w)->text();
                      static_cast<QMessageBox*>(w)->accept();
                  });
        window_->commands().find(33652)->trigger();
        QCOMPARE(caption, QString("Cannot Paste Into Image"));
        QCOMPARE(text, QString("Cannot paste into non True Colour image. Please convert to True Colour first."));
        // No painted pixel and nothing to undo, so the refusal comes before any change is made or
        // recorded.
        QCOMPARE(test::paintedPixels(frame().image), 0);
        QVERIFY(!doc().undo.canUndo());
    }
};

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
