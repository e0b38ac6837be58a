/*
 * Builds the Image menu's command rows once, on the first call: the process table's rows, then the
 * four fixed geometry commands. The static vector lives for the whole program, so the returned
 * span stays valid.
 */
#include "process/ProcessCommandRows.h"

#include "process/ProcessOperations.h"

namespace pixmara {

std::span<const CommandRow> processCommandRows() {
    static const std::vector<CommandRow> rows = [] {
        std::vector<CommandRow> list;
        // The adjustments, then the filters after a separator.
        int order = 200;
        for (const ProcessOperation& op : processOperations()) {
            // The first filter jumps the order to 300. The ten adjustments take 201 to 210 and the
            // ten filters 301 to 310, which leaves a gap for the separator.
            if (op.filter && order < 300) order = 300;
            ++order;
            list.push_back({.id = op.commandId, .text = op.menuText, .tip = op.menuText, .script = ScriptUse::Process,
                            .menus = {{{Menu::Image, order}}}});
        }
        const CommandRow geometry[] = {
            {.id = 33525, .text = "Resize/Crop", .script = ScriptUse::Geometry, .menus = {{{Menu::Image, 410}}}},
            {.id = 33654, .text = "Rotate 90° Clockwise", .keys = "Shift+N", .script = ScriptUse::Geometry, .menus = {{{Menu::Image, 420}}}},
            {.id = 32887, .text = "Flip Horizontally", .keys = "Shift+H", .script = ScriptUse::Geometry, .menus = {{{Menu::Image, 430}}}},
            {.id = 32888, .text = "Flip Vertically", .keys = "Shift+V", .script = ScriptUse::Geometry, .menus = {{{Menu::Image, 440}}}},
        };
        list.insert(list.end(), std::begin(geometry), std::end(geometry));
        return list;
    }();
    return rows;
}

}  // namespace pixmara
