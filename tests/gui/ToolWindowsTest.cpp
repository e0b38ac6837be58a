// The windows of the painting tools (offscreen platform): the settings
// dialogs through the Qt prompter, the Brush Selector, the Colour Stencil
// and Brush Effects windows, the tool cursors and the frame range window.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "settings/SettingsStore.h"
#include "platform/qt/CRolloverButton.h"
#include "brush/ui/BrushSelectorWindow.h"
#include "image/CAnimDoc.h"
#include "platform/qt/QtPrompter.h"
#include "support/ModalDriver.h"
#include "support/NullViewLink.h"
#include "support/WindowDriver.h"
#include "view/PainterState.h"
#include "view/ToolCursor.h"
#include "view/ToolSettingsCommands.h"
#include "view/shapes/FrameRangeDialog.h"
#include "view/ui/BrushEffectsDialog.h"
#include "view/ui/ColourStencilDialog.h"
#include "view/ui/PaintingWindows.h"
#include "view/ui/ToolCursors.h"
#include "view/ui/ToolSettingsWindows.h"
#include "view/ui/UpDownButtons.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::child;
using pixmara::test::retype;
using pixmara::test::whenShown;

namespace {

// A document of one frame bound to the painter state, as the active view does.
struct Canvas : test::NullViewLink {
    CAnimDoc doc;
    AnimFrame* frame = nullptr;
    PainterState state;
    explicit Canvas(int depth = 8) {
        frame = doc.CreateFrames(1);
        frame->image.Create(depth == 24 ? 24 : 8, 32, 32);
        frame->depth = uint8_t(depth);
        frame->width = 32;
        frame->height = 32;
        state.bind(&doc, frame, this);
    }
};

void clickOk(QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "button1"), Qt::LeftButton); }

// Clicks a button of the next message box.
void answerNextBox(QMessageBox::StandardButton answer, QString* seenText = nullptr) {
    whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [answer, seenText](QWidget* modal) {
                  auto* box = static_cast<QMessageBox*>(modal);
                  if (seenText) *seenText = box->text();
                  box->button(answer)->click();
              });
}

}  // namespace

class ToolWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void settingsDialogsRoundTripTheirValues();
    void symmetryCentreAndCancel();
    void brushSelectorChoosesThroughTheEngine();
    void shapePicturesMatchTheShapeTable();
    void colourStencilGrid();
    void brushEffectsEnablingAndSettings();
    void everyToolHasItsOwnCursor();
    void frameRangeWindowLimitsTypingAndSwaps();
    void stencilNeverRestoresIntoAnotherDocument();
    void paintingWindowsOwnTheModelessWindows();
};

void ToolWindowsTest::initTestCase() {
    // Settings commands write to the program-wide store: keep it away from the user's.
    static QTemporaryDir config;
    qputenv("PIXMARA_CONFIG_DIR", config.path().toUtf8());
}

