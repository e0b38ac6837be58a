#pragma once
// Batch work in the window: "Batch Convert Files" and "Browse..." (both
// open documents), the "Batch &Convert" menu of batch documents, the
// sequence composer and the sprite sheet export, and the frame-by-frame
// save that Save As hands batches and animations to.

#include <functional>
#include <string>

namespace pixmara {
class CAnimDoc;
}

namespace pixmara::ui {

class AnimationEditorWindow;
class CommandContext;
class PaintingHost;

// viewer: the animation editor window, which shows batches in its viewer form.
void installBatchBindings(CommandContext& context, PaintingHost& painting, AnimationEditorWindow& viewer);
// Saves the document's frames one file each with the extension (".png").
std::function<bool(CAnimDoc&, const std::string&)> framesSaverInWindow(CommandContext& context);

}  // namespace pixmara::ui
