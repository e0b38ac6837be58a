// The animation editor, the onion skin and the composer's window through
// the real main window (offscreen): the strip's labels, clicks and Swap,
// the rate edit, hiding while playing; ghosts on screen that never reach
// the saved file.
#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <iterator>

#include "anim/ui/AnimationEditorWindow.h"
#include "anim/ui/OnionSkinController.h"
#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "formats/SaveDocument.h"
#include "platform/Progress.h"
#include "settings/SettingsStore.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;

namespace {

void put(COXDIB& image, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = image.Row(y) + 3 * x;
    p[0] = b, p[1] = g, p[2] = r;
}

// n white true-colour frames of w x h; frame i has a black pixel at (i, 0).
std::unique_ptr<CAnimDoc> animation(int n, int w, int h) {
    auto doc = std::make_unique<CAnimDoc>();
    doc->CreateFrames(n);
    for (int i = 0; i < n; ++i) {
        AnimFrame& f = *doc->frames[size_t(i)];
        f.image.Create(24, w, h);
        f.depth = 24, f.width = w, f.height = h;
        f.name = "frame" + std::to_string(i) + ".bmp";
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) put(f.image, x, y, 255, 255, 255);
        if (i < w) put(f.image, i, 0, 0, 0, 0);
    }
    doc->frameCount = n;
    doc->background = 0;
    doc->trueColourTable[0] = 0xFFFFFF;  // white is the background colour
    doc->path = "/tmp/walk.pmx";
    return doc;
}

QString labelText(AnimationEditorWindow& editor, int id) {
    auto* label = editor.findChild<QLabel*>(QStringLiteral("label%1").arg(id));
    return label ? label->text() : QStringLiteral("(none)");
}

