#pragma once
// The "Text Options" window (dialog 124) for the Text tool's humble dialog.
// Controls are named after their control ids: the typeface list "list1011",
// the size list "list1014", the styles "check1012" (Bold), "check1013"
// (Italic), "check1018" (Underline), "check1019" (Strikeout), the sample
// "sample1017", the text "edit1000", the hidden "check1015" (Anti-alias);
// OK is "button1" and Cancel "button2".

class QWidget;

namespace pixmara {
struct TextOptionsDialog;
}

namespace pixmara::ui {

class QtPrompter;

// Shows the window modally; OK with an empty text shows "No Text" and the
// window stays up. True for OK, with the values filled in.
bool runTextOptionsWindow(QWidget* parent, TextOptionsDialog& values);
void registerTextOptionsWindow(QtPrompter& prompter);

}  // namespace pixmara::ui
