#pragma once
// The modal settings windows of the painting tools ("Circle Tool", "Square
// Tool", "Spray Paint Options", "Magnification Options", "Symmetry
// Options", "Red Eye Elimination Settings") and the frame range window, registered with the Qt prompter so
// that PainterState's settings commands show them. Controls are named after
// their control ids ("radio1038", "edit1003", "spin1001", "button1026");
// OK is "button1" and Cancel "button2".

class QDialog;
class QDialogButtonBox;

namespace pixmara::ui {

class QtPrompter;

void registerPaintingDialogs(QtPrompter& prompter);

// OK / Cancel row shared by the tool windows: accepts and rejects `dialog`.
QDialogButtonBox* makeOkCancel(QDialog* dialog);

}  // namespace pixmara::ui
