/*
 * Decides when the merge command is offered and carries out the merge. After the user answers
 * "Yes" through the prompter, the compiled image is copied into layer 0 and the other layers are
 * removed, hidden ones only when the dialog asked for it. collapseLayers then runs, a shown alpha
 * channel is deleted, the current layer and scroll are reset, and the views are told.
 */
#include "layers/MergeLayers.h"

#include "layers/AlphaChannel.h"
#include "layers/CompiledImage.h"
#include "layers/LayerOperations.h"

namespace pixmara {

bool mergeLayersEnabled(const AnimFrame& frame) {
    // Offered only above 8 bits per pixel, and only with an alpha channel, alpha editing, or two
    // or more layers.
    return frame.image.GetBitCount() > 8 &&
           ((frame.hasAlpha && frame.alpha) || frame.editingAlpha || frame.layers.size() >= 2);
}

bool mergeLayers(CAnimDoc& doc, AnimFrame* frame, const LayerServices& services) {
    if (!frame || !services.prompter) return false;
    MergeLayersDialog dialog;
    if (!services.prompter->run(dialog)) return false;

    doc.setModified(true);
    // With no layers, only the alpha step below runs.
    if (!frame->layers.empty()) {
        // The compiled image as the user sees it becomes layer 0.
        refreshCompiledImage(doc, *frame, services);
        frame->layers[0].image.CopyFrom(frame->image);
        frame->layers[0].visible = true;  // it now holds everything that was visible
        frame->currentLayer = 0;
        doc.layerScroll = 0;

        bool removed = false;
        // Counts down so each removal leaves the indexes still to visit unchanged, and stops at 1
        // so layer 0 stays; e.g. four layers with layer 2 hidden and no deleting removes 3 and 1.
        for (size_t i = frame->layers.size() - 1; i >= 1; --i) {
            if (!frame->layers[i].visible && !dialog.deleteInvisible) continue;
            removeLayer(doc, *frame, i);
            removed = true;
        }
        if (removed) doc.savedShow = true;
        collapseLayers(doc, *frame);
    }
    if (frame->hasAlpha && frame->alpha && frame->alphaShown) {
        deleteAlphaChannel(doc, *frame, services);
        doc.savedShow = true;
    }
    // Reset afterwards, whatever the removals left as the current layer.
    frame->currentLayer = frame->layers.empty() ? -1 : 0;
    doc.layerScroll = 0;
    invalidateCompiledImage(*frame);
    services.viewsChanged();
    return true;
}

}  // namespace pixmara
