/*
 * Lists the painting commands as one static table of rows. Each row can give an id, label, keys,
 * tool-tip, prompt, kind, script use and menu placement. Any field a row leaves out takes
 * CommandRow's default. Each tool-bar row takes its prompt from toolButtonPrompt for the matching
 * ToolId.
 */
#include "view/PaintingCommandRows.h"

#include "view/ToolTraits.h"

namespace pixmara {

// The table is a function-local static, so it is built on the first call (thread-safely, by C++
// rules) and lives to the end of the program. The returned span points into it and stays valid.
// Callers see the rows in the order written here. The rows use designated initializers, which must
// follow CommandRow's member order. A new field must therefore sit in that order in every row that
// sets it.
std::span<const CommandRow> paintingCommandRows() {
    // Rows marked CommandKind::Tool differ from the other tool-bar rows (Brush Special Effects,
    // Clear Image, Undo, Redo and Palette), which keep the default kind. Palette, both brush
    // selectors, the zoom rows and both clamp rows set no script use, and the brush selectors give
    // a scriptHint in its place. Redo's keys hold two bindings joined by '|'. Clear and Clamp
    // Frame show a key in their text after a tab, while Clear Image binds Backspace in keys. Clamp
    // Image has no keys and no menu.
    static const CommandRow rows[] = {
        {.id = 57643, .text = "&Undo", .keys = "Ctrl+Z", .script = ScriptUse::Edit, .menus = {{{Menu::Edit, 10}}}},
        {.id = 57644, .text = "&Redo", .keys = "Ctrl+Y|Ctrl+Shift+Z", .script = ScriptUse::Edit, .menus = {{{Menu::Edit, 20}}}},
        {.id = 57632, .text = "Clear\tBackspace", .script = ScriptUse::Edit, .menus = {{{Menu::Edit, 110}}}},
        {.id = 32775, .text = "Paint", .tip = "Paint", .prompt = toolButtonPrompt(ToolId::Paint), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32779, .text = "Pick Up A Colour", .tip = "Pick Up A Colour", .prompt = toolButtonPrompt(ToolId::PickColour), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32792, .text = "Line", .tip = "Line", .prompt = toolButtonPrompt(ToolId::Line), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32784, .text = "Curve", .tip = "Curve", .prompt = toolButtonPrompt(ToolId::Curve), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32781, .text = "Unfilled Square", .tip = "Unfilled Square", .prompt = toolButtonPrompt(ToolId::UnfilledSquare), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32780, .text = "Filled Square", .tip = "Filled Square", .prompt = toolButtonPrompt(ToolId::FilledSquare), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32782, .text = "Unfilled Circle", .tip = "Unfilled Circle", .prompt = toolButtonPrompt(ToolId::UnfilledCircle), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32783, .text = "Filled Circle", .tip = "Filled Circle", .prompt = toolButtonPrompt(ToolId::FilledCircle), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32777, .text = "Fill", .tip = "Fill", .prompt = toolButtonPrompt(ToolId::Fill), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32788, .text = "Spray", .tip = "Spray", .prompt = toolButtonPrompt(ToolId::Spray), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32778, .text = "Magnify", .tip = "Magnify", .prompt = toolButtonPrompt(ToolId::Magnify), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32790, .text = "Handle Image", .tip = "Handle Image", .prompt = toolButtonPrompt(ToolId::HandleImage), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32791, .text = "Crop", .tip = "Crop", .prompt = toolButtonPrompt(ToolId::Crop), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32789, .text = "Text", .tip = "Text", .prompt = toolButtonPrompt(ToolId::Text), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32793, .text = "Colour Stencil", .tip = "Colour Stencil", .prompt = toolButtonPrompt(ToolId::ColourStencil), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32794, .text = "Symmetry Pattern", .tip = "Symmetry Pattern", .prompt = toolButtonPrompt(ToolId::SymmetryPattern), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32798, .text = "Brush Special Effects", .tip = "Brush Special Effects", .prompt = toolButtonPrompt(ToolId::BrushEffects), .script = ScriptUse::Tool},
        {.id = 32795, .text = "Scroll Push", .tip = "Scroll Push", .prompt = toolButtonPrompt(ToolId::ScrollPush), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32797, .text = "Clear Image", .keys = "Backspace", .tip = "Clear Image", .prompt = toolButtonPrompt(ToolId::ClearImage), .script = ScriptUse::Tool},
        {.id = 32800, .text = "Undo", .tip = "Undo", .prompt = toolButtonPrompt(ToolId::Undo), .script = ScriptUse::Tool},
        {.id = 32801, .text = "Redo", .tip = "Redo", .prompt = toolButtonPrompt(ToolId::Redo), .script = ScriptUse::Tool},
        {.id = 32776, .text = "Red Eye Filter", .tip = "Red Eye Filter", .prompt = toolButtonPrompt(ToolId::RedEye), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32786, .text = "Palette", .tip = "Palette", .prompt = toolButtonPrompt(ToolId::Palette)},
        {.id = 32785, .text = "Grab Square Brush", .tip = "Grab Square Brush", .prompt = toolButtonPrompt(ToolId::GrabSquareBrush), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 32787, .text = "Grab Shaped Brush", .tip = "Grab Shaped Brush", .prompt = toolButtonPrompt(ToolId::GrabShapedBrush), .kind = CommandKind::Tool, .script = ScriptUse::Tool},
        {.id = 33639, .text = "Use Paint Tool", .keys = "A", .script = ScriptUse::Brush, .menus = {{{Menu::Brush, 10}}}},
        {.id = 33583, .text = "Use Single Pixel Brush", .keys = "E", .script = ScriptUse::Brush, .menus = {{{Menu::Brush, 110}}}},
        {.id = 33582, .text = "Restore Previous Brush", .keys = "R", .script = ScriptUse::Brush, .menus = {{{Menu::Brush, 120}}}},
        {.id = 33544, .text = "Single Colour", .script = ScriptUse::Brush, .menus = {{{Menu::Brush, 130}}}},
        {.id = 33651, .text = "Brush Selector", .scriptHint = "a script chooses brushes with: brush NAME", .menus = {{{Menu::Brush, 20}}}},
        {.id = 32895, .text = "Quick Brush Selector", .keys = "Q", .scriptHint = "a script chooses brushes with: brush NAME", .menus = {{{Menu::Brush, 30}}}},
        {.id = 33659, .text = "Pick Colour", .keys = "C", .script = ScriptUse::PickColour, .menus = {{{Menu::Brush, 210}}}},
        {.id = 33658, .text = "Pick Background Colour", .keys = "Shift+C", .script = ScriptUse::PickColour, .menus = {{{Menu::Brush, 220}}}},
        {.id = 33637, .text = "Zoom Into Image", .tip = "Zoom Into Image", .menus = {{{Menu::Image, 10}}}},
        {.id = 33638, .text = "Zoom Out Of Image", .tip = "Zoom Out Of Image", .menus = {{{Menu::Image, 20}}}},
        {.id = 33636, .text = "Unzoom Image", .tip = "Unzoom Image", .menus = {{{Menu::Image, 30}}}},
        {.id = 34901, .text = "Zoom to Fit", .keys = "Ctrl+0", .tip = "Zoom to Fit", .menus = {{{Menu::Image, 40}}}},
        {.id = 34902, .text = "Actual Size", .keys = "Ctrl+1", .tip = "Actual Size", .menus = {{{Menu::Image, 50}}}},
        {.id = 33526, .text = "Clamp Frame\tF", .tip = "Clamp Frame\tF", .menus = {{{Menu::Image, 60}}}},
        {.id = 32796, .text = "Clamp Image", .tip = "Clamp Image"},
    };
    // The array converts to a span whose length comes from the array's bound, so adding or
    // removing a row needs no separate count.
    return rows;
}

}  // namespace pixmara
