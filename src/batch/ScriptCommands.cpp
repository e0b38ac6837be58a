/*
 * Builds the table a script uses to name editor commands, and looks commands up in it by id, by
 * menu text or by key. The fixed rows give each menu and tool-bar command its id, text, key and
 * kind. A window-only row also carries a hint that points the script writer to what to use
 * instead. Rows for the process table's operations are appended after the fixed ones. The list is
 * built on first use and shared by every lookup. Each lookup scans it from the start, so when two
 * rows share a text or key, the earlier row wins.
 */
#include "batch/ScriptCommands.h"

#include <charconv>

#include "batch/ScriptReader.h"
#include "process/ProcessOperations.h"

namespace pixmara::batch {

namespace {

using K = ScriptCommandKind;

// These hint texts are shared by many WindowOnly rows. The rest of the hints are written inline on
// the row they belong to.
constexpr const char* kUseOpen = "a script opens files with: open FILE";
constexpr const char* kUseNew = "a script makes documents with: new image ... | new animation ...";
constexpr const char* kUseSave = "a script saves under a new name with: save FILE";
constexpr const char* kNeedsWindow = "it needs the editor's window";

// Row order matters because lookups return the first match. "Undo" appears twice: the Edit row
// (57643) is found by text before the tool-bar one (32800). Likewise the image flips and quarter
// turn come before the brush transforms of the same text, which a script can then reach only by
// key or id.
std::vector<ScriptCommand> buildCommands() {
    std::vector<ScriptCommand> list = {
        // File and Edit menus.
        {57600, "New", "Ctrl+N", K::WindowOnly, kUseNew},
        {57601, "Open...", "Ctrl+O", K::WindowOnly, kUseOpen},
        {57602, "Close", "Ctrl+W", K::WindowOnly, kNeedsWindow},
        {33500, "Save", "Ctrl+S", K::Save},
        {33501, "Save As...", "Ctrl+Shift+S", K::WindowOnly, kUseSave},
        {57665, "Exit", "Ctrl+Q", K::WindowOnly, kNeedsWindow},
        {33623, "Duplicate Image", "Ctrl+Space", K::Duplicate},
        {57643, "Undo", "Ctrl+Z", K::Edit},
        {57644, "Redo", "Ctrl+Y", K::Edit},
        {57632, "Clear", "", K::Edit},
        {33621, "Copy Image To Clipboard", "Ctrl+C", K::WindowOnly, kNeedsWindow},
        {33622, "Paste Image From Clipboard", "Ctrl+V", K::WindowOnly, kNeedsWindow},
        {33652, "Paste Clipboard Image Into Current Image", "Ctrl+Shift+V", K::WindowOnly, kNeedsWindow},
        // The tool bar.
        {32775, "Paint", "", K::Tool},
        {32779, "Pick Up A Colour", "", K::Tool},
        {32792, "Line", "", K::Tool},
        {32784, "Curve", "", K::Tool},
        {32781, "Unfilled Square", "", K::Tool},
        {32780, "Filled Square", "", K::Tool},
        {32782, "Unfilled Circle", "", K::Tool},
        {32783, "Filled Circle", "", K::Tool},
        {32777, "Fill", "", K::Tool},
        {32788, "Spray", "", K::Tool},
        {32778, "Magnify", "", K::Tool},
        {32790, "Handle Image", "", K::Tool},
        {32791, "Crop", "", K::Tool},
        {32789, "Text", "", K::Tool},
        {32793, "Colour Stencil", "", K::Tool},
        {32794, "Symmetry Pattern", "", K::Tool},
        {32798, "Brush Special Effects", "", K::Tool},
        {32795, "Scroll Push", "", K::Tool},
        {32797, "Clear Image", "Backspace", K::Tool},
        {32800, "Undo", "", K::Tool},
        {32801, "Redo", "", K::Tool},
        {32776, "Red Eye Filter", "", K::Tool},
        {32786, "Palette", "", K::WindowOnly, kNeedsWindow},
        // Brush menu.
        {33639, "Use Paint Tool", "A", K::Brush},
        {33583, "Use Single Pixel Brush", "E", K::Brush},
        {33582, "Restore Previous Brush", "R", K::Brush},
        {33544, "Single Colour", "", K::Brush},
        {33651, "Brush Selector", "", K::WindowOnly, "a script chooses brushes with: brush NAME"},
        {32895, "Quick Brush Selector", "Q", K::WindowOnly, "a script chooses brushes with: brush NAME"},
        {33662, "Copy Whole Image Into Brush", "Ctrl+A", K::BrushTransform},
        {33620, "Make New Image From Brush", "M", K::WindowOnly, kNeedsWindow},
        {32785, "Grab Square Brush", "", K::Tool},
        {32787, "Grab Shaped Brush", "", K::Tool},
        {33659, "Pick Colour", "C", K::PickColour},
        {33658, "Pick Background Colour", "Shift+C", K::PickColour},
        // Palette menu.
        {33523, "Palette View", "P", K::WindowOnly, kNeedsWindow},
        {33522, "Palette Edit", "Shift+P", K::WindowOnly, kNeedsWindow},
        {33602, "Load Palette", "", K::WindowOnly, kNeedsWindow},
        {33601, "Save Palette As", "", K::WindowOnly, kNeedsWindow},
        {33700, "Import Palette...", "", K::WindowOnly, kNeedsWindow},
        {33701, "Export Palette...", "", K::WindowOnly, kNeedsWindow},
        {33586, "Decrement Foreground Colour Ref", ",", K::Palette},
        {33585, "Increment Foreground Colour Ref", ".", K::Palette},
        {33546, "Light To Dark", "", K::Palette},
        {33550, "Dark To Light", "", K::Palette},
        {33548, "Group R, G & B", "", K::Palette},
        {33509, "Remap Brush Palette To Image Palette", "", K::WindowOnly, kNeedsWindow},
        {33508, "Remap Image Palette To Brush Palette", "", K::WindowOnly, kNeedsWindow},
        {33510, "Use Brush Palette", "", K::WindowOnly, kNeedsWindow},
        // Image menu.
        {33637, "Zoom Into Image", "", K::WindowOnly, kNeedsWindow},
        {33638, "Zoom Out Of Image", "", K::WindowOnly, kNeedsWindow},
        {33636, "Unzoom Image", "", K::WindowOnly, kNeedsWindow},
        {34901, "Zoom to Fit", "Ctrl+0", K::WindowOnly, kNeedsWindow},
        {34902, "Actual Size", "Ctrl+1", K::WindowOnly, kNeedsWindow},
        {33526, "Clamp Frame", "", K::WindowOnly, kNeedsWindow},
        {32796, "Clamp Image", "", K::WindowOnly, kNeedsWindow},
        {33608, "Change Number Of Colours", "", K::ColourDepth},
        {33661, "Merge Layers/Alpha Channel", "", K::MergeLayers},
        {33640, "Layer Editor", "L", K::WindowOnly, kNeedsWindow},
        {33525, "Resize/Crop", "", K::Geometry},
        {33654, "Rotate 90\u00b0 Clockwise", "Shift+N", K::Geometry},
        {32887, "Flip Horizontally", "Shift+H", K::Geometry},
        {32888, "Flip Vertically", "Shift+V", K::Geometry},
        // Anim menu.
        {32757, "Add Frame", "Ins", K::Frame},
        {33515, "Remove Frame", "Del", K::Frame},
        {32881, "Go Back Frame", "1", K::Frame},
        {32880, "Advance Frame", "2", K::Frame},
        {32882, "Go to Frame", "3", K::Frame},
        {32883, "Play Loop", "4", K::WindowOnly, kNeedsWindow},
        {32884, "Play Once", "5", K::WindowOnly, kNeedsWindow},
        {32885, "Play Ping-Pong", "6", K::WindowOnly, kNeedsWindow},
        {33524, "Stop Animation", "", K::WindowOnly, kNeedsWindow},
        // The brush transforms. Their texts repeat the image's flips and
        // quarter turn, which a text finds first (they come earlier in
        // this list): scripts name these by key or number.
        {33503, "Flip Horizontally", "H", K::BrushTransform},
        {33505, "Flip Vertically", "V", K::BrushTransform},
        {33502, "Rotate 90\u00b0 Clockwise", "N", K::BrushTransform},
        {33532, "Double Size", ">", K::BrushTransform},
        {33533, "Halve Size", "<", K::BrushTransform},
        {33552, "Enlarge Brush Size", "", K::BrushTransform},
        {33553, "Shrink Brush Size", "", K::BrushTransform},
        {33529, "Stretch", "", K::BrushTransform},
        {33530, "Handle", "", K::BrushTransform},
        {33531, "Rotate Any Angle", "", K::BrushTransform},
        {33534, "Resize", "", K::WindowOnly, "a script resizes the brush by stretching it: command Stretch, then drag"},
        {33628, "Deform", "", K::WindowOnly, kNeedsWindow},
        // Batch and Window menus, Help.
        {33643, "Batch Convert Files", "", K::WindowOnly, kNeedsWindow},
        {33648, "Start Batch Save", "", K::WindowOnly, kNeedsWindow},
        {33656, "Batch Resize/Crop", "", K::WindowOnly, kNeedsWindow},
        {33655, "Batch Change Number Of Colours", "", K::WindowOnly, kNeedsWindow},
        {33649, "Batch Image Viewer", "", K::WindowOnly, kNeedsWindow},
        {57648, "New Window", "W", K::WindowOnly, kNeedsWindow},
        {57650, "Cascade", "", K::WindowOnly, kNeedsWindow},
        {57651, "Tile", "", K::WindowOnly, kNeedsWindow},
        {57653, "Split", "", K::WindowOnly, kNeedsWindow},
        {57680, "Next Window", "Ctrl+Tab", K::WindowOnly, kNeedsWindow},
        {57681, "Previous Window", "Ctrl+Shift+Tab", K::WindowOnly, kNeedsWindow},
        {57664, "About Pixmara...", "", K::WindowOnly, kNeedsWindow},
    };
    // Process rows take the operation's command id and menu text and no key. Because they come
    // after all fixed rows, a fixed row with the same text would be found first.
    for (const ProcessOperation& row : processOperations())
        list.push_back({row.commandId, row.menuText, "", K::Process});
    return list;
}

}  // namespace

// The tab and everything after it are cut first. In one pass, a single & is dropped and a doubled
// && becomes one &: "&Save\tCtrl+S" gives "Save", "Group R, G && B" gives "Group R, G & B", and a
// lone trailing & is dropped.
std::string plainMenuText(std::string_view menuText) {
    const auto tab = menuText.find('\t');
    if (tab != std::string_view::npos) menuText = menuText.substr(0, tab);
    std::string out;
    for (size_t i = 0; i < menuText.size(); ++i) {
        if (menuText[i] == '&') {
            if (i + 1 < menuText.size() && menuText[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += menuText[i];
    }
    return out;
}

const std::vector<ScriptCommand>& scriptCommands() {
    // A function-local static: built by the first call and returned by reference to every later
    // caller.
    static const std::vector<ScriptCommand> list = buildCommands();
    return list;
}

const ScriptCommand* findScriptCommandById(int id) {
    // Linear scan that returns the first row with this id, or nullptr.
    for (const ScriptCommand& command : scriptCommands())
        if (command.id == id) return &command;
    return nullptr;
}

const ScriptCommand* findScriptCommand(std::string_view textOrId) {
    // Text that parseScriptInt accepts as a whole number from 1 to 65535 is taken only as an id.
    // If no row has that id, the result is nullptr and no text search follows.
    if (const auto id = parseScriptInt(textOrId, 1, 65535)) return findScriptCommandById(*id);
    // A script may write the text as the menu shows it ("Group R, G & B",
    // whose & is part of the text), or with the menu's & marks and key.
    std::string_view shown = textOrId;
    if (const auto tab = shown.find('\t'); tab != std::string_view::npos) shown = shown.substr(0, tab);
    // Two candidates are tried in turn, each lowercased and compared with each lowercased row
    // text. The first is the text up to any tab with its & kept, so "Group R, G & B" matches its
    // row. The second has the & marks removed, so "&Save\tCtrl+S" becomes "save" and matches the
    // Save row.
    for (const std::string& wanted : {scriptLower(shown), scriptLower(plainMenuText(textOrId))})
        for (const ScriptCommand& command : scriptCommands())
            if (scriptLower(command.text) == wanted) return &command;
    return nullptr;
}

const ScriptCommand* findScriptCommandByKey(std::string_view key) {
    const std::string wanted = scriptLower(key);
    // An empty key finds nothing.
    if (wanted.empty()) return nullptr;
    // Rows without a key are skipped. The comparison ignores case, so "ctrl+z" finds the Edit
    // menu's Undo and "shift+c" finds Pick Background Colour.
    for (const ScriptCommand& command : scriptCommands())
        if (!command.key.empty() && scriptLower(command.key) == wanted) return &command;
    return nullptr;
}

}  // namespace pixmara::batch
