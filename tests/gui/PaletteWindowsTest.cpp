// The palette bar and the palette editor in the real (offscreen) main
// window: clicks set the references, a slider drag recolours what the view
// shows, Copy / Spread / Undo / Redo, edits clamped while typing, and at
// most one of the two windows open.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "app/ui/ToolbarSet.h"
#include "colour/PaletteGrid.h"
#include "colour/ui/PaletteBarAndEditor.h"
#include "colour/ui/PaletteBarWindow.h"
#include "colour/ui/PaletteEditorWindow.h"
#include "support/Pictures.h"
#include "gui/support/WindowDriver.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::child;

namespace {

// Adds half a cell's width and height to the cell's top-left corner from paletteGridCellX/Y; for
// example, a corner at (30, 10) with 12 by 12 cells gives the point (36, 16).
QPoint cellCentre(const PaletteGridGeometry& grid, int index) {
    return {paletteGridCellX(grid, index) + grid.cellWidth / 2, paletteGridCellY(grid, index) + grid.cellHeight / 2};
}

// Uses the left button unless another one is given.
void click(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w, button, {}, p);
}

// The pointer moving over a window with no button held.
void hover(QWidget* w, QPoint p) {
    // The event carries no buttons, so the window treats it as plain pointer movement rather than
    // a drag. sendEvent delivers it at once, so any label it changes is updated before the next
    // check.
    QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &move);
}

// A drag across a window with the button held (moves carry the held button).
void drag(QWidget* w, QPoint from, QPoint to) {
    // Press, then one move whose held-buttons field holds the left button, then release; without
    // LeftButton in that field the move would read as a hover and no range would be dragged out.
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}


}  // namespace

// Unlike the other slots, one shown main window with one picture is set up once in initTestCase
// and shared by every slot. Slots run in declaration order and depend on earlier ones:
// foregroundKeysMoveTheEditorsEntry uses the editor that editorCopySpreadUndoRedo left open.
class PaletteWindowsTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    // Set in initTestCase; doc_ points at the document owned by docWindow_ and is valid only while
    // that window exists.
    MainWindow* window_ = nullptr;
    DocumentWindow* docWindow_ = nullptr;
    CAnimDoc* doc_ = nullptr;

    // Returns the window's action for a command id, or null if none is bound.
    QAction* command(int id) { return window_->commands().find(id); }
    // The first frame's image, whose pixel bytes and palette entries the slots write and read.
    COXDIB& image() { return doc_->frames[0]->image; }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
        // The window is sized and shown because clicks, hovering and grab() need real geometry.
        window_ = startPixmara({"pixmara"}, [] {});
        window_->resize(900, 700);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        docWindow_ = window_->addDocument(test::whitePicture(16, 16, 8));
        doc_ = &docWindow_->document();
        window_->activateWindow();
        docWindow_->viewFrame()->view()->setFocus();
        // Waits until the painting host reports this view as active, so the palette windows work
        // on this picture's document.
        QVERIFY(QTest::qWaitFor([this] { return window_->painting().activeView() == docWindow_->viewFrame()->view(); }));
    }
    // Clearing the modified flag lets the shared window close at the end.
    void cleanupTestCase() {
        doc_->setModified(false);
        window_->close();
    }

    void barClicksSetTheReferences();
    void onlyOneWindowIsOpen();
    void editorSliderRecoloursTheView();
    void editorCopySpreadUndoRedo();
    void foregroundKeysMoveTheEditorsEntry();
    void closingTheShownDocumentIsLetGo();
    void minimisingHidesThePaletteWindow();
};

// "Palette View" toggles the bar, so the final trigger closes it and bar() becomes null. A left
// click sets the foreground index, a right click the background, and hovering shows the index
// under the pointer in parentheses.
void PaletteWindowsTest::barClicksSetTheReferences() {
    command(33523)->trigger();  // "Palette View", P
    PaletteBarWindow* bar = window_->palettes().bar();
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->windowTitle(), QString("Palette"));
    click(bar, cellCentre(kPaletteBarGrid, 5));
    QCOMPARE(int(doc_->foreground), 5);
    click(bar, cellCentre(kPaletteBarGrid, 17), Qt::RightButton);
    QCOMPARE(int(doc_->background), 17);
    QCOMPARE(child<QLabel>(bar, "label1088")->text(), QString("Fore: 5"));
    QCOMPARE(child<QLabel>(bar, "label1089")->text(), QString("Back: 17"));
    // The background's cell, left-clicked: the two references trade places.
    click(bar, cellCentre(kPaletteBarGrid, 17));
    QCOMPARE(int(doc_->foreground), 17);
    QCOMPARE(int(doc_->background), 5);
    hover(bar, cellCentre(kPaletteBarGrid, 33));
    QCOMPARE(child<QLabel>(bar, "label1090")->text(), QString("(33)"));
    command(33523)->trigger();
    QTRY_VERIFY(!window_->palettes().bar());
}

