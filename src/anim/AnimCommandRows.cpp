/*
 * Supplies the rows for the Anim menu's commands, plus the sprite sheet export placed in the File
 * menu, as one static table read through a span. Each row pairs a command id with its menu text,
 * where a tab separates the shown shortcut, its keys, its status prompt, its script use, its kind
 * and its menu with a number placing it there.
 */
#include "anim/AnimCommandRows.h"


namespace pixmara {

std::span<const CommandRow> animCommandRows() {
    // The table is static constexpr, so the span returned below stays valid for the whole run.
    // Only the first five rows, which change or move between frames, carry a script use. Fields a
    // row leaves out take CommandRow's defaults.
    static constexpr CommandRow rows[] = {
        {.id = 32757, .text = "Add Frame\tIns", .keys = "Ins", .prompt = "Add copy of current frame", .script = ScriptUse::Frame, .menus = {{{Menu::Anim, 110}}}},
        {.id = 33515, .text = "Remove Frame\tDel", .keys = "Del", .prompt = "Remove current frame", .script = ScriptUse::Frame, .menus = {{{Menu::Anim, 120}}}},
        {.id = 32881, .text = "Go Back Frame\t1", .keys = "1", .prompt = "Go back a frame in animation", .script = ScriptUse::Frame, .menus = {{{Menu::Anim, 210}}}},
        {.id = 32880, .text = "Advance Frame\t2", .keys = "2", .prompt = "Advance frame in animation", .script = ScriptUse::Frame, .menus = {{{Menu::Anim, 220}}}},
        {.id = 32882, .text = "Go to Frame\t3", .keys = "3", .prompt = "Go to frame in animation", .script = ScriptUse::Frame, .menus = {{{Menu::Anim, 230}}}},
        {.id = 32883, .text = "Play Loop\t4", .keys = "4", .prompt = "Play animation in a continuous loop", .menus = {{{Menu::Anim, 310}}}},
        {.id = 32884, .text = "Play Once\t5", .keys = "5", .prompt = "Play animation once", .menus = {{{Menu::Anim, 320}}}},
        {.id = 32885, .text = "Play Ping-Pong\t6", .keys = "6", .prompt = "Play animation forward then backwards in a continuous loop", .menus = {{{Menu::Anim, 330}}}},
        {.id = 33524, .text = "Stop Animation\tSpace", .prompt = "Stop the animation animating", .menus = {{{Menu::Anim, 340}}}},
        {.id = 32886, .text = "Animation Editor\t0", .keys = "0", .prompt = "Animation Editor", .menus = {{{Menu::Anim, 410}}}},
        {.id = 34960, .text = "Onion S&kin", .tip = "Onion Skin", .prompt = "Show the frames before and after the current one as faint ghosts", .kind = CommandKind::Toggle, .menus = {{{Menu::Anim, 510}}}},
        {.id = 34961, .text = "Onion Skin Settings...", .tip = "Onion Skin Settings", .prompt = "Choose how many frames the onion skin shows and how strongly", .menus = {{{Menu::Anim, 520}}}},
        {.id = 32756, .text = "Compose Animation Sequen&ce...", .tip = "Compose Animation", .menus = {{{Menu::Anim, 10}}}},
        {.id = 34962, .text = "Export Sprite S&heet...", .tip = "Export Sprite Sheet", .menus = {{{Menu::File, 210}}}},
    };
    // The span covers all fourteen rows and takes its size from the array.
    return rows;
}

}  // namespace pixmara
