/*
 * Supplies the Brush menu's command rows as one table. Each row pairs a command id with its menu
 * text, an optional shortcut key, how scripts may use it, its kind and a number within the Brush
 * menu. The numbers run in steps of ten, and the hundreds group related commands: flips and
 * rotations, sizes, stretch, handle and deform, the true-colour options, and so on. The table is a
 * function-local constexpr array, so it is built once and the returned span stays valid for the
 * whole run.
 */
#include "brush/BrushCommandRows.h"


namespace pixmara {

// Callers may keep the span, since it refers to the static array and not to a temporary.
std::span<const CommandRow> brushCommandRows() {
    // The ids do not follow menu order (33503, 33505, 33502, …), so a command must be looked up by
    // its id, not by its position. Resize has no script use; its scriptHint points script writers
    // to Stretch plus a drag instead. The three options marked Toggle are Bilinear, Anti Alias and
    // Use Animated Brushes.
    static constexpr CommandRow rows[] = {
        {.id = 33503, .text = "Flip Horizontally", .keys = "H", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 310}}}},
        {.id = 33505, .text = "Flip Vertically", .keys = "V", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 320}}}},
        {.id = 33502, .text = "Rotate 90° Clockwise", .keys = "N", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 330}}}},
        {.id = 33531, .text = "Rotate Any Angle", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 340}}}},
        {.id = 33532, .text = "Double Size", .keys = ">", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 410}}}},
        {.id = 33533, .text = "Halve Size", .keys = "<", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 420}}}},
        {.id = 33534, .text = "Resize", .scriptHint = "a script resizes the brush by stretching it: command Stretch, then drag", .menus = {{{Menu::Brush, 430}}}},
        {.id = 33552, .text = "Enlarge Brush Size", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 440}}}},
        {.id = 33553, .text = "Shrink Brush Size", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 450}}}},
        {.id = 33529, .text = "Stretch", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 510}}}},
        {.id = 33530, .text = "Handle", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 520}}}},
        {.id = 33628, .text = "Deform", .menus = {{{Menu::Brush, 530}}}},
        {.id = 33625, .text = "Use Bilinear Interpolation For True Colour Manipulation", .kind = CommandKind::Toggle, .menus = {{{Menu::Brush, 610}}}},
        {.id = 33610, .text = "Anti Alias True Colour Brush Pasting", .kind = CommandKind::Toggle, .menus = {{{Menu::Brush, 620}}}},
        {.id = 33662, .text = "Copy Whole Image Into Brush", .keys = "Ctrl+A", .script = ScriptUse::BrushTransform, .menus = {{{Menu::Brush, 710}}}},
        {.id = 33620, .text = "Make New Image From Brush", .keys = "M", .menus = {{{Menu::Brush, 720}}}},
        {.id = 33543, .text = "Use Animated Brushes", .kind = CommandKind::Toggle, .menus = {{{Menu::Brush, 810}}}},
        {.id = 33539, .text = "Animated Brush Settings", .menus = {{{Menu::Brush, 820}}}},
        {.id = 33540, .text = "Next Frame In Animated Brush", .keys = "8", .menus = {{{Menu::Brush, 830}}}},
        {.id = 33541, .text = "Previous Frame In Animated Brush", .keys = "7", .menus = {{{Menu::Brush, 840}}}},
        {.id = 33542, .text = "First Frame In Animated Brush", .keys = "9", .menus = {{{Menu::Brush, 850}}}},
        {.id = 33517, .text = "Load Brush", .menus = {{{Menu::Brush, 910}}}},
        {.id = 33518, .text = "Save Brush As", .menus = {{{Menu::Brush, 920}}}},
    };
    // The array converts to a span of all 23 rows, its size taken from the array.
    return rows;
}

}  // namespace pixmara