// Each settings dialog opens with the state's values and OK brings the
// edited values back into PainterState.
void ToolWindowsTest::settingsDialogsRoundTripTheirValues() {
    QtPrompter prompter;
    registerPaintingDialogs(prompter);
    Canvas c;
    c.state.prompter = &prompter;

    // Circle Tool: opens on "Circle only", "Elipse" gives mode 1.
    bool seen = false;
    test::whenModalShown([&](QWidget* w) {
        seen = w->windowTitle() == "Circle Tool" && child<QRadioButton>(w, "radio1038")->isChecked();
        child<QRadioButton>(w, "radio1039")->click();
        clickOk(w);
    });
    settingsCommand(c.state, 32902);
    QVERIFY(seen);
    QCOMPARE(c.state.settings.circleMode, 1);

    // Square Tool: opens on "Rectangle"; Cancel changes nothing.
    test::whenModalShown([&](QWidget* w) {
        seen = w->windowTitle() == "Square Tool" && child<QRadioButton>(w, "radio1037")->isChecked() &&
               child<QRadioButton>(w, "radio1036")->text() == "Square only";
        child<QRadioButton>(w, "radio1036")->click();
        QTest::mouseClick(child<QPushButton>(w, "button2"), Qt::LeftButton);
    });
    settingsCommand(c.state, 32900);
    QVERIFY(seen);
    QCOMPARE(c.state.settings.squareMode, 1);

    // Spray: the up arrow steps the diameter, the density is typed (3 digits at most).
    test::whenModalShown([&](QWidget* w) {
        auto* diameter = child<QLineEdit>(w, "edit1003");
        auto* density = child<QLineEdit>(w, "edit1004");
        seen = w->windowTitle() == "Spray Paint Options" && diameter->text() == "50" && density->text() == "750";
        child<UpDownButtons>(w, "spin1001")->step(1);
        retype(density, "12345");
        seen = seen && density->text() == "123";
        clickOk(w);
    });
    settingsCommand(c.state, 32908);
    QVERIFY(seen);
    QCOMPARE(c.state.settings.spraySize, 51);
    QCOMPARE(c.state.settings.sprayDensity, 123);

    // Magnification: the factor edit is enabled only with "Magnify X"; OK selects Magnify.
    test::whenModalShown([&](QWidget* w) {
        auto* fixed = child<QLineEdit>(w, "edit1003");
        seen = child<QRadioButton>(w, "radio1047")->isChecked() && !fixed->isEnabled() &&
               !child<QPushButton>(w, "button1324")->isVisible();
        child<QRadioButton>(w, "radio1046")->click();
        seen = seen && fixed->isEnabled();
        retype(fixed, "12");
        clickOk(w);
    });
    settingsCommand(c.state, 32898);
    QVERIFY(seen);
    QCOMPARE(c.state.settings.magnifyType, 6);
    QCOMPARE(c.state.settings.magnifyFixed, 12);
    QCOMPARE(c.state.currentId(), ToolId::Magnify);

    // The hidden "Split Window" button closes the window as OK does.
    test::whenModalShown([&](QWidget* w) {
        child<QRadioButton>(w, "radio1042")->click();
        child<QPushButton>(w, "button1324")->click();
    });
    settingsCommand(c.state, 32898);
    QCOMPARE(c.state.settings.magnifyType, 3);

    // Symmetry: Tile enables Width and Height and disables Points.
    test::whenModalShown([&](QWidget* w) {
        auto* points = child<QLineEdit>(w, "edit1023");
        auto* width = child<QLineEdit>(w, "edit1007");
        auto* height = child<QLineEdit>(w, "edit1024");
        seen = child<QRadioButton>(w, "radio1711")->isChecked() && points->isEnabled() && !width->isEnabled() &&
               points->text() == "6" && width->text() == "320" && height->text() == "200";
        child<QRadioButton>(w, "radio1022")->click();
        seen = seen && !points->isEnabled() && width->isEnabled() && height->isEnabled();
        retype(width, "40");
        clickOk(w);
    });
    settingsCommand(c.state, 32914);
    QVERIFY(seen);
    QCOMPARE(int(c.state.settings.symmetryStyle), 2);
    QCOMPARE(c.state.settings.symmetryWidth, 40);
    QCOMPARE(c.state.settings.symmetryHeight, 200);

    // Red Eye: a typed value above 100 becomes "100".
    test::whenModalShown([&](QWidget* w) {
        auto* saturation = child<QLineEdit>(w, "edit1003");
        seen = w->windowTitle() == "Red Eye Elimination Settings" && saturation->text() == "50";
        retype(saturation, "150");
        seen = seen && saturation->text() == "100";
        retype(child<QLineEdit>(w, "edit1004"), "35");
        clickOk(w);
    });
    settingsCommand(c.state, 32896);
    QVERIFY(seen);
    QCOMPARE(c.state.settings.redEyeSaturation, 100);
    QCOMPARE(c.state.settings.redEyeColourRange, 35);
}

// "Centre" stores the values like OK and picks the symmetry-centre tool;
// Cancel keeps everything.
void ToolWindowsTest::symmetryCentreAndCancel() {
    QtPrompter prompter;
    registerPaintingDialogs(prompter);
    Canvas c;
    c.state.prompter = &prompter;
    c.state.chooseTool(ToolId::Paint);

    test::whenModalShown([&](QWidget* w) {
        child<QRadioButton>(w, "radio1020")->click();
        retype(child<QLineEdit>(w, "edit1023"), "9");
        QTest::mouseClick(child<QPushButton>(w, "button2"), Qt::LeftButton);
    });
    settingsCommand(c.state, 32914);
    QCOMPARE(int(c.state.settings.symmetryStyle), 1);
    QCOMPARE(c.state.settings.symmetryPoints, 6);

    test::whenModalShown([&](QWidget* w) {
        child<QRadioButton>(w, "radio1020")->click();
        retype(child<QLineEdit>(w, "edit1023"), "9");
        QTest::mouseClick(child<QPushButton>(w, "button1026"), Qt::LeftButton);
    });
    settingsCommand(c.state, 32914);
    QCOMPARE(int(c.state.settings.symmetryStyle), 0);
    QCOMPARE(c.state.settings.symmetryPoints, 9);
    QCOMPARE(c.state.currentId(), ToolId::SymmetryCentre);
}

