// The Image Layers window on a real (offscreen) display: New, selecting a
// slot, painting into the edited image, the Show box and the opacity edit
// change the compiled image; the delete questions and the alpha section.

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "image/CAnimDoc.h"
#include "layers/CompiledImage.h"
#include "layers/ui/LayerWindow.h"
#include "layers/ui/MergeLayersWindow.h"
#include "platform/ScriptedPrompter.h"

using namespace pixmara;
using platform::Answer;

namespace {

using Rgb = std::array<int, 3>;

Rgb pixelAt(const COXDIB& image, int x, int y) {
    // Rows hold 3 bytes per pixel in blue, green, red order; pixelAt returns them reordered as {r,
    // g, b}.
    const uint8_t* p = image.Row(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

void setPixel(COXDIB& image, int x, int y, Rgb c) {
    // Reverse of pixelAt: takes {r, g, b} and writes the bytes as blue, green, red.
    uint8_t* p = image.Row(y) + 3 * x;
    p[0] = uint8_t(c[2]);
    p[1] = uint8_t(c[1]);
    p[2] = uint8_t(c[0]);
}

AnimFrame& trueColourFrame(CAnimDoc& doc, Rgb colour) {
    // Adds one 8x6 24-bit frame filled with one colour; the frame starts without layers.
    AnimFrame& frame = *doc.CreateFrames(1);
    frame.depth = 24;
    frame.width = 8;
    frame.height = 6;
    frame.image.Create(24, 8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) setPixel(frame.image, x, y, colour);
    return frame;
}

template <class W>
W* child(QWidget& window, const char* name) {
    W* w = window.findChild<W*>(name);
    // qFatal stops the run and names the missing control, instead of a null pointer being used
    // later.
    if (!w) qFatal("no control %s", name);
    return w;
}

void typeInto(QLineEdit* edit, const char* text) {
    edit->setFocus();
    // Selecting all first makes the typed text replace the old value rather than extend it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace

class LayerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void newLayerPaintShowAndOpacityChangeTheCompiledImage();
    void deleteQuestionsAndTheAlphaSection();
    void scrollingShowsLaterLayers();
    void mergeWindowReturnsTheCheckBox();
};

void LayerWindowTest::newLayerPaintShowAndOpacityChangeTheCompiledImage() {
    CAnimDoc doc;
    AnimFrame& frame = trueColourFrame(doc, {100, 150, 200});
    platform::ScriptedPrompter prompter;
    ui::LayerWindow window(prompter);
    window.setDocument(&doc, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QString("Image Layers"));
    // Counts documentChanged emissions, so each action can be checked to emit exactly once.
    QSignalSpy changed(&window, &ui::LayerWindow::documentChanged);

    QVERIFY(child<QLabel>(window, "caption1786")->isHidden());  // a plain frame has no layers
    QTest::mouseClick(child<QPushButton>(window, "new1787"), Qt::LeftButton);
    // New turns the plain frame into two layers: the original picture as layer 0 plus the new one.
    QCOMPARE(frame.layers.size(), size_t(2));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(frame.currentLayer, 1);  // the new layer is the one painted on
    QCOMPARE(child<QLabel>(window, "caption1786")->text(), QString("Layer 1"));
    // Caption rows run from caption1786 downwards; with two layers the third row, caption1784,
    // stays hidden.
    QCOMPARE(child<QLabel>(window, "caption1785")->text(), QString("Layer 2"));
    QVERIFY(child<QLabel>(window, "caption1784")->isHidden());
    QVERIFY(child<QCheckBox>(window, "show1780")->isHidden());  // layer 0
    QVERIFY(!child<QCheckBox>(window, "show1781")->isHidden());
    QVERIFY(child<QPushButton>(window, "delete1789")->isEnabled());

    // slot2 is the new layer's row; clicking it keeps layer 1 current, and the edited image is
    // that layer's own image.
    QTest::mouseClick(child<QWidget>(window, "slot2"), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(frame.currentLayer, 1);
    QCOMPARE(&frame.editedImage(), &frame.layers[1].image);

    // What a painting tool does: change the edited image, then say so.
    setPixel(frame.editedImage(), 2, 3, {255, 0, 0});
    setPixel(frame.editedImage(), 5, 1, {255, 0, 0});
    // The compiled image is rebuilt only after it is invalidated and refreshed, which is the
    // sequence a painting tool follows.
    invalidateCompiledImage(frame);
    refreshCompiledImage(doc, frame, LayerServices{&prompter, {}, {}});
    window.refresh();
    QCOMPARE(pixelAt(frame.image, 2, 3), (Rgb{255, 0, 0}));
    // The new layer is its transparent colour: the picture shows through.
    QCOMPARE(pixelAt(frame.image, 0, 0), (Rgb{100, 150, 200}));

    auto* show = child<QCheckBox>(window, "show1781");
    QVERIFY(show->isChecked());
    const int before = changed.count();
    QTest::mouseClick(show, Qt::LeftButton);
    QVERIFY(!frame.layers[1].visible);
    QCOMPARE(changed.count(), before + 1);
    QCOMPARE(pixelAt(frame.image, 2, 3), (Rgb{100, 150, 200}));
    QTest::mouseClick(show, Qt::LeftButton);
    QVERIFY(frame.layers[1].visible);

    auto* opacity = child<QLineEdit>(window, "opacity1841");
    typeInto(opacity, "50");
    QCOMPARE(frame.layers[1].opacity, 50);
    // Red at 50 percent over (100, 150, 200) gives 100 + (255 - 100) * 50 / 100 = 177 after
    // truncating 177.5, 150 * 50 / 100 = 75, and 200 * 50 / 100 = 100.
    QCOMPARE(pixelAt(frame.image, 2, 3), (Rgb{177, 75, 100}));
    // The layer's transparent pixels stay clear at any opacity.
    QCOMPARE(pixelAt(frame.image, 0, 0), (Rgb{100, 150, 200}));

    // Emptying the edit sets 0 and leaves it empty while typing goes on.
    opacity->setFocus();
    opacity->selectAll();
    QTest::keyClick(opacity, Qt::Key_Delete);
    QCOMPARE(frame.layers[1].opacity, 0);
    QCOMPARE(opacity->text(), QString(""));
    QTest::keyClicks(opacity, "7");
    QCOMPARE(frame.layers[1].opacity, 7);

    // 250 is out of range and is clamped to 100 in both the field and the layer, so the red pixel
    // covers the picture fully.
    typeInto(opacity, "250");
    QCOMPARE(opacity->text(), QString("100"));
    QCOMPARE(frame.layers[1].opacity, 100);
    QCOMPARE(pixelAt(frame.image, 5, 1), (Rgb{255, 0, 0}));
    QVERIFY(doc.isModified());
}

void LayerWindowTest::deleteQuestionsAndTheAlphaSection() {
    CAnimDoc doc;
    AnimFrame& frame = trueColourFrame(doc, {1, 2, 3});
    platform::ScriptedPrompter prompter;
    ui::LayerWindow window(prompter);
    window.setDocument(&doc, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy alphaSelection(&window, &ui::LayerWindow::alphaSelectionChanged);

    auto* alphaButton = child<QPushButton>(window, "alphaButton1054");
    QCOMPARE(alphaButton->text(), QString("Create"));
    QVERIFY(!child<QPushButton>(window, "calculate1055")->isEnabled());
    QVERIFY(child<QCheckBox>(window, "alphaShow1783")->isHidden());

    QTest::mouseClick(child<QPushButton>(window, "new1787"), Qt::LeftButton);
    QTest::mouseClick(child<QWidget>(window, "slot2"), Qt::LeftButton, {}, QPoint(10, 10));
    // The scripted answer is queued before the click that asks the question; No keeps both layers.
    prompter.answer(Answer::No);
    QTest::mouseClick(child<QPushButton>(window, "delete1789"), Qt::LeftButton);
    QCOMPARE(frame.layers.size(), size_t(2));
    QCOMPARE(QString::fromStdString(prompter.records.back().caption), QString("Confirm Delete"));

    // Creating the alpha channel turns the button into "Delete", enables Calculate, and shows the
    // alpha Show box.
    QTest::mouseClick(alphaButton, Qt::LeftButton);
    QVERIFY(frame.hasAlpha);
    QCOMPARE(alphaButton->text(), QString("Delete"));
    QVERIFY(child<QPushButton>(window, "calculate1055")->isEnabled());
    QVERIFY(!child<QCheckBox>(window, "alphaShow1783")->isHidden());

    // While the alpha slot is selected, its Show box is hidden, the layer Delete button is
    // disabled, and alphaSelectionChanged carries true.
    QTest::mouseClick(child<QWidget>(window, "alphaSlot"), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(frame.editingAlpha);
    QCOMPARE(alphaSelection.count(), 1);
    QCOMPARE(alphaSelection.last().at(0).toBool(), true);
    QVERIFY(child<QCheckBox>(window, "alphaShow1783")->isHidden());
    QVERIFY(!child<QPushButton>(window, "delete1789")->isEnabled());

    prompter.answer(Answer::Yes);
    QTest::mouseClick(alphaButton, Qt::LeftButton);
    QVERIFY(!frame.hasAlpha);
    QCOMPARE(alphaButton->text(), QString("Create"));
    QCOMPARE(alphaSelection.last().at(0).toBool(), false);
    QCOMPARE(QString::fromStdString(prompter.records.back().text),
             QString("Are you sure you want to delete the Alpha Channel?"));
}

// Three clicks on New give four layers; scrolling to 1 shifts the captions to Layers 2 to 4 and
// stores the position in doc.layerScroll.
void LayerWindowTest::scrollingShowsLaterLayers() {
    CAnimDoc doc;
    trueColourFrame(doc, {9, 9, 9});
    platform::ScriptedPrompter prompter;
    ui::LayerWindow window(prompter);
    window.setDocument(&doc, 0);
    window.show();
    auto* newButton = child<QPushButton>(window, "new1787");
    QTest::mouseClick(newButton, Qt::LeftButton);
    QTest::mouseClick(newButton, Qt::LeftButton);
    QTest::mouseClick(newButton, Qt::LeftButton);
    auto* scroll = child<QScrollBar>(window, "scroll1788");
    QCOMPARE(scroll->maximum(), 3);
    scroll->setValue(1);
    QCOMPARE(doc.layerScroll, 1);
    QCOMPARE(child<QLabel>(window, "caption1786")->text(), QString("Layer 2"));
    QCOMPARE(child<QLabel>(window, "caption1785")->text(), QString("Layer 3"));
    QCOMPARE(child<QLabel>(window, "caption1784")->text(), QString("Layer 4"));
}

void LayerWindowTest::mergeWindowReturnsTheCheckBox() {
    // Runs once with Yes and once with No, ticking the box both times.
    for (const bool yes : {true, false}) {
        MergeLayersDialog dialog;
        // A zero-delay timer fires once runMergeLayersWindow's modal loop is processing events,
        // and finds the window through activeModalWidget.
        QTimer::singleShot(0, [yes] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), QString("Merge Layers/Alpha Channel"));
            auto* box = window->findChild<QCheckBox*>("deleteInvisible1776");
            QVERIFY(box && !box->isChecked());
            QCOMPARE(box->text(), QString("Delete invisible layers"));
            box->setChecked(true);
            for (auto* button : window->findChildren<QPushButton*>())
                if (button->text() == (yes ? "Yes" : "No")) button->click();
        });
        QCOMPARE(ui::runMergeLayersWindow(dialog, nullptr), yes);
        // deleteInvisible ends true only after Yes, although the box is ticked in both runs.
        QCOMPARE(dialog.deleteInvisible, yes);
    }
}

QTEST_MAIN(LayerWindowTest)
#include "LayerWindowTest.moc"
