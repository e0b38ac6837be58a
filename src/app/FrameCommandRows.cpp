/*
 * Declares the frame's commands as one constant table. Each row gives a numeric id, the menu text
 * with its & mnemonic, the keys, the tool tip, and the menus it appears in with a number beside
 * each. The rows that set needsDocument to false are Exit, the new-image Paste, Full Screen, Print
 * Setup and the four Help entries.
 */
#include "app/FrameCommandRows.h"


namespace pixmara {

std::span<const CommandRow> frameCommandRows() {
    // The static constexpr array outlives every call, so the returned span stays valid. Several
    // keys for one command are separated by '|', as in "Ctrl+W|Ctrl+F4". The Paste row is listed
    // in two menus, one for when no document is open. commandTable gathers these rows right after
    // the file rows, so a text that a later feature also uses finds the row here.
    static constexpr CommandRow rows[] = {
        {.id = 57602, .text = "&Close", .keys = "Ctrl+W|Ctrl+F4", .tip = "Close", .menus = {{{Menu::File, 30}}}},
        {.id = 57665, .text = "E&xit", .keys = "Ctrl+Q", .tip = "Exit", .needsDocument = false, .menus = {{{Menu::File, 410}}}},
        {.id = 33623, .text = "Duplicate Image", .keys = "Ctrl+Space", .tip = "Duplicate Image", .script = ScriptUse::Duplicate, .menus = {{{Menu::Edit, 210}}}},
        {.id = 33621, .text = "&Copy Image To Clipboard", .keys = "Ctrl+C", .tip = "Copy Image To Clipboard", .menus = {{{Menu::Edit, 310}}}},
        {.id = 33622, .text = "&Paste Image From Clipboard", .keys = "Ctrl+V", .tip = "Paste New Image", .needsDocument = false, .menus = {{{Menu::EditWithoutDocument, 10}, {Menu::Edit, 320}}}},
        {.id = 33652, .text = "Paste Clipboard Image Into Current Image", .keys = "Ctrl+Shift+V", .tip = "Paste Clipboard Image Into Current Image", .menus = {{{Menu::Edit, 330}}}},
        {.id = 57648, .text = "New &Window", .keys = "W", .tip = "Additional View Window", .menus = {{{Menu::Window, 10}}}},
        {.id = 57650, .text = "&Cascade", .tip = "Cascade", .menus = {{{Menu::Window, 20}}}},
        {.id = 57651, .text = "&Tile", .tip = "Tile", .menus = {{{Menu::Window, 30}}}},
        {.id = 57653, .text = "&Split", .tip = "Split", .menus = {{{Menu::Window, 40}}}},
        {.id = 57680, .text = "Ne&xt Window", .keys = "Ctrl+Tab", .tip = "Next Window", .menus = {{{Menu::Window, 110}}}},
        {.id = 57681, .text = "Pre&vious Window", .keys = "Ctrl+Shift+Tab|Ctrl+Shift+Backtab", .tip = "Previous Window", .menus = {{{Menu::Window, 120}}}},
        {.id = 34920, .text = "&Full Screen", .keys = "F11", .tip = "Full Screen", .kind = CommandKind::Toggle, .needsDocument = false, .menus = {{{Menu::Toolbars, 110}}}},
        {.id = 57607, .text = "&Print...", .keys = "Ctrl+P", .tip = "Print", .menus = {{{Menu::File, 220}}}},
        {.id = 57606, .text = "Print Setup...", .tip = "Print Setup", .needsDocument = false, .menus = {{{Menu::File, 230}}}},
        {.id = 33611, .text = "&Help", .tip = "Help", .needsDocument = false, .menus = {{{Menu::Help, 10}}}},
        {.id = 33663, .text = "Online Help", .tip = "Online Help", .needsDocument = false, .menus = {{{Menu::Help, 20}}}},
        {.id = 33660, .text = "Quick Tip", .tip = "Quick Tip", .needsDocument = false, .menus = {{{Menu::Help, 30}}}},
        {.id = 57664, .text = "&About Pixmara...", .tip = "About", .needsDocument = false, .menus = {{{Menu::Help, 110}}}},
    };
    // The array converts to a span over all 19 rows.
    return rows;
}

}  // namespace pixmara