void ToolWindowsTest::brushSelectorChoosesThroughTheEngine() {
    Canvas c(24);
    c.state.chooseTool(ToolId::Line);
    BrushSelectorWindow selector(shapeChooserFor(c.state));
    selector.show();
    QCOMPARE(selector.windowTitle(), QString("Brush Selector"));
    for (int id : {1300, 1029, 1027, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1028, 1039, 1040, 1041, 1042,
                   1043, 1044, 1045, 1046})
        QVERIFY2(selector.button(id), qPrintable(QString::number(id)));
    QCOMPARE(selector.button(1027)->text(), QString("Diam 3"));

    // "Diam 3": Paint becomes the tool and the brush is the 3 x 3 round shape.
    QTest::mouseClick(selector.button(1027), Qt::LeftButton);
    QCOMPARE(c.state.currentId(), ToolId::Paint);
    QCOMPARE(c.state.brush.selectedShape, 1027);
    QCOMPARE(int(c.state.brush.mode), int(kBrushBuiltIn));
    QCOMPARE(c.state.activeBrush().width, 3);
    QCOMPARE(c.state.activeBrush().height, 3);
    QVERIFY(selector.isVisible());  // the normal selector stays open

    // The quick selector hides after its choice; the custom round button
    // starts the custom-size tool.
    selector.setQuick(true);
    QTest::mouseClick(selector.button(1038), Qt::LeftButton);
    QCOMPARE(int(c.state.brush.mode), int(kBrushChooseRound));
    QCOMPARE(c.state.currentId(), ToolId::CustomBrushSize);
    QVERIFY(!selector.isVisible());

    // Without a frame in the bound view a press does nothing.
    Canvas empty(24);
    empty.state.bind(&empty.doc, nullptr, &empty);
    BrushSelectorWindow idle(shapeChooserFor(empty.state));
    idle.show();
    QTest::mouseClick(idle.button(1045), Qt::LeftButton);
    QCOMPARE(empty.state.brush.selectedShape, 1300);
}

// Each selector picture holds exactly the shape's brush pixels.
void ToolWindowsTest::shapePicturesMatchTheShapeTable() {
    for (const BuiltInShape& shape : builtInShapes()) {
        const QImage picture = shapePicture(shape).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.width(), shape.size);
        const std::vector<uint8_t> mask = shapeMask(shape);
        for (int y = 0; y < shape.size; ++y)
            for (int x = 0; x < shape.size; ++x) {
                const bool brush = mask[size_t(y * shape.size + x)] != 0;
                const QRgb p = picture.pixel(x, y);
                QVERIFY2(brush ? (qAlpha(p) == 255 && qGray(p) == 0) : qAlpha(p) == 0,
                         qPrintable(QString("%1 at %2,%3").arg(shape.label).arg(x).arg(y)));
            }
    }
    // "Diam 3" is a plus sign.
    const QImage diam3 = shapePicture(*findBuiltInShape(1027)).toImage();
    QCOMPARE(qAlpha(diam3.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(diam3.pixel(1, 0)), 255);
}

