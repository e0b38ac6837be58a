/*
 * Reads and writes the toolbar layout as numbered "Tools-BarN" sections plus a "Tools-Summary"
 * section holding a record count and the screen size. loadBarLayout first writes a built-in
 * nine-record layout when the "Tools-Version" marker is unset or the summary has no count, then
 * reads records until an empty section at or past that count. saveBarLayout blanks the entries of
 * the existing sections before writing the new ones, and counts only the records that counted
 * accepts. An entry equal to readRecord's default is left out on write, so reading brings back the
 * same value.
 */
#include "app/BarState.h"

#include <cstdint>

#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

constexpr int kFloatXUnset = INT32_MIN;           // written as -2147483648
constexpr int kUnfilled = int(int32_t(0xCDCDCDCDu));  // written as -842150451

std::string barSection(size_t n) { return "Tools-Bar" + std::to_string(n); }

// Records for a docked toolbar: yPos is -2, docking is on, and the float position holds the two
// marker values from above.
BarRecord dockedToolbar(int id, int x, int dockId, int left, int top, int right, int bottom, int floatStyle) {
    BarRecord r;
    r.barId = id;
    r.xPos = x;
    r.yPos = -2;
    r.docking = true;
    r.mruDockId = dockId;
    r.mruDockLeft = left, r.mruDockTop = top, r.mruDockRight = right, r.mruDockBottom = bottom;
    r.mruFloatStyle = floatStyle;
    r.mruFloatX = kFloatXUnset;
    r.mruFloatY = kUnfilled;
    return r;
}

// A dock bar's children list bar ids, with each 0 starting a new row.
BarLayout defaultLayout() {
    BarLayout layout;
    layout.screenWidth = 1152;
    layout.screenHeight = 864;
    BarRecord status;
    status.barId = kStatusBarId;
    layout.bars.push_back(status);
    layout.bars.push_back(dockedToolbar(130, -2, 0, -2, -2, 62, 399, 8192));
    BarRecord top;
    top.barId = kDockBarTop;
    // Through dockOf, 128 lands in row 0 at order 0, 133 in row 0 at order 1, and 136 in row 1 at
    // order 0.
    top.children = {0, 128, 133, 129, 131, 0, 136, 0};
    layout.bars.push_back(top);
    BarRecord left;
    left.barId = kDockBarLeft;
    left.children = {0, 130, 0};
    layout.bars.push_back(left);
    layout.bars.push_back(dockedToolbar(128, -2, 0, -2, -2, 237, 30, 8196));
    layout.bars.push_back(dockedToolbar(129, 402, kDockBarTop, 402, -2, 586, 30, 8196));
    layout.bars.push_back(dockedToolbar(131, 584, kDockBarTop, 584, -2, 745, 30, 8196));
    layout.bars.push_back(dockedToolbar(133, 235, kDockBarTop, 235, -2, 404, 30, 8196));
    BarRecord hidden = dockedToolbar(136, -2, 0, 0, 0, kUnfilled, kUnfilled, 8196);
    hidden.visible = false;
    layout.bars.push_back(hidden);
    // Nine records: the status bar, the two dock bars and six toolbars, one of them hidden.
    return layout;
}

// A record is counted unless it is a visible, docked bar without position
// and with at most one child entry.
bool counted(const BarRecord& r) {
    // The status record, with default positions and no children, is plain and so not counted,
    // while the left dock bar with three children is counted.
    const bool plain = r.visible && !r.floating && r.xPos == -1 && r.yPos == -1 && r.children.size() <= 1;
    return !plain;
}

void writeRecord(SettingsStore& s, const std::string& section, const BarRecord& r) {
    s.putInt(section, "BarID", r.barId);
    // Entries are written only where they differ from readRecord's defaults, such as Visible 1,
    // XPos -1 or MRUWidth 32767.
    if (!r.visible) s.putInt(section, "Visible", 0);
    // Horz is written only for floating bars; a docked bar reads it back with the default of 1.
    if (r.floating) {
        s.putInt(section, "Horz", r.horizontal ? 1 : 0);
        s.putInt(section, "Floating", 1);
    }
    if (r.xPos != -1) s.putInt(section, "XPos", r.xPos);
    if (r.yPos != -1) s.putInt(section, "YPos", r.yPos);
    if (r.mruWidth != 32767) s.putInt(section, "MRUWidth", r.mruWidth);
    // The MRU dock and float values are written only for records that dock.
    if (r.docking) {
        s.putInt(section, "Docking", 1);
        s.putInt(section, "MRUDockID", r.mruDockId);
        s.putInt(section, "MRUDockLeftPos", r.mruDockLeft);
        s.putInt(section, "MRUDockTopPos", r.mruDockTop);
        s.putInt(section, "MRUDockRightPos", r.mruDockRight);
        s.putInt(section, "MRUDockBottomPos", r.mruDockBottom);
        s.putInt(section, "MRUFloatStyle", r.mruFloatStyle);
        s.putInt(section, "MRUFloatXPos", r.mruFloatX);
        s.putInt(section, "MRUFloatYPos", r.mruFloatY);
    }
    // Child lists are written only when they hold two or more entries.
    if (r.children.size() > 1) {
        s.putInt(section, "Bars", int(r.children.size()));
        for (size_t i = 0; i < r.children.size(); ++i) s.putInt(section, "Bar#" + std::to_string(i), r.children[i]);
    }
}

