#pragma once
// Operations on a true-colour frame's layer list. Each keeps the document's
// undo ring pointing at the images its steps were taken from, marks the document
// modified and clears the frame's compiled-image flag; none asks the user.

#include "image/CAnimDoc.h"
#include "layers/LayerServices.h"

namespace pixmara {

// Appends a black, visible, fully opaque layer with transparentIndex 0.
// The first layer takes the picture: currentLayer becomes 0, the main
// image is copied into it and undo references move to it. Sets
// saveAsRequired. False (nothing changed) when the main image is not
// true colour or no image can be made.
bool addLayer(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services);

// Removes the layer at index (an index past the end means the last layer,
// as for the edited image; -1 does nothing). Later layers move down with
// all their fields; currentLayer goes down by one but not below 0 and that
// layer is made visible; savedShow becomes true; then collapse.
bool deleteLayer(CAnimDoc& doc, AnimFrame& frame, int index);

// Takes layer index (0..size-1) out of the list and nothing else: the undo
// ring hears that its image is gone and that later images moved down.
void removeLayer(CAnimDoc& doc, AnimFrame& frame, size_t index);

// A single layer and no alpha channel become the plain picture again.
bool collapseLayers(CAnimDoc& doc, AnimFrame& frame);

// Exchanges the images of layers a and b; the other fields stay in place.
bool swapLayers(CAnimDoc& doc, AnimFrame& frame, int a, int b);

// Index of the lowest visible layer, or -1.
int lowestVisibleLayer(const AnimFrame& frame);

// The layer the window's selection and edits refer to: currentLayer, the
// last layer when it is past the end; -1 without layers or selection.
int effectiveCurrentLayer(const AnimFrame& frame);

}  // namespace pixmara
