/*
 * Manages the palette bar and editor windows. Opening one closes the other, and each is created
 * fresh with WA_DeleteOnClose and held by a QPointer that turns null when Qt deletes it. The
 * windows' callbacks are forwarded to this object's std::function members, any of which may be
 * left unset. The last followed target is kept, so a newly opened window starts on it, and each
 * window's position is saved when it finishes.
 */
#include "colour/ui/PaletteBarAndEditor.h"

#include <QWidget>

#include "colour/ui/PaletteBarWindow.h"
#include "colour/ui/PaletteEditorWindow.h"
#include "image/CAnimDoc.h"

namespace pixmara::ui {

namespace {

// Lets the forwarded callbacks stay unset without a check at every call site.
void call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

PaletteBarAndEditor::PaletteBarAndEditor(platform::Prompter& prompter, QWidget* mainWindow)
    : QObject(mainWindow), prompter_(prompter), main_(mainWindow) {}

// Deletes any window still open; a pointer already nulled by a deletion gives null, and deleting
// null does nothing.
PaletteBarAndEditor::~PaletteBarAndEditor() {
    delete bar_.data();
    delete editor_.data();
}

PaletteBarWindow* PaletteBarAndEditor::bar() const { return bar_.data(); }
PaletteEditorWindow* PaletteBarAndEditor::editor() const { return editor_.data(); }

// Puts the window's frame rightGap pixels inside the main window's right edge and 80 pixels below
// its top. For example, with the main frame's right at 1000, a 200-pixel-wide window and a gap of
// 63, x is 737. Returns (0, 0) once the main window is gone.
QPoint PaletteBarAndEditor::placeFor(QWidget* window, int rightGap) const {
    if (!main_) return {};
    const QRect frame = main_->frameGeometry();
    return QPoint(frame.right() - rightGap - window->frameGeometry().width(), frame.top() + 80);
}

void PaletteBarAndEditor::openBar() {
    // Closing the editor first is what keeps the two windows from being open together.
    closeEditor();
    if (bar_) return;
    bar_ = new PaletteBarWindow(main_);
    bar_->setAttribute(Qt::WA_DeleteOnClose);
    // refresh() runs after the program's callback, so both windows redraw with the references as
    // they stand then.
    bar_->referencesChanged = [this] {
        call(referencesChanged);
        refresh();
    };
    bar_->returnFocus = [this] { call(returnFocus); };
    // The position is read when the dialog finishes, while bar_ still points at it, so the next
    // openBar puts it back in the same place.
    connect(bar_, &QDialog::finished, this, [this] { barPosition_ = bar_->pos(); });
    bar_->setTarget(target_);
    // The first opening has no saved position and is placed with a 63-pixel gap (65 for the
    // editor).
    bar_->move(barPosition_ ? *barPosition_ : placeFor(bar_, 63));
    bar_->show();
    if (windowOpened) windowOpened(bar_);
}

void PaletteBarAndEditor::openEditor() {
    closeBar();
    if (editor_) return;
    editor_ = new PaletteEditorWindow(prompter_, main_);
    editor_->setAttribute(Qt::WA_DeleteOnClose);
    editor_->referencesChanged = [this] { call(referencesChanged); };
    editor_->coloursEdited = [this] { call(coloursEdited); };
    editor_->previewOff = [this] { call(previewOff); };
    editor_->returnFocus = [this] { call(returnFocus); };
    connect(editor_, &QDialog::finished, this, [this] { editorPosition_ = editor_->pos(); });
    editor_->openFor(target_);
    editor_->move(editorPosition_ ? *editorPosition_ : placeFor(editor_, 65));
    editor_->show();
    if (windowOpened) windowOpened(editor_);
}

void PaletteBarAndEditor::closeBar() {
    if (bar_) bar_->close();
}

void PaletteBarAndEditor::closeEditor() {
    if (editor_) editor_->close();
}

void PaletteBarAndEditor::toggleBar() {
    if (bar_) closeBar();
    else openBar();
}

void PaletteBarAndEditor::toggleEditor() {
    if (editor_) closeEditor();
    else openEditor();
}

void PaletteBarAndEditor::paletteTool() {
    if (bar_) openEditor();
    else openBar();
}

void PaletteBarAndEditor::paletteToolRightClick() {
    if (editor_) openBar();
    else openEditor();
}

void PaletteBarAndEditor::follow(const PaletteTarget& target) {
    target_ = target;
    if (bar_) bar_->setTarget(target_);
    if (editor_) editor_->follow(target_);
}

// Only a target on this document is dropped; a target on another document is left alone.
void PaletteBarAndEditor::forgetDocument(const CAnimDoc& doc) {
    if (target_.doc == &doc) follow(PaletteTarget{});
}

void PaletteBarAndEditor::refresh() {
    if (bar_) bar_->refresh();
    if (editor_) editor_->refresh();
}

// Without an editor or a document only the selection is skipped; refresh() still redraws the bar's
// new foreground.
void PaletteBarAndEditor::selectForeground() {
    if (editor_ && target_.doc) editor_->selectIndex(target_.doc->foreground);
    refresh();
}

}  // namespace pixmara::ui