BarRecord readRecord(SettingsStore& s, const std::string& section) {
    BarRecord r;
    r.barId = s.getInt(section, "BarID", 0);
    r.visible = s.getInt(section, "Visible", 1) != 0;
    r.horizontal = s.getInt(section, "Horz", 1) != 0;
    r.floating = s.getInt(section, "Floating", 0) != 0;
    r.xPos = s.getInt(section, "XPos", -1);
    r.yPos = s.getInt(section, "YPos", -1);
    r.mruWidth = s.getInt(section, "MRUWidth", 32767);
    r.docking = s.getInt(section, "Docking", 0) != 0;
    r.mruDockId = s.getInt(section, "MRUDockID", 0);
    r.mruDockLeft = s.getInt(section, "MRUDockLeftPos", 0);
    r.mruDockTop = s.getInt(section, "MRUDockTopPos", 0);
    r.mruDockRight = s.getInt(section, "MRUDockRightPos", 0);
    r.mruDockBottom = s.getInt(section, "MRUDockBottomPos", 0);
    r.mruFloatStyle = s.getInt(section, "MRUFloatStyle", 0);
    r.mruFloatX = s.getInt(section, "MRUFloatXPos", 0);
    r.mruFloatY = s.getInt(section, "MRUFloatYPos", 0);
    const int children = s.getInt(section, "Bars", 0);
    // The limit of 1000 bounds the loop even when the stored Bars count is very large.
    for (int i = 0; i < children && i < 1000; ++i) r.children.push_back(s.getInt(section, "Bar#" + std::to_string(i), 0));
    return r;
}

// Removes the entries of earlier records, so a shorter layout leaves no
// stale sections' values behind.
void clearRecord(SettingsStore& s, const std::string& section) {
    static const char* entries[] = {"BarID", "Visible", "Horz", "Floating", "XPos", "YPos", "MRUWidth", "Docking",
                                    "MRUDockID", "MRUDockLeftPos", "MRUDockTopPos", "MRUDockRightPos",
                                    "MRUDockBottomPos", "MRUFloatStyle", "MRUFloatXPos", "MRUFloatYPos"};
    for (const char* e : entries) s.putString(section, e, "");
    // Bars is read before it is blanked, so the Bar# entries it names can be blanked too.
    const int children = s.getInt(section, "Bars", 0);
    s.putString(section, "Bars", "");
    for (int i = 0; i < children && i < 1000; ++i) s.putString(section, "Bar#" + std::to_string(i), "");
}

}  // namespace

const BarRecord* BarLayout::find(int barId) const {
    for (const auto& r : bars)
        if (r.barId == barId) return &r;
    return nullptr;
}

// Looks through every dock bar for the id. currentRow starts at -1, so the usual leading 0 makes
// the first row 0, and a child placed before any 0 is also reported in row 0. The position
// restarts at each 0. The result is 0 when no dock bar lists the id.
int BarLayout::dockOf(int barId, int* row, int* order) const {
    for (const auto& r : bars) {
        if (!r.isDockBar()) continue;
        int currentRow = -1, position = 0;
        for (int child : r.children) {
            if (child == 0) {
                ++currentRow;
                position = 0;
                continue;
            }
            if (child == barId) {
                if (row) *row = std::max(currentRow, 0);
                if (order) *order = position;
                return r.barId;
            }
            ++position;
        }
    }
    return 0;
}

void writeDefaultBarLayout(SettingsStore& settings) {
    saveBarLayout(settings, defaultLayout());
    // saveBarLayout counts 8 here, since the plain status record is left out; the summary is then
    // set to 9 so loading reads all nine records.
    settings.putInt("Tools-Summary", "Bars", 9);  // the built-in layout names all nine records
}

BarLayout loadBarLayout(SettingsStore& settings) {
    bool reset = false;
    // The first load without the v7 marker sets it and forces the built-in layout over whatever
    // was stored.
    if (settings.getInt("Tools-Version", "v7", 0) == 0) {
        settings.putInt("Tools-Version", "v7", 1);
        reset = true;
    }
    if (reset || settings.getInt("Tools-Summary", "Bars", -1) == -1) writeDefaultBarLayout(settings);

    BarLayout layout;
    const int count = settings.getInt("Tools-Summary", "Bars", 0);
    layout.screenWidth = settings.getInt("Tools-Summary", "ScreenCX", 0);
    layout.screenHeight = settings.getInt("Tools-Summary", "ScreenCY", 0);
    // Uncounted records may follow the counted ones: read until a section
    // has no bar id.
    for (size_t n = 0; n < 1000; ++n) {
        BarRecord r = readRecord(settings, barSection(n));
        if (r.barId == 0) {
            if (int(n) >= count) break;
            continue;
        }
        layout.bars.push_back(std::move(r));
    }
    return layout;
}

void saveBarLayout(SettingsStore& settings, const BarLayout& layout) {
    // Blanks consecutive sections from 0 until one has no bar id, before the new records are
    // written over them.
    for (size_t n = 0; n < 1000 && settings.getInt(barSection(n), "BarID", 0) != 0; ++n)
        clearRecord(settings, barSection(n));
    int countedBars = 0;
    for (size_t n = 0; n < layout.bars.size(); ++n) {
        writeRecord(settings, barSection(n), layout.bars[n]);
        if (counted(layout.bars[n])) ++countedBars;
    }
    // Only counted records go into the summary, though every record is written.
    settings.putInt("Tools-Summary", "Bars", countedBars);
    settings.putInt("Tools-Summary", "ScreenCX", layout.screenWidth);
    settings.putInt("Tools-Summary", "ScreenCY", layout.screenHeight);
}

}  // namespace pixmara
