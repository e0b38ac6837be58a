#pragma once
// The editor's menu and tool-bar commands as scripts name them: the command
// id, the menu text as the window registers it (without the & marks and the
// key after the tab), the key the window binds to it, and how a script runs
// it without a window. The window's command registry is checked against
// this list by a window test, so the two cannot drift apart.

#include <string>
#include <string_view>
#include <vector>

namespace pixmara::batch {

enum class ScriptCommandKind {
    Process,      // an adjustment or filter of the process table
    Geometry,     // Resize/Crop, Rotate, the flips
    Edit,         // Undo, Redo, Clear
    Tool,         // a tool-bar button: a tool, a toggle or a one-shot tool
    Brush,        // the brush commands of the Brush menu
    BrushTransform,  // the brush transforms, grabbing the whole image, the brush mouse tools
    PickColour,   // "C" and "Shift+C" at the last point of the script
    ColourDepth,  // Change Number Of Colours
    Palette,      // ordering the palette, stepping the foreground colour reference
    MergeLayers,  // Merge Layers/Alpha Channel
    Frame,        // the frame commands of the Anim menu
    Save,         // Save in place
    Duplicate,    // Duplicate Image
    WindowOnly,   // needs the window (views, tool windows, clipboard, playback)
};

struct ScriptCommand {
    int id;
    std::string text;  // "Rotate 90° Clockwise"
    std::string key;   // "Shift+N"; empty when the window binds no key
    ScriptCommandKind kind;
    const char* hint = nullptr;  // for a window-only command: what a script uses instead
};

// Every command, the process table's adjustments and filters included.
const std::vector<ScriptCommand>& scriptCommands();

// By menu text (case and & marks ignored, the key after a tab dropped) or
// by id number; nullptr when none matches.
const ScriptCommand* findScriptCommand(std::string_view textOrId);
const ScriptCommand* findScriptCommandById(int id);
// By key as the menus show it ("Shift+C", "ctrl+z"; case ignored).
const ScriptCommand* findScriptCommandByKey(std::string_view key);

// A menu text without its & marks (&& stays one &) and without the key
// after the tab: "&Save\tCtrl+S" -> "Save".
std::string plainMenuText(std::string_view menuText);

}  // namespace pixmara::batch