void ToolWindowsTest::colourStencilGrid() {
    Canvas c(8);
    c.doc.colourFlags[200] = 1;
    ColourStencilDialog stencil(c.state);
    stencil.openStencil();
    QCOMPARE(stencil.windowTitle(), QString("Colour Stencil"));
    QVERIFY(c.state.stencilPicking);
    QWidget* grid = stencil.grid();
    QCOMPARE(grid->mapTo(&stencil, QPoint(0, 0)), QPoint(0, 0));

    // Column 2, row 3 holds entry 2 * 16 + 3 = 35.
    const QPoint cell35(12 + 17 * 2 + 8, 13 + 13 * 3 + 6);
    QTest::mouseMove(grid, cell35);
    QCOMPARE(child<QLabel>(&stencil, "text1606")->text(), QString("Colour: 35"));
    QTest::mouseClick(grid, Qt::LeftButton, {}, cell35);
    QCOMPARE(c.doc.colourFlags[35], 1);
    QCOMPARE(c.doc.colourFlags[34], 0);
    QCOMPARE(c.doc.colourFlags[36], 0);
    QTest::mouseClick(grid, Qt::RightButton, {}, cell35);
    QCOMPARE(c.doc.colourFlags[35], 0);
    QTest::mouseClick(grid, Qt::LeftButton, {}, cell35);

    // "C" in the view toggles the entry under the cursor; the open window
    // redraws it on its own and tells the palette windows.
    QSignalSpy flagsChanged(&stencil, &ColourStencilDialog::flagsChanged);
    c.frame->image.Row(4)[5] = 40;
    c.state.pickColourUnderCursor(false, {5, 4});
    QCOMPARE(c.doc.colourFlags[40], 1);
    QTRY_COMPARE(flagsChanged.count(), 1);
    QCOMPARE(c.state.stencilRedraw[40], 0);
    c.state.pickColourUnderCursor(false, {5, 4});
    QCOMPARE(c.doc.colourFlags[40], 0);

    // Invert flips every flag.
    QTest::mouseClick(child<QPushButton>(&stencil, "button1301"), Qt::LeftButton);
    QCOMPARE(c.doc.colourFlags[35], 0);
    QCOMPARE(c.doc.colourFlags[200], 0);
    QCOMPARE(c.doc.colourFlags[0], 1);

    // Cancel brings back the flags the window opened with and ends picking.
    QTest::mouseClick(child<QPushButton>(&stencil, "button2"), Qt::LeftButton);
    QVERIFY(!stencil.isVisible());
    QVERIFY(!c.state.stencilPicking);
    QCOMPARE(c.doc.colourFlags[200], 1);
    QCOMPARE(c.doc.colourFlags[35], 0);
    QCOMPARE(c.doc.colourFlags[0], 0);

    // On a 16-colour frame entries beyond 15 are ignored and show no index;
    // Clear and OK keep the result.
    Canvas sixteen(4);
    sixteen.doc.colourFlags[3] = 1;
    ColourStencilDialog small(sixteen.state);
    small.openStencil();
    const QPoint cell16(12 + 17 + 8, 13 + 6);
    QTest::mouseMove(small.grid(), cell16);
    QCOMPARE(child<QLabel>(&small, "text1606")->text(), QString());
    QTest::mouseClick(small.grid(), Qt::LeftButton, {}, cell16);
    QCOMPARE(sixteen.doc.colourFlags[16], 0);
    QTest::mouseClick(child<QPushButton>(&small, "button1302"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&small, "button1"), Qt::LeftButton);
    QCOMPARE(sixteen.doc.colourFlags[3], 0);
    QVERIFY(!sixteen.state.stencilPicking);
}

