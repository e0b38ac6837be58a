/*
 * Command table rows for New, Open, Save and Save As, each with its id, menu text, shortcut,
 * tooltip and File menu position.
 */
#include "formats/FileCommandRows.h"


namespace pixmara {

namespace {

// These hints name the script statement to use instead of the command; Save has a script use of
// its own.
constexpr const char* kUseOpen = "a script opens files with: open FILE";
constexpr const char* kUseNew = "a script makes documents with: new image ... | new animation ...";
constexpr const char* kUseSave = "a script saves under a new name with: save FILE";

}  // namespace

std::span<const CommandRow> fileCommandRows() {
    // The array is static, so the returned span stays valid after the call.
    static constexpr CommandRow rows[] = {
        {.id = 57600, .text = "&New", .keys = "Ctrl+N", .tip = "New", .needsDocument = false, .scriptHint = kUseNew, .menus = {{{Menu::File, 10}}}},
        {.id = 57601, .text = "&Open...", .keys = "Ctrl+O", .tip = "Open", .needsDocument = false, .scriptHint = kUseOpen, .menus = {{{Menu::File, 20}}}},
        {.id = 33500, .text = "&Save", .keys = "Ctrl+S", .tip = "Save", .script = ScriptUse::Save, .menus = {{{Menu::File, 40}}}},
        {.id = 33501, .text = "Save &As...", .keys = "Ctrl+Shift+S", .tip = "Save As", .scriptHint = kUseSave, .menus = {{{Menu::File, 50}}}},
    };
    return rows;
}

}  // namespace pixmara
