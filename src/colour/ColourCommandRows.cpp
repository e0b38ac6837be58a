/*
 * Lists the colour commands as one static table of CommandRow entries. Each row gives an id, its
 * menu text, optional keys, a tooltip and script use, and one or two menu placements with an order
 * number. The array is static constexpr, so the returned span stays valid for the whole program
 * run.
 */
#include "colour/ColourCommandRows.h"


namespace pixmara {

std::span<const CommandRow> colourCommandRows() {
    // Within a menu, order numbers step by 10 and each group starts on a new hundred (110, 210,
    // 410, 510), leaving room for insertions. The three remap rows and Change Number Of Colours
    // appear in two menus each.
    static constexpr CommandRow rows[] = {
        {.id = 33523, .text = "Palette View", .keys = "P", .menus = {{{Menu::Palette, 10}}}},
        {.id = 33522, .text = "Palette Edit", .keys = "Shift+P", .menus = {{{Menu::Palette, 20}}}},
        {.id = 33602, .text = "Load Palette", .menus = {{{Menu::Palette, 110}}}},
        {.id = 33601, .text = "Save Palette As", .menus = {{{Menu::Palette, 120}}}},
        {.id = 33700, .text = "Import Palette...", .tip = "Import Palette", .menus = {{{Menu::Palette, 130}}}},
        {.id = 33701, .text = "Export Palette...", .tip = "Export Palette", .menus = {{{Menu::Palette, 140}}}},
        {.id = 33586, .text = "Decrement Foreground Colour Ref", .keys = ",", .script = ScriptUse::Palette, .menus = {{{Menu::Palette, 210}}}},
        {.id = 33585, .text = "Increment Foreground Colour Ref", .keys = ".", .script = ScriptUse::Palette, .menus = {{{Menu::Palette, 220}}}},
        {.id = 33546, .text = "Light To Dark", .script = ScriptUse::Palette, .menus = {{{Menu::PaletteOrder, 10}}}},
        {.id = 33550, .text = "Dark To Light", .script = ScriptUse::Palette, .menus = {{{Menu::PaletteOrder, 20}}}},
        {.id = 33548, .text = "Group R, G && B", .script = ScriptUse::Palette, .menus = {{{Menu::PaletteOrder, 30}}}},
        {.id = 33509, .text = "Remap Brush Palette To Image Palette", .menus = {{{Menu::Brush, 1010}, {Menu::Palette, 410}}}},
        {.id = 33508, .text = "Remap Image Palette To Brush Palette", .menus = {{{Menu::Brush, 1020}, {Menu::Palette, 420}}}},
        {.id = 33510, .text = "Use Brush Palette", .menus = {{{Menu::Brush, 1030}, {Menu::Palette, 430}}}},
        {.id = 33608, .text = "Change Number Of Colours", .tip = "Change Number Of Colours", .script = ScriptUse::ColourDepth, .menus = {{{Menu::Palette, 510}, {Menu::Image, 120}}}},
    };
    // Returns a view of the static array; no copy is made.
    return rows;
}

}  // namespace pixmara