void ToolWindowsTest::brushEffectsEnablingAndSettings() {
    QTemporaryDir dir;
    SettingsStore store((dir.path() + "/myConfig.ini").toStdString());
    store.putInt("Preferences", "FX Type", 2);
    store.putInt("Preferences", "Transparency Mode", 0);
    Canvas c(24);
    {
        BrushEffectsDialog effects(c.state, store);
        effects.show();
        QCOMPARE(effects.windowTitle(), QString("Brush Effects"));
        auto* allBrush = child<QCheckBox>(&effects, "check1644");
        auto* slider = child<QSlider>(&effects, "slider1651");
        auto* from = child<QLineEdit>(&effects, "edit1003");
        auto* leftToRight = child<QRadioButton>(&effects, "radio1740");
        // A stored Transparency/Tint without "All brush": effects on, directions enabled.
        QVERIFY(c.state.settings.brushEffectsOn);
        QVERIFY(child<QRadioButton>(&effects, "radio1049")->isChecked());
        QVERIFY(child<QRadioButton>(&effects, "radio1743")->isChecked());
        QVERIFY(allBrush->isEnabled() && !allBrush->isChecked());
        QVERIFY(!slider->isEnabled());
        QVERIFY(leftToRight->isEnabled() && from->isEnabled());

        // From and To are forced into 0 ... 100 as they are typed.
        retype(from, "150");
        QCOMPARE(from->text(), QString("100"));
        retype(child<QLineEdit>(&effects, "edit1004"), "35");
        QCOMPARE(c.state.settings.effects.to, 35);
        leftToRight->click();
        QCOMPARE(c.state.settings.effects.controlledType, 0);

        // "All brush" swaps the slider in for the directions.
        allBrush->click();
        QVERIFY(slider->isEnabled() && !leftToRight->isEnabled() && !from->isEnabled());
        slider->setValue(30);
        QCOMPARE(child<QLabel>(&effects, "text1653")->text(), QString("30% opaque"));
        QCOMPARE(c.state.settings.effects.fxOpacity, 30);
        QCOMPARE(c.state.settings.effects.transparencyMode, 1);

        // None switches effects off and disables every transparency control.
        child<QRadioButton>(&effects, "radio1825")->click();
        QVERIFY(!c.state.settings.brushEffectsOn);
        QVERIFY(!allBrush->isEnabled() && !slider->isEnabled() && !leftToRight->isEnabled());
        child<QRadioButton>(&effects, "radio1048")->click();
        QVERIFY(c.state.settings.brushEffectsOn);
        QVERIFY(!allBrush->isEnabled());

        // Escape hides the window and switches effects off; showing it again
        // switches them on with the window as it was.
        QTest::keyClick(&effects, Qt::Key_Escape);
        QVERIFY(!effects.isVisible());
        QVERIFY(!c.state.settings.brushEffectsOn);
        effects.showAgain();
        QVERIFY(effects.isVisible() && c.state.settings.brushEffectsOn);
        QVERIFY(child<QRadioButton>(&effects, "radio1048")->isChecked());
        // Nothing is written before the window is destroyed.
        QCOMPARE(store.getInt("Preferences", "FX Opacity", -1), -1);
    }
    QCOMPARE(store.getInt("Preferences", "FX Type", -1), 1);
    QCOMPARE(store.getInt("Preferences", "FX Opacity", -1), 30);
    QCOMPARE(store.getInt("Preferences", "Transparency Mode", -1), 1);
    QCOMPARE(store.getInt("Preferences", "Controlled Transparency From", -1), 100);
    QCOMPARE(store.getInt("Preferences", "Controlled Transparency To", -1), 35);
    QCOMPARE(store.getInt("Preferences", "Controlled Type", -1), 0);

    // A stored None switches effects off again at creation.
    store.putInt("Preferences", "FX Type", 0);
    c.state.settings.brushEffectsOn = true;
    BrushEffectsDialog again(c.state, store);
    QVERIFY(!c.state.settings.brushEffectsOn);
    QVERIFY(!child<QCheckBox>(&again, "check1644")->isEnabled());
}

