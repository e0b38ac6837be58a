// The editor through its real main window (offscreen): painting, fill and
// spray with the mouse, Edit > Clear on an animation, the brush preview
// after playback, undo across Remove Frame / Add Frame and across Merge
// Layers, the tool settings dialogs reached by right-clicking the tool
// buttons, and the tools' refusal messages.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "image/Palette.h"
#include "layers/LayerOperations.h"
#include "support/WindowDriver.h"
#include "view/PainterState.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::child;
using pixmara::test::retype;
using pixmara::test::whenShown;

namespace {

constexpr int kWidth = 40, kHeight = 30;
constexpr uint32_t kWhite = 0xFFFFFF;

// Pixel colour as 0xRRGGBB (buffers hold blue, green, red).
uint32_t colourAt(const COXDIB& image, int x, int y) {
    const uint8_t* p = image.Row(y) + 3 * x;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

void fillImage(COXDIB& image, uint32_t rgb) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            uint8_t* p = image.Row(y) + 3 * x;
            p[0] = uint8_t(rgb), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb >> 16);
        }
}

// A true-colour document of `frames` frames, frame i filled with colours[i].
std::unique_ptr<CAnimDoc> trueColourDocument(std::vector<uint32_t> colours) {
    auto doc = std::make_unique<CAnimDoc>();
    doc->CreateFrames(int(colours.size()));
    for (size_t i = 0; i < colours.size(); ++i) {
        AnimFrame& f = *doc->frames[i];
        f.image.Create(24, kWidth, kHeight);
        f.depth = 24, f.width = kWidth, f.height = kHeight;
        f.name = "frame" + std::to_string(i) + ".bmp";
        fillImage(f.image, colours[i]);
    }
    doc->path = "/tmp/untitled1.bmp";
    doc->playback.rangeLast = doc->frameCount;
    return doc;
}

// The pixels of an image that differ from `background`, as image points.
std::vector<QPoint> pixelsNot(const COXDIB& image, uint32_t background) {
    std::vector<QPoint> out;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (colourAt(image, x, y) != background) out.emplace_back(x, y);
    return out;
}

// A colour-table entry (red in the low byte) as 0xRRGGBB.
uint32_t rgbOf(uint32_t entry) {
    return uint32_t(colourRed(entry)) << 16 | uint32_t(colourGreen(entry)) << 8 | colourBlue(entry);
}

std::vector<uint8_t> bytesOf(const COXDIB& image) {
    return {image.GetBits(), image.GetBits() + image.ImageSize()};
}

// Closes every modal window that shows up while it lives and remembers the
// last one's title: for commands that must not ask anything.
struct ModalGuard {
    QString seen;
    QTimer timer;
    ModalGuard() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen = modal->windowTitle();
                modal->close();
            }
        });
        timer.start(10);
    }
};

}  // namespace

class WindowFixesTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    MainWindow* window_ = nullptr;
    DocumentWindow* docWindow_ = nullptr;
    CBitmapEditView* view_ = nullptr;

    PainterState& painter() { return window_->painting().painter(); }
    CAnimDoc& doc() { return docWindow_->document(); }
    void run(int command) {
        QAction* action = window_->commands().find(command);
        QVERIFY2(action, qPrintable(QString::number(command)));
        action->trigger();
    }
    // The window point of image point (x, y) at the view's present zoom.
    QPoint at(int x, int y) const {
        const Viewport& v = view_->viewport();
        return QPoint(v.originX + int(x * v.zoom), v.originY + int(y * v.zoom));
    }
    // The cursor over the view as the tools read it, and the move event.
    void hover(QPoint p) {
        QCursor::setPos(view_->mapToGlobal(p));
        QTest::mouseMove(view_, p);
    }
    void click(Qt::MouseButton button, QPoint p) {
        hover(p);
        QTest::mousePress(view_, button, {}, p);
        QTest::mouseRelease(view_, button, {}, p);
    }
    void drag(QPoint from, QPoint to) {
        hover(from);
        QTest::mousePress(view_, Qt::LeftButton, {}, from);
        hover(to);
        QTest::mouseRelease(view_, Qt::LeftButton, {}, to);
    }
    // Opens a document, gives its view the focus and lets the first moves
    // pass (the click that activates a view does not paint).
    void open(std::unique_ptr<CAnimDoc> doc) {
        docWindow_ = window_->addDocument(std::move(doc));
        view_ = docWindow_->viewFrame()->view();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        view_->setFocus();
        QTRY_VERIFY(view_->hasFocus());
        QTRY_COMPARE(window_->painting().activeView(), view_);
        hover(at(1, 1));
        hover(at(2, 1));
        hover(at(1, 1));
    }
    // Right-clicks a button of the Tools bar as the user does.
    void rightClickToolButton(int id) {
        auto* button = window_->findChild<QToolButton*>(QString("button%1").arg(id));
        QVERIFY2(button, qPrintable(QString::number(id)));
        QContextMenuEvent event(QContextMenuEvent::Mouse, button->rect().center(),
                                button->mapToGlobal(button->rect().center()));
        QApplication::sendEvent(button, &event);
    }
    // The next message box: its caption and text, closed with OK.
    void readNextMessage(QString* caption, QString* text) {
        whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                  [caption, text](QWidget* w) {
                      auto* box = static_cast<QMessageBox*>(w);
                      *caption = box->windowTitle();
                      *text = box->text();
                      box->button(QMessageBox::Ok)->click();
                  });
    }
    // The foreground colour the tools paint with on true-colour frames.
    uint32_t foreground() { return rgbOf(doc().trueColourTable[doc().foreground]); }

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
        docWindow_ = nullptr;
        view_ = nullptr;
    }

    void paintFillAndSprayWithTheMouse() {
        auto picture = trueColourDocument({kWhite});
        // A black column at x = 20 splits the picture for the fill.
        for (int y = 0; y < kHeight; ++y) picture->frames[0]->image.Row(y)[3 * 20 + 1] = 0;
        open(std::move(picture));
        COXDIB& image = doc().frames[0]->image;
        const auto start = bytesOf(image);
        const uint32_t fg = foreground();
        QVERIFY(fg != kWhite);

        // Paint: a stroke from (3, 5) to (12, 5) in the foreground colour.
        run(32775);
        drag(at(3, 5), at(12, 5));
        painter().previewOff();
        for (int x = 3; x <= 12; ++x) QCOMPARE(colourAt(image, x, 5), fg);
        run(57643);  // Undo
        QVERIFY(bytesOf(image) == start);

        // Fill: the left part takes the foreground colour, the column and
        // the right part stay.
        run(32777);
        QVERIFY(window_->commands().find(32777)->isChecked());
        click(Qt::LeftButton, at(5, 20));
        QCOMPARE(colourAt(image, 0, 0), fg);
        QCOMPARE(colourAt(image, 19, 29), fg);
        QVERIFY(colourAt(image, 20, 10) != fg);
        QCOMPARE(colourAt(image, 21, 10), kWhite);
        run(57643);
        QVERIFY(bytesOf(image) == start);

        // Spray: every dot within the spray radius of the point.
        painter().settings.spraySize = 4;
        painter().settings.sprayDensity = 30;
        run(32788);
        drag(at(29, 15), at(30, 15));  // the spray works while the button is held
        const auto dots = pixelsNot(image, kWhite);
        int sprayed = 0;
        for (const QPoint& p : dots) {
            if (p.x() == 20) continue;  // the column
            ++sprayed;
            QVERIFY2((p.x() - 30) * (p.x() - 30) + (p.y() - 15) * (p.y() - 15) <= 16,
                     qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
        }
        QVERIFY(sprayed > 0);
    }

    // Edit > Clear clears the current frame alone, with no range dialog,
    // and can be undone; Backspace (the tool-bar Clear Image) asks.
    void editClearOnATwoFrameDocument() {
        open(trueColourDocument({kWhite, 0x00FF00}));
        doc().trueColourTable[doc().background] = makeColour(0, 0, 255);  // blue, 0x0000FF below
        const auto second = bytesOf(doc().frames[1]->image);

        {
            ModalGuard guard;
            run(57632);
            QTest::qWait(100);
            QVERIFY2(guard.seen.isEmpty(), qPrintable(guard.seen));
        }
        QVERIFY(pixelsNot(doc().frames[0]->image, 0x0000FF).empty());
        QVERIFY(bytesOf(doc().frames[1]->image) == second);
        run(57643);  // one undo step for the single frame
        QVERIFY(pixelsNot(doc().frames[0]->image, kWhite).empty());

        // The menu shows Backspace, but the key is the tool-bar command.
        QCOMPARE(window_->commands().find(57632)->text(), QString("Clear\tBackspace"));
        QString title, confirmation;
        whenShown([](QWidget* w) { return w->objectName() == "FrameRangeWindow"; },
                  [&](QWidget* w) {
                      title = w->windowTitle();
                      whenShown([](QWidget* box) { return qobject_cast<QMessageBox*>(box) != nullptr; },
                                [&](QWidget* box) {
                                    confirmation = box->windowTitle();
                                    static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
                                });
                      child<QRadioButton>(w, "radio1050")->click();  // all frames
                      QTest::mouseClick(child<QPushButton>(w, "button1"), Qt::LeftButton);
                  });
        QTest::keyClick(view_, Qt::Key_Backspace);
        QTRY_COMPARE(title, QString("Clear"));
        QTRY_COMPARE(confirmation, QString("Confirmation Required"));
        QTRY_VERIFY(pixelsNot(doc().frames[1]->image, 0x0000FF).empty());
        QVERIFY(pixelsNot(doc().frames[0]->image, 0x0000FF).empty());
    }

    void brushPreviewComesBackAfterPlayThenStop() {
        open(trueColourDocument({kWhite, kWhite}));
        run(32775);
        doc().playback.framesPerSecond = 50.0f;
        const BrushSet& brushes = painter().brush.trueColourSet;
        hover(at(10, 10));
        QVERIFY(brushes.preview.drawn);

        run(32883);  // Play Loop
        QTRY_VERIFY(doc().playback.stepping);
        run(33524);  // Stop Animation
        QVERIFY(!doc().playback.playing);
        painter().previewOff();
        QVERIFY(!brushes.preview.drawn);
        hover(at(12, 10));
        hover(at(13, 11));
        QVERIFY(brushes.preview.drawn);
        QCOMPARE(colourAt(doc().frames[0]->image, 13, 11), foreground());
    }

    // Remove frame 3 of 3, Add Frame, Undo: the stroke on the removed frame
    // never comes back on the new one.
    void undoAfterRemoveAndAddFrame() {
        open(trueColourDocument({0x101010, 0x202020, kWhite}));
        doc().currentFrame = 2;
        view_->showFrame(2);
        QTRY_COMPARE(painter().frame, doc().frames[2].get());
        run(32775);
        drag(at(3, 5), at(12, 5));
        painter().previewOff();
        QVERIFY(!pixelsNot(doc().frames[2]->image, kWhite).empty());

        whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                  [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
        run(33515);  // Remove Frame
        QTRY_COMPARE(doc().frameCount, 2);
        run(32757);  // Add Frame: a copy of frame 2
        QCOMPARE(doc().frameCount, 3);
        const auto added = bytesOf(doc().frames[2]->image);
        run(57643);  // Undo
        QVERIFY(bytesOf(doc().frames[2]->image) == added);
        QVERIFY(pixelsNot(doc().frames[2]->image, 0x202020).empty());
    }

    // Paint on a layer, Image > Merge Layers, Undo: the stroke's step went
    // with the layer into the picture, so Undo takes the stroke back.
    void undoAfterMergeLayersFromTheImageMenu() {
        auto picture = trueColourDocument({kWhite});
        AnimFrame& frame = *picture->frames[0];
        QVERIFY(addLayer(*picture, frame, LayerServices{}));
        QVERIFY(addLayer(*picture, frame, LayerServices{}));
        // Layer 1 is all holes: the colour of its transparent index.
        fillImage(frame.layers[1].image, rgbOf(picture->trueColourTable[size_t(frame.layers[1].transparentIndex)]));
        QCOMPARE(frame.currentLayer, 0);
        picture->setModified(false);
        open(std::move(picture));
        run(32775);
        drag(at(3, 5), at(12, 5));
        painter().previewOff();
        QCOMPARE(colourAt(doc().frames[0]->layers[0].image, 8, 5), foreground());

        whenShown([](QWidget* w) { return w->objectName() == "MergeLayersWindow"; },
                  [](QWidget* w) {
                      for (auto* b : w->findChildren<QPushButton*>())
                          if (b->text() == "Yes") b->click();
                  });
        run(33661);
        AnimFrame& merged = *doc().frames[0];
        QTRY_VERIFY(merged.layers.empty());
        QCOMPARE(colourAt(merged.image, 8, 5), foreground());
        run(57643);  // Undo
        QVERIFY2(pixelsNot(merged.image, kWhite).empty(), "the stroke is undone in the merged picture");
        run(57644);  // Redo
        QCOMPARE(colourAt(merged.image, 8, 5), foreground());
    }

    // Right-clicking a tool button opens its settings; OK changes what the
    // tool does.
    void settingsDialogsFromTheToolButtons() {
        open(trueColourDocument({kWhite}));
        COXDIB& image = doc().frames[0]->image;
        const auto blank = bytesOf(image);
        // Fills the next dialog titled `title` and presses OK; the result
        // tells whether that happened.
        auto answer = [](const char* title, std::function<void(QWidget*)> fill) {
            auto seen = std::make_shared<bool>(false);
            whenShown([title](QWidget* w) { return w->windowTitle() == title; },
                      [seen, fill](QWidget* w) {
                          fill(w);
                          *seen = true;
                          QTest::mouseClick(child<QPushButton>(w, "button1"), Qt::LeftButton);
                      });
            return [seen] { return *seen; };
        };
        auto restart = [&] {
            painter().previewOff();
            run(57643);
            QVERIFY(bytesOf(image) == blank);
        };

        // Spray: a diameter of 2 keeps every dot within 2 pixels.
        auto sprayed = answer("Spray Paint Options", [](QWidget* w) {
            retype(child<QLineEdit>(w, "edit1003"), "2");
            retype(child<QLineEdit>(w, "edit1004"), "5");
        });
        rightClickToolButton(32788);
        QTRY_VERIFY(sprayed());
        QCOMPARE(painter().settings.spraySize, 2);
        QCOMPARE(painter().settings.sprayDensity, 5);
        run(32788);
        drag(at(19, 15), at(20, 15));
        const auto dots = pixelsNot(image, kWhite);
        QVERIFY(!dots.empty());
        for (const QPoint& p : dots) QVERIFY(std::abs(p.x() - 20) <= 2 && std::abs(p.y() - 15) <= 2);
        restart();

        // The shape modes, each away from its default, seen in a filled shape.
        struct ShapeCase {
            const char* title;
            const char* radio;
            int tool;
            QPoint from, to;
            int pixels;
        };
        const ShapeCase shapes[] = {
            {"Circle Tool", "radio1039", 32783, {20, 15}, {25, 15}, 11},  // "Elipse": a flat drag is a line
            {"Square Tool", "radio1036", 32780, {5, 5}, {8, 6}, 16},      // "Square only": 3 x 1 gives 4 x 4
        };
        for (const ShapeCase& c : shapes) {
            auto chosen = answer(c.title, [&c](QWidget* w) { child<QRadioButton>(w, c.radio)->click(); });
            rightClickToolButton(c.tool);
            QTRY_VERIFY2(chosen(), c.title);
            run(c.tool);
            drag(at(c.from.x(), c.from.y()), at(c.to.x(), c.to.y()));
            QCOMPARE(int(pixelsNot(image, kWhite).size()), c.pixels);
            restart();
        }
        QCOMPARE(painter().settings.circleMode, 1);
        QCOMPARE(painter().settings.squareMode, 0);

        // Symmetry: four cyclic points make one click four dots.
        auto symmetry = answer("Symmetry Options", [](QWidget* w) {
            child<QRadioButton>(w, "radio1020")->click();
            retype(child<QLineEdit>(w, "edit1023"), "4");
        });
        rightClickToolButton(32794);
        QTRY_VERIFY(symmetry());
        QCOMPARE(int(painter().settings.symmetryStyle), 0);
        QCOMPARE(painter().settings.symmetryPoints, 4);
        run(32794);  // symmetry on
        QVERIFY(painter().settings.symmetryOn);
        run(32775);
        click(Qt::LeftButton, at(25, 12));
        painter().previewOff();
        QCOMPARE(int(pixelsNot(image, kWhite).size()), 4);
        run(32794);
        restart();

        // Magnify: "Magnify X 4" selects Magnify and a click zooms to 4.
        auto magnify = answer("Magnification Options", [](QWidget* w) { child<QRadioButton>(w, "radio1041")->click(); });
        rightClickToolButton(32778);
        QTRY_VERIFY(magnify());
        QCOMPARE(painter().settings.magnifyType, 2);
        QCOMPARE(painter().currentId(), ToolId::Magnify);
        QVERIFY(window_->commands().find(32778)->isChecked());
        click(Qt::LeftButton, at(10, 10));
        QCOMPARE(view_->viewport().zoom, 4.0);
    }

    // The tools' refusals reach the user through the window's message boxes.
    void refusalMessages() {
        open(trueColourDocument({kWhite}));
        QString caption, text;

        readNextMessage(&caption, &text);
        rightClickToolButton(32793);  // Colour Stencil settings on true colour
        QTRY_COMPARE(caption, QString("Stencil Not Available"));
        QCOMPARE(text, QString("Stencil is only available for 256, 16 or 2 colour images."));

        // Picking the background colour as the foreground colour.
        caption.clear();
        doc().trueColourTable[doc().background] = 0xFFFFFF;
        readNextMessage(&caption, &text);
        hover(at(10, 10));
        painter().previewOff();
        run(33659);  // "C"
        QTRY_COMPARE(caption, QString("Colour Clash"));
        QVERIFY(text.startsWith("Note: You cannot set the foreground colour and background colour to be the same"));
        QVERIFY(doc().trueColourTable[doc().foreground] != doc().trueColourTable[doc().background]);

        // Brush commands while the Text tool is in use.
        caption.clear();
        // Choosing Text asks for the text first; Cancel leaves Text current.
        whenShown([](QWidget* w) { return w->windowTitle() == "Text Options"; },
                  [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        painter().chooseTool(ToolId::Text);
        readNextMessage(&caption, &text);
        run(33544);  // Single Colour
        QTRY_COMPARE(caption, QString("Brush Not Active"));
        QCOMPARE(text, QString("Brush manipulation features aren't available while the Text Tool is active."));
    }
};

QTEST_MAIN(WindowFixesTest)
#include "WindowFixesTest.moc"
