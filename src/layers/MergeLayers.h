#pragma once
// "Merge Layers/Alpha Channel": applies the visible layers and the shown
// alpha channel to the picture and deletes them. No undo.

#include "image/CAnimDoc.h"
#include "layers/LayerServices.h"
#include "platform/Prompter.h"

namespace pixmara {

// Dialog 336, "Merge Layers/Alpha Channel"; "Yes" is OK.
struct MergeLayersDialog : platform::HumbleDialog {
    static constexpr const char* kName = "Merge Layers/Alpha Channel";
    static constexpr const char* kNote =
        "Note: Merging will apply all the currently visible layers and/or the Alpha Channel to the image and "
        "then delete them.";
    static constexpr const char* kExplanation =
        "If a layer or the Alpha Channel is not currently visible (i.e. not selected and it's Show checkbox is "
        "empty), the layer or Alpha Channel will not be applied. You can choose to delete these layers by "
        "selecting the checkbox below.";
    static constexpr const char* kDeleteInvisibleText = "Delete invisible layers";  // control 1776
    static constexpr const char* kWarning = "Are you sure? No UNDO available!";
    bool deleteInvisible = false;
    const char* dialogName() const override { return kName; }
};

// When the command 33661 is enabled.
bool mergeLayersEnabled(const AnimFrame& frame);

// Runs the dialog through services.prompter and merges on "Yes". Returns
// true when something was merged. frame may be null (no frame shown).
bool mergeLayers(CAnimDoc& doc, AnimFrame* frame, const LayerServices& services);

}  // namespace pixmara