// Every tool with a cursor gets a picture of its own (variants included),
// with the hotspot inside the picture; tools without one get the arrow.
void ToolWindowsTest::everyToolHasItsOwnCursor() {
    std::set<int> numbers;
    std::vector<ToolId> tools;
    for (int v : {1, 2, 3, 4, 5, 999}) tools.push_back(ToolId(v));
    for (int v = 32775; v <= 32792; ++v) tools.push_back(ToolId(v));
    for (ToolId id : tools) {
        for (int bits = 0; bits < 8; ++bits) {
            const CursorState s{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
            const int n = toolCursorResource(id, s);
            if (n != 0) numbers.insert(n);
        }
    }
    QCOMPARE(int(numbers.size()), 25);
    std::vector<std::pair<int, QImage>> pictures;
    for (int n : numbers) {
        const QCursor cursor = cursorFor(n);
        QVERIFY2(cursor.shape() == Qt::BitmapCursor, qPrintable(QString::number(n)));
        const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        QVERIFY(image.rect().contains(cursor.hotSpot()));
        for (const auto& [other, seen] : pictures)
            QVERIFY2(seen != image, qPrintable(QString("%1 looks like %2").arg(n).arg(other)));
        pictures.emplace_back(n, image);
    }
    QCOMPARE(cursorFor(0).shape(), Qt::ArrowCursor);
    QCOMPARE(cursorFor(toolCursorResource(ToolId::BrushDeform, {})).shape(), Qt::ArrowCursor);
    // The crosshair tools point with the crosshair's centre.
    QCOMPARE(cursorFor(129).hotSpot(), QPoint(15, 15));

    // The current tool's cursor follows the state's variants.
    Canvas c(24);
    c.state.chooseTool(ToolId::Paint);
    const auto same = [](const QCursor& a, int number) {
        return a.pixmap().toImage() == cursorFor(number).pixmap().toImage() && a.hotSpot() == cursorFor(number).hotSpot();
    };
    QVERIFY(same(toolCursor(c.state), 120));
    c.state.settings.brushEffectsOn = true;
    QVERIFY(same(toolCursor(c.state), 149));
    c.state.settings.symmetryOn = true;
    QVERIFY(same(toolCursor(c.state), 293));
    c.state.settings.symmetryOn = c.state.settings.brushEffectsOn = false;
    c.state.settings.animatedBrush = true;
    QVERIFY(same(toolCursor(c.state), 120));  // a one-frame brush is not animated
    c.state.ensureBrush();
    QVERIFY(!c.state.brush.trueColourSet.frames.empty());
    c.state.brush.trueColourSet.frames.resize(2, c.state.brush.trueColourSet.frames.front());
    QVERIFY(same(toolCursor(c.state), 295));
}

void ToolWindowsTest::frameRangeWindowLimitsTypingAndSwaps() {
    QtPrompter prompter;
    registerPaintingDialogs(prompter);

    // A batch document speaks of images; Cancel gives no choice.
    {
        FrameRangeDialog batch("Clear", 5, true);
        QString texts;
        test::whenModalShown([&](QWidget* w) {
            texts = child<QRadioButton>(w, "radio1048")->text() + "|" + child<QRadioButton>(w, "radio1049")->text() +
                    "|" + child<QRadioButton>(w, "radio1050")->text();
            QTest::mouseClick(child<QPushButton>(w, "button2"), Qt::LeftButton);
        });
        QVERIFY(!askFrameRange(prompter, batch));
        QCOMPARE(texts, QString("Current image only|Range of images:|All images"));
    }

    FrameRangeDialog d("Resize", 10, false);
    bool firstRound = false, secondRound = false;
    QString question;
    test::whenModalShown([&](QWidget* w) {
        auto* first = child<QLineEdit>(w, "edit1003");
        auto* last = child<QLineEdit>(w, "edit1004");
        firstRound = w->windowTitle() == "Resize" && child<QRadioButton>(w, "radio1048")->isChecked() &&
                     !first->isEnabled() && !child<QLabel>(w, "static1649")->isEnabled() && last->text() == "10";
        child<QRadioButton>(w, "radio1049")->click();
        firstRound = firstRound && first->isEnabled() && last->isEnabled();
        retype(first, "25");  // above the frame count: becomes 10
        firstRound = firstRound && first->text() == "10";
        retype(last, "0");  // 0 or less: becomes 1
        firstRound = firstRound && last->text() == "1";
        retype(last, "3");
        // The "no UNDO" question: No shows the window again as it was left.
        answerNextBox(QMessageBox::No, &question);
        whenShown([](QWidget* shown) { return shown->objectName() == "FrameRangeWindow"; }, [&](QWidget* again) {
            secondRound = child<QRadioButton>(again, "radio1049")->isChecked() &&
                          child<QLineEdit>(again, "edit1003")->text() == "10" &&
                          child<QLineEdit>(again, "edit1004")->text() == "3";
            answerNextBox(QMessageBox::Yes);
            clickOk(again);
        });
        clickOk(w);
    });
    const auto choice = askFrameRange(prompter, d);
    QVERIFY(firstRound);
    QVERIFY(secondRound);
    QCOMPARE(question, QString("Are you sure? (no UNDO available for this many frames!)"));
    QVERIFY(choice);
    QVERIFY(!choice->currentOnly);
    QCOMPARE(choice->range.first, 2);  // frames 3 ... 10, swapped, 0-based
    QCOMPARE(choice->range.last, 9);
}

// The active view moves to another document while the stencil window is
// open: the window closes keeping the flags, and nothing of the first
// document's backup lands in the second.
void ToolWindowsTest::stencilNeverRestoresIntoAnotherDocument() {
    Canvas first(8), second(8);
    first.doc.colourFlags[7] = 1;
    ColourStencilDialog stencil(first.state);
    stencil.openStencil();
    QTest::mouseClick(stencil.grid(), Qt::LeftButton, {}, QPoint(12 + 8, 13 + 13 * 9 + 6));  // entry 9
    QCOMPARE(first.doc.colourFlags[9], 1);

    first.state.bind(&second.doc, second.frame, &second);
    stencil.reject();
    QCOMPARE(second.doc.colourFlags[7], 0);
    QCOMPARE(first.doc.colourFlags[9], 1);
    QVERIFY(!first.state.stencilPicking);

    stencil.openStencil();
    first.state.bind(&first.doc, first.frame, &first);
    stencil.refresh();
    QVERIFY(!stencil.isVisible());
    QVERIFY(!first.state.stencilPicking);
}

// The API the main window uses: windows made on first use, the Brush
// Effects window shown again with effects on, the stencil window placed
// where it was last closed, settings written when the windows go.
void ToolWindowsTest::paintingWindowsOwnTheModelessWindows() {
    QTemporaryDir dir;
    SettingsStore store((dir.path() + "/myConfig.ini").toStdString());
    QWidget main;
    main.resize(800, 600);
    main.show();
    Canvas c(8);
    PaintingWindows windows(c.state, store, &main);
    struct Commands : ToolCommands {
        PaintingWindows& w;
        explicit Commands(PaintingWindows& windows) : w(windows) {}
        void showBrushEffects() override { w.showBrushEffects(); }
        void showBrushSelector(bool quick) override { w.showBrushSelector(quick); }
        void showColourStencil() override { w.showColourStencil(); }
    } commands(windows);
    c.state.commands = &commands;
    QVERIFY(!windows.brushSelector() && !windows.colourStencil() && !windows.brushEffects());

    settingsCommand(c.state, 32895);  // "Q"
    QVERIFY(windows.brushSelector()->isVisible() && windows.brushSelector()->isQuick());
    QSignalSpy brushChanged(&windows, &PaintingWindows::brushChanged);
    QTest::mouseClick(windows.brushSelector()->button(1031), Qt::LeftButton);
    QCOMPARE(brushChanged.count(), 1);
    QVERIFY(!windows.brushSelector()->isVisible());
    windows.showBrushSelector(false);
    QVERIFY(!windows.brushSelector()->isQuick());

    // The tool-bar button turns effects on; the new window applies the
    // stored type (none stored: None, so effects go off again).
    c.state.chooseTool(ToolId::BrushEffects);
    QVERIFY(!c.state.settings.brushEffectsOn);
    BrushEffectsDialog* effects = windows.brushEffects();
    QVERIFY(effects && effects->isVisible());
    effects->reject();
    windows.showBrushEffects();
    QCOMPARE(windows.brushEffects(), effects);
    QVERIFY(effects->isVisible() && c.state.settings.brushEffectsOn);
    child<QSlider>(effects, "slider1651")->setValue(77);

    settingsCommand(c.state, 32913);
    ColourStencilDialog* stencil = windows.colourStencil();
    QVERIFY(stencil->isVisible() && c.state.stencilPicking);
    stencil->move(stencil->pos() + QPoint(-31, 17));
    const QPoint closedAt = stencil->pos();
    stencil->accept();
    stencil->move(0, 0);
    windows.showColourStencil();
    QCOMPARE(stencil->pos(), closedAt);

    windows.destroyWindows();
    QVERIFY(!windows.brushEffects());
    QCOMPARE(store.getInt("Preferences", "FX Opacity", -1), 77);

    // Closing the main window with its tool windows open takes them along
    // (the settings are written once more on the way).
    auto owner = std::make_unique<QWidget>();
    auto* owned = new PaintingWindows(c.state, store, owner.get());
    owned->showBrushSelector(false);
    owned->showColourStencil();
    owned->showBrushEffects();
    QPointer<QDialog> effectsWindow = owned->brushEffects();
    child<QSlider>(effectsWindow.data(), "slider1651")->setValue(12);
    owner.reset();
    QVERIFY(effectsWindow.isNull());
    QCOMPARE(store.getInt("Preferences", "FX Opacity", -1), 12);
}

QTEST_MAIN(ToolWindowsTest)
#include "ToolWindowsTest.moc"
