/*
 * A guard object for saving a frame with layers but none visible. The constructor tells the user,
 * shows layer 0 and, for 24-bit images, rebuilds the compiled image. The destructor hides layer 0
 * again and invalidates the compiled image, so the guard must live until the save has ended.
 */
#include "layers/SavingLayers.h"

#include "layers/CompiledImage.h"
#include "layers/Compositing.h"
#include "layers/LayerMessages.h"
#include "layers/LayerOperations.h"
#include "platform/Prompter.h"

namespace pixmara {

FirstLayerShownForSaving::FirstLayerShownForSaving(const CAnimDoc& doc, AnimFrame& frame,
                                                   platform::Prompter* prompter)
    : frame_(frame) {
    if (frame.layers.empty() || lowestVisibleLayer(frame) >= 0) return;
    if (prompter)
        prompter->message(layertext::kNoLayersVisibleCaption, layertext::kNoLayersVisibleText,
                          platform::Icon::Information);
    frame.layers[0].visible = true;
    applied_ = true;
    // Other bit depths keep frame.image as it is.
    if (frame.image.GetBitCount() == 24) BuildCompiledImage(doc, frame, frame.image, true);
}

FirstLayerShownForSaving::~FirstLayerShownForSaving() {
    // The emptiness check keeps layers[0] from being read when the save left no layers.
    if (!applied_ || frame_.layers.empty()) return;
    frame_.layers[0].visible = false;
    invalidateCompiledImage(frame_);
}

}  // namespace pixmara
