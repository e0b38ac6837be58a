/*
 * Supplies the command-table rows for opening the Layer Editor and for merging layers.
 */
#include "layers/LayerCommandRows.h"


namespace pixmara {

std::span<const CommandRow> layerCommandRows() {
    // Static storage keeps the returned span valid after the function returns.
    static constexpr CommandRow rows[] = {
        {.id = 33640, .text = "Layer Editor", .keys = "L", .tip = "Layer Editor"},
        {.id = 33661, .text = "Merge Layers/Alpha Channel", .tip = "Merge Layers/Alpha Channel", .script = ScriptUse::MergeLayers, .menus = {{{Menu::Image, 130}}}},
    };
    return rows;
}

}  // namespace pixmara
