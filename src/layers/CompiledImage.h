#pragma once
// Keeping a layered frame's main image (its compiled image) up to date.
//
// The compiled image is rebuilt once per change, not on every repaint: a
// frame's compositeBuilt flag says the main image matches its layers and
// alpha channel. Everything that changes what the compiled image is made
// of clears it with invalidateCompiledImage: the layer operations here, the
// Image Layers window, and (their side of the contract) painting into a
// layer or the alpha channel, undo and redo of such images, image commands
// on them, and edits of the document's colour table
// (invalidateCompiledImages, since transparent colours come from it).
// refreshCompiledImage, called at the start of every repaint, then rebuilds
// only frames whose flag is clear. During playback this is also the rule
// that compiles each frame at most once.

#include "image/CAnimDoc.h"
#include "layers/LayerServices.h"

namespace pixmara {

inline void invalidateCompiledImage(AnimFrame& frame) { frame.compositeBuilt = false; }
void invalidateCompiledImages(CAnimDoc& doc);

// Refresh compiled image for the shown frame. A true-colour frame with
// layers gets its main image built from them with the alpha applied; one
// with a shown alpha channel but no layers first gets its first layer (the
// picture becomes layer 0). Returns true when the main image was rebuilt.
bool refreshCompiledImage(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services);

}  // namespace pixmara
