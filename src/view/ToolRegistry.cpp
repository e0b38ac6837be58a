// The makers of the tools, by id.

#include <map>

#include "view/Tool.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {
// Only registerTool writes here; registry() reads through the same map so the built-in makers are
// added first.
std::map<ToolId, ToolFactory>& factories() {
    static std::map<ToolId, ToolFactory> map;
    return map;
}

std::map<ToolId, ToolFactory>& registry() {
    // The initialiser of a function-local static runs once, on the first registry() call, so the
    // painting tools' makers are in the map before any lookup by makeTool.
    static const bool builtIn = [] {
        registerPaintingTools();
        return true;
    }();
    (void)builtIn;
    return factories();
}
}  // namespace

void registerTool(ToolId id, ToolFactory factory) { factories()[id] = std::move(factory); }

std::unique_ptr<Tool> makeTool(ToolId id) {
    auto& r = registry();
    if (auto it = r.find(id); it != r.end() && it->second) {
        if (auto tool = it->second()) return tool;
    }
    // An id with no maker, an empty maker, or a maker that returns null gets a plain Tool with
    // plainToolTraits(id).
    return std::make_unique<Tool>(id, plainToolTraits(id));
}

}  // namespace pixmara