std::string fileBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class AnimationEditorTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    MainWindow* window_ = nullptr;

    CBitmapEditView* open(std::unique_ptr<CAnimDoc> doc) {
        DocumentWindow* dw = window_->addDocument(std::move(doc));
        CBitmapEditView* view = dw->viewFrame()->view();
        window_->activateWindow();
        view->activate();
        return view;
    }

    // The colour the view shows for an image pixel.
    QRgb onScreen(CBitmapEditView* view, int x, int y) {
        const PixelRect r = view->viewport().imageToWindowRect({x, y, x + 1, y + 1});
        const QImage shot = view->grab().toImage();
        return shot.pixel(r.left + r.width() / 2, r.top + r.height() / 2) & 0xFFFFFF;
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }
    void init() { window_ = startPixmara({"pixmara"}, [] {}); }
    void cleanup() {
        for (const auto& d : window_->documents()) d->setModified(false);
        QVERIFY(window_->close());
        window_ = nullptr;
    }

    void stripShowsClicksAndSwaps() {
        auto made = animation(20, 24, 16);
        made->currentFrame = 9;
        CBitmapEditView* view = open(std::move(made));
        CAnimDoc& doc = view->document();
        QTRY_COMPARE(window_->painting().activeView(), view);
        window_->commands().find(32886)->trigger();
        AnimationEditorWindow& editor = window_->animationEditor();
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.windowTitle(), QString("Animation Editor"));
        QCOMPARE(labelText(editor, 1744), QString("#7"));
        QCOMPARE(labelText(editor, 1799), QString("#14"));

        // Advancing to frame 15 scrolls the strip to 8..15.
        window_->commands().find(32880)->trigger();  // Advance
        for (int i = 0; i < 4; ++i) window_->commands().find(32880)->trigger();
        QCOMPARE(doc.currentFrame, 14);
        QCOMPARE(labelText(editor, 1744), QString("#8"));
        QCOMPARE(labelText(editor, 1799), QString("#15"));
        QCOMPARE(editor.findChild<QScrollBar*>("scroll1788")->value(), 7);
        // The bar stops where the last eight of the 20 frames show.
        QCOMPARE(editor.findChild<QScrollBar*>("scroll1788")->maximum(), 12);

        // A click on the third cell shows frame 10 in the view.
        QTest::mouseClick(editor.stripWidget(), Qt::LeftButton, {}, editor.cellCentre(2));
        QCOMPARE(doc.currentFrame, 9);
        QCOMPARE(view->shownFrame(), doc.frames[9].get());

        // Swap, then a click on frame 8 while frame 10 is current exchanges them.
        AnimFrame* wasCurrent = doc.frames[9].get();
        AnimFrame* clicked = doc.frames[7].get();
        editor.findChild<QPushButton*>("swap1180")->click();
        QTest::mouseClick(editor.stripWidget(), Qt::LeftButton, {}, editor.cellCentre(0));
        QCOMPARE(doc.frames[7].get(), wasCurrent);
        QCOMPARE(doc.frames[9].get(), clicked);
        QCOMPARE(doc.currentFrame, 7);
        QCOMPARE(view->shownFrame(), wasCurrent);
        QVERIFY(doc.isModified());

        // "-12" in the rate edit shows 12 and plays at 12 frames per second.
        auto* rate = editor.findChild<QLineEdit*>("rate1205");
        rate->clear();
        QTest::keyClicks(rate, "-12");
        QCOMPARE(rate->text(), QString("12"));
        QCOMPARE(doc.playback.framesPerSecond, 12.0f);

        // Play hides the editor; Stop brings it back.
        window_->commands().find(32883)->trigger();  // Play Loop
        QTRY_VERIFY(!editor.isVisible());
        window_->commands().find(33524)->trigger();  // Stop
        QTRY_VERIFY(editor.isVisible());
    }

    void batchDocumentsGetTheViewerForm() {
        auto batch = animation(3, 8, 8);
        batch->isBatch = true;
        CBitmapEditView* view = open(std::move(batch));
        QTRY_COMPARE(window_->painting().activeView(), view);
        window_->commands().find(33649)->trigger();
        AnimationEditorWindow& editor = window_->animationEditor();
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.windowTitle(), QString("Batch Image Viewer"));
        QVERIFY(editor.viewerForm());
        QVERIFY(!editor.findChild<QLineEdit*>("rate1205")->isVisible());
        QVERIFY(!editor.findChild<QPushButton*>("swap1180")->isVisible());
        QVERIFY(editor.findChild<QPushButton*>("add1055")->isVisible());
    }

    void onionSkinShowsGhostsButNeverSavesThem() {
        auto made = animation(3, 12, 8);
        made->currentFrame = 1;
        CBitmapEditView* view = open(std::move(made));
        CAnimDoc& doc = view->document();
        QTRY_COMPARE(window_->painting().activeView(), view);
        QAction* toggle = window_->commands().find(34960);
        QVERIFY(toggle);
        QVERIFY(!toggle->isChecked());
        // Frame 1 is white at (0, 0) and (2, 0); its neighbours are black there.
        QCOMPARE(onScreen(view, 0, 0), QRgb(0xFFFFFF));
        QCOMPARE(onScreen(view, 1, 0), QRgb(0x000000));

        QTemporaryDir out;
        SettingsStore settings;
        platform::NullProgress quiet;
        SaveDocumentRequest request;
        request.single = true;
        request.frame = 1;
        request.showProgress = false;
        request.batchRunning = true;
        const QString off = out.filePath("off.bmp"), on = out.filePath("on.bmp");
        QVERIFY(saveDocument(doc, off.toStdString(), request, window_->prompter(), quiet, settings));

        toggle->trigger();
        QVERIFY(window_->onionSkin().settings().enabled);
        const QRgb before = onScreen(view, 0, 0), after = onScreen(view, 2, 0);
        QVERIFY2(before != 0xFFFFFF, qPrintable(QString::number(before, 16)));
        QVERIFY2(after != 0xFFFFFF, qPrintable(QString::number(after, 16)));
        // Tinted: the earlier frame reddish, the later bluish.
        QVERIFY(qRed(before) > qBlue(before));
        QVERIFY(qBlue(after) > qRed(after));
        QCOMPARE(onScreen(view, 5, 5), QRgb(0xFFFFFF));  // no neighbour pixel there
        QCOMPARE(onScreen(view, 1, 0), QRgb(0x000000));  // the frame's own pixels stay on top
        // The frame itself is untouched, and so is what is saved.
        const uint8_t* p = doc.frames[1]->image.Row(0);
        QCOMPARE(int(p[0]), 255);
        QVERIFY(saveDocument(doc, on.toStdString(), request, window_->prompter(), quiet, settings));
        QCOMPARE(fileBytes(on), fileBytes(off));

        // Redrawing the same frame reuses the ghosts; a new frame composes them once.
        const int composed = window_->onionSkin().compositions();
        view->grab();
        QCOMPARE(window_->onionSkin().compositions(), composed);
        window_->commands().find(32880)->trigger();  // Advance
        view->grab();
        view->grab();
        QCOMPARE(window_->onionSkin().compositions(), composed + 1);

        toggle->trigger();
        window_->commands().find(32881)->trigger();  // Go Back
        QCOMPARE(onScreen(view, 0, 0), QRgb(0xFFFFFF));
    }
};

QTEST_MAIN(AnimationEditorTest)
#include "AnimationEditorTest.moc"
