#pragma once
// The program's commands as data: one row per command, declared by the
// feature that owns it. The window builds its actions, menus and keys from
// the rows; the script runner finds commands in the same rows by text, id
// or key. A row says what a command is and where it shows; the window
// binds the function that runs it (a script runs it by its ScriptUse).

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pixmara {

// What the window makes of the command.
enum class CommandKind {
    Command,  // runs once
    Tool,     // a tool choice: its button stays pressed while the tool is chosen
    Toggle,   // an on/off choice with a check mark
};

// How a script runs the command without the window.
enum class ScriptUse {
    Process,         // an adjustment or filter of the process table
    Geometry,        // Resize/Crop, Rotate, the flips
    Edit,            // Undo, Redo, Clear
    Tool,            // a tool-bar button: a tool, a toggle or a one-shot tool
    Brush,           // the brush commands of the Brush menu
    BrushTransform,  // the brush transforms, grabbing the whole image, the brush mouse tools
    PickColour,      // "C" and "Shift+C" at the last point of the script
    ColourDepth,     // Change Number Of Colours
    Palette,         // ordering the palette, stepping the foreground colour reference
    MergeLayers,     // Merge Layers/Alpha Channel
    Frame,           // the frame commands of the Anim menu
    Save,            // Save in place
    Duplicate,       // Duplicate Image
    WindowOnly,      // needs the window (views, tool windows, clipboard, playback)
};

// The menus of the menu bar, in the frame's order.
enum class Menu {
    None,
    File,
    BatchConvert,
    EditWithoutDocument,  // the Edit menu shown while no document is open
    Edit,
    Brush,
    Palette,
    PaletteOrder,  // the Palette menu's "Order Palette Colours" submenu
    Image,
    Anim,
    Window,
    Toolbars,
    Help,
};

// A place in a menu: items sort by order; a new hundred starts a group
// after a separator (120 and 130 stand together, 210 comes after a line).
struct MenuPlace {
    Menu menu = Menu::None;
    int order = 0;
};

struct CommandRow {
    int id = 0;
    // The menu text with its & marks. A text may show a key after a tab
    // that another command or the view handles ("Clear\tBackspace").
    const char* text = "";
    // The keys that run it, as menus show them; more than one with "|":
    // "Ctrl+W|Ctrl+F4". A script's key is the first.
    const char* keys = "";
    const char* tip = "";     // the tool-bar button's tip; "" keeps the text
    const char* prompt = "";  // the status-bar prompt; "" repeats the tip
    CommandKind kind = CommandKind::Command;
    bool needsDocument = true;  // offered only while a document is open
    ScriptUse script = ScriptUse::WindowOnly;
    // For a window-only command: what a script uses instead.
    const char* scriptHint = nullptr;
    std::array<MenuPlace, 2> menus{};

    // The text without & marks and without a key after a tab: "Save".
    std::string name() const;
    // The first of the keys ("" when none).
    std::string key() const;
    std::vector<std::string> allKeys() const;
};

// The hint of a window-only command that names no other way.
inline constexpr const char* kNeedsWindowHint = "it needs the editor's window";

// The rows of every feature, in the order they were added: a text two
// commands share finds the first (the image's flips before the brush's).
class CommandTable {
public:
    void add(std::span<const CommandRow> rows);
    const std::vector<CommandRow>& rows() const { return rows_; }

    const CommandRow* findById(int id) const;
    // By menu text (case and & marks ignored, a key after a tab dropped).
    const CommandRow* findByText(std::string_view text) const;
    // By key as the menus show it ("Shift+C", "ctrl+z"; case ignored).
    const CommandRow* findByKey(std::string_view key) const;

private:
    std::vector<CommandRow> rows_;
};

// A menu text without its & marks (&& stays one &) and without the key
// after the tab: "&Save\tCtrl+S" -> "Save".
std::string plainMenuText(std::string_view menuText);

}  // namespace pixmara