// The bar and the editor exclude each other: opening one closes the other. Once a window closes,
// its pointer in palettes() reads null.
void PaletteWindowsTest::onlyOneWindowIsOpen() {
    command(33523)->trigger();
    QVERIFY(window_->palettes().bar());
    command(33522)->trigger();  // "Palette Edit", Shift+P
    QTRY_VERIFY(!window_->palettes().bar());
    QVERIFY(window_->palettes().editor() && window_->palettes().editor()->isVisible());
    // The editor's command while it is open switches to the bar, the tool button back.
    window_->palettes().paletteToolRightClick();
    QTRY_VERIFY(!window_->palettes().editor());
    QVERIFY(window_->palettes().bar());
    window_->palettes().paletteTool();
    QTRY_VERIFY(!window_->palettes().bar());
    QVERIFY(window_->palettes().editor());
    window_->palettes().editor()->close();
    QTRY_VERIFY(!window_->palettes().editor());
    // The Palette tool button of the "Tools" bar, and its right-click.
    QAction* button = command(32786);
    QVERIFY(button);
    button->trigger();
    QTRY_VERIFY(window_->palettes().bar());
    button->trigger();
    QTRY_VERIFY(!window_->palettes().bar());
    QVERIFY(window_->palettes().editor());
    // Right-clicking the tool button with id 32786 must act like paletteToolRightClick, switching
    // from the editor to the bar.
    window_->toolbars().toolButtonRightClicked(32786);
    QTRY_VERIFY(!window_->palettes().editor());
    QVERIFY(window_->palettes().bar());
    window_->palettes().bar()->close();
    QTRY_VERIFY(!window_->palettes().bar());
}

void PaletteWindowsTest::editorSliderRecoloursTheView() {
    // Filling every pixel byte with 40 makes the whole picture show palette entry 40, so
    // recolouring that entry must change what the view draws.
    std::memset(image().GetBits(), 40, size_t(image().ImageSize()));
    command(33522)->trigger();
    PaletteEditorWindow* editor = window_->palettes().editor();
    QVERIFY(editor);
    click(editor, cellCentre(kPaletteEditorGrid, 40));
    QCOMPARE(int(doc_->foreground), 40);
    QCOMPARE(child<QLabel>(editor, "label1091")->text(), QString("40"));
    auto* red = child<QSlider>(editor, "slider1077");
    auto* green = child<QSlider>(editor, "slider1078");
    auto* blue = child<QSlider>(editor, "slider1079");
    // Red at maximum with green and blue at minimum reads back as 0x0000FF, so red is stored in
    // the low byte; the blue edit later adds 0xFF00FF's high byte.
    red->triggerAction(QAbstractSlider::SliderToMaximum);
    green->triggerAction(QAbstractSlider::SliderToMinimum);
    blue->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(image().GetPaletteEntry(40), 0x0000FFu);
    QCOMPARE(child<QLineEdit>(editor, "edit1080")->text(), QString("255"));
    CBitmapEditView* view = docWindow_->viewFrame()->view();
    // Converts an image rectangle near pixel (3, 3) to window coordinates; QTRY waits for the
    // queued repaint before the grabbed pixel must turn red.
    const PixelRect shown = view->viewport().imageToWindowRect(PixelRect{3, 3, 4, 4});
    QTRY_COMPARE(view->grab().toImage().pixelColor(shown.left, shown.top), QColor(255, 0, 0));
    // Typed values are forced into range as they are typed.
    auto* blueEdit = child<QLineEdit>(editor, "edit1082");
    blueEdit->setFocus();
    // Typing 300 is forced to 255 as it is typed, and full blue with full red gives 0xFF00FF.
    test::retype(blueEdit, "300");
    QCOMPARE(blueEdit->text(), QString("255"));
    QCOMPARE(image().GetPaletteEntry(40), 0xFF00FFu);
    // HSV: no saturation is a grey of 255 * V / 100.
    QTest::mouseClick(editor->findChild<QWidget*>("radio1084"), Qt::LeftButton);
    QCOMPARE(child<QLabel>(editor, "label1085")->text(), QString("H"));
    green->triggerAction(QAbstractSlider::SliderToMinimum);  // S
    QCOMPARE(image().GetPaletteEntry(40), 0xFFFFFFu);
    QTest::mouseClick(editor->findChild<QWidget*>("radio1083"), Qt::LeftButton);
    editor->close();
    QTRY_VERIFY(!window_->palettes().editor());
}

