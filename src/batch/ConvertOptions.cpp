/*
 * Builds the table of converter options once, on first use, in the order the areas append them. It
 * looks an option up by its exact name, one entry after another. The returned pointers stay valid
 * because the table is a function-local static.
 */
#include "batch/ConvertOptions.h"

namespace pixmara::batch {

const std::vector<ConvertOption>& convertOptions() {
    static const std::vector<ConvertOption> options = [] {
        std::vector<ConvertOption> all;
        appendColourOptions(all);
        appendPaletteOptions(all);
        appendProcessOptions(all);
        appendGeometryOptions(all);
        appendAviOptions(all);
        appendSaveOptions(all);
        return all;
    }();
    return options;
}

const ConvertOption* findConvertOption(const std::string& name) {
    for (const ConvertOption& option : convertOptions())
        if (name == option.name) return &option;
    return nullptr;
}

}  // namespace pixmara::batch
