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
//
// Painting changes a small part of one layer per mouse event, so the
// painting host reports that rectangle with compiledImageChanged instead:
// the next refresh composes just the union of such rectangles, which gives
// the same pixels as a whole build because every pixel of the compiled
// image depends only on the pixels at the same place.

#include "image/CAnimDoc.h"
#include "layers/LayerServices.h"

namespace pixmara {

inline void invalidateCompiledImage(AnimFrame& frame) { frame.compositeBuilt = false; }
void invalidateCompiledImages(CAnimDoc& doc);
// The pixels of a layer or of the alpha channel changed in the rectangle
// (right and bottom exclusive); a frame waiting for a whole build stays so.
void compiledImageChanged(AnimFrame& frame, int left, int top, int right, int bottom);

// Refresh compiled image for the shown frame. A true-colour frame with
// layers gets its main image built from them with the alpha applied; one
// with a shown alpha channel but no layers first gets its first layer (the
// picture becomes layer 0). A frame whose compiled image is current except
// for changed rectangles gets only those composed again. Returns true when
// pixels of the main image were composed.
bool refreshCompiledImage(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services);

}  // namespace pixmara