// Entries 60 and 63 are set to known colours before the range 60 to 63 is spread. 0xF0 is 240, and
// 240 / 3 = 80, so entry 61 gets 0x50 and entry 62 gets 0xA0 (160).
void PaletteWindowsTest::editorCopySpreadUndoRedo() {
    command(33522)->trigger();
    PaletteEditorWindow* editor = window_->palettes().editor();
    QVERIFY(editor);
    image().SetPaletteEntry(60, 0x000000);
    image().SetPaletteEntry(63, 0x0000F0);
    // The previous values of 61, 62 and 100 are saved so that Undo can be checked without knowing
    // the starting palette.
    const uint32_t before61 = image().GetPaletteEntry(61), before62 = image().GetPaletteEntry(62),
                   before100 = image().GetPaletteEntry(100);
    // Dragging from cell 60 to cell 63 selects the range, which the label shows as "60-63".
    drag(editor, cellCentre(kPaletteEditorGrid, 60), cellCentre(kPaletteEditorGrid, 63));
    QCOMPARE(child<QLabel>(editor, "label1091")->text(), QString("60-63"));
    QTest::mouseClick(child<QPushButton>(editor, "button1181"), Qt::LeftButton);  // Spread
    QCOMPARE(image().GetPaletteEntry(61), 0x000050u);
    QCOMPARE(image().GetPaletteEntry(62), 0x0000A0u);
    QTest::mouseClick(child<QPushButton>(editor, "button1179"), Qt::LeftButton);  // Undo
    QCOMPARE(image().GetPaletteEntry(61), before61);
    QCOMPARE(image().GetPaletteEntry(62), before62);
    QTest::mouseClick(child<QPushButton>(editor, "button1725"), Qt::LeftButton);  // Redo
    QCOMPARE(image().GetPaletteEntry(61), 0x000050u);
    // Copy entry 60 onto 100.
    click(editor, cellCentre(kPaletteEditorGrid, 63));
    // After Copy, hovering shows "COPY" with the target index, and the next click writes the
    // selected entry's colour, 0x0000F0, into entry 100.
    QTest::mouseClick(child<QPushButton>(editor, "button1177"), Qt::LeftButton);
    hover(editor, cellCentre(kPaletteEditorGrid, 100));
    QCOMPARE(child<QLabel>(editor, "label1090")->text(), QString("COPY (100)"));
    click(editor, cellCentre(kPaletteEditorGrid, 100));
    QCOMPARE(image().GetPaletteEntry(100), 0x0000F0u);
    // The editor's own Undo key undoes the copy.
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    // Ctrl+Z is sent only after the editor becomes the active window, because it must reach the
    // editor's own shortcut; it undoes only the copy.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(image().GetPaletteEntry(100), before100);
}

// With foreground 40 and background 41, the next-entry command steps over the background: 40, then
// 41 (skipped), giving 42. The previous-entry command steps back from 42 the same way to 40, and
// the editor's label follows each move.
void PaletteWindowsTest::foregroundKeysMoveTheEditorsEntry() {
    PaletteEditorWindow* editor = window_->palettes().editor();
    QVERIFY(editor);
    click(editor, cellCentre(kPaletteEditorGrid, 40));
    click(editor, cellCentre(kPaletteEditorGrid, 41), Qt::RightButton);
    QCOMPARE(int(doc_->foreground), 40);
    QCOMPARE(int(doc_->background), 41);
    command(33585)->trigger();  // "." skips the background
    QCOMPARE(int(doc_->foreground), 42);
    QCOMPARE(child<QLabel>(editor, "label1091")->text(), QString("42"));
    command(33586)->trigger();
    QCOMPARE(int(doc_->foreground), 40);
    QCOMPARE(child<QLabel>(editor, "label1091")->text(), QString("40"));
    editor->close();
}


// A second, smaller picture becomes the active view, so the bar opened next works on it. The click
// on cell 16 leaves its foreground at 1.
void PaletteWindowsTest::closingTheShownDocumentIsLetGo() {
    DocumentWindow* other = window_->addDocument(test::whitePicture(8, 8, 4));
    other->viewFrame()->view()->setFocus();
    QTRY_COMPARE(window_->painting().activeView(), other->viewFrame()->view());
    command(33523)->trigger();
    PaletteBarWindow* bar = window_->palettes().bar();
    QVERIFY(bar);
    // A 16-colour picture: the second column is not offered.
    click(bar, cellCentre(kPaletteBarGrid, 16));
    QCOMPARE(int(other->document().foreground), 1);
    const CAnimDoc* closing = &other->document();
    other->document().setModified(false);
    // Deleting the document window directly, then processing events, lets any deferred close
    // notifications run. `closing` is kept only to compare addresses and is never dereferenced.
    delete other;
    QCoreApplication::processEvents();
    // The bar lets go of the closed picture (and follows the view now active, if any).
    QVERIFY(bar->target().doc != closing);
    QVERIFY(!bar->target().doc || bar->target().doc == doc_);
    // repaint() paints at once with whatever target the bar now holds, which must no longer be the
    // deleted document.
    bar->repaint();
    bar->close();
    QTRY_VERIFY(!window_->palettes().bar());
}

// As with the tool windows in the main frame, the palette editor must hide while the main window
// is minimised and return on restore.
void PaletteWindowsTest::minimisingHidesThePaletteWindow() {
    command(33522)->trigger();
    PaletteEditorWindow* editor = window_->palettes().editor();
    QVERIFY(editor && editor->isVisible());
    window_->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!editor->isVisible());
    window_->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(editor->isVisible());
    editor->close();
    QTRY_VERIFY(!window_->palettes().editor());
}

// QTEST_MAIN creates the application and runs the slots in declaration order, as the shared state
// above needs.
QTEST_MAIN(PaletteWindowsTest)
#include "PaletteWindowsTest.moc"
