#include "layers/LayerOperations.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "image/Palette.h"
#include "image/Undo.h"
#include "layers/CompiledImage.h"

namespace pixmara {

namespace {

// Every pixel of a 24-bit image set to a document colour (red in the low byte).
void fillWithColour(COXDIB& image, uint32_t colour) {
    const uint8_t bgr[3] = {colourBlue(colour), colourGreen(colour), colourRed(colour)};
    const int width = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* row = image.Row(y);
        for (int x = 0; x < width; ++x, row += 3) std::memcpy(row, bgr, 3);
    }
}

void changed(CAnimDoc& doc, AnimFrame& frame) {
    doc.setModified(true);
    invalidateCompiledImage(frame);
}

}  // namespace

void removeLayer(CAnimDoc& doc, AnimFrame& frame, size_t i) {
    if (i >= frame.layers.size()) return;
    retargetUndoOwner(doc, &frame.layers[i].image, nullptr);
    for (size_t j = i + 1; j < frame.layers.size(); ++j)
        retargetUndoOwner(doc, &frame.layers[j].image, &frame.layers[j - 1].image);
    frame.layers.erase(frame.layers.begin() + std::ptrdiff_t(i));
}

int lowestVisibleLayer(const AnimFrame& frame) {
    for (size_t i = 0; i < frame.layers.size(); ++i)
        if (frame.layers[i].visible) return int(i);
    return -1;
}

int effectiveCurrentLayer(const AnimFrame& frame) {
    if (frame.layers.empty() || frame.currentLayer < 0) return -1;
    return std::min(frame.currentLayer, int(frame.layers.size()) - 1);
}

bool addLayer(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services) {
    if (frame.image.GetBitCount() <= 8) return false;
    Layer layer;
    if (!layer.image.Create(24, frame.image.Width(), frame.image.Height())) return false;
    // The new layer is all its own transparent colour (entry 0 of the
    // colour table), so adding it never hides the picture under it.
    fillWithColour(layer.image, doc.trueColourTable[0]);

    // Growing the list may move every layer image to a new object.
    std::vector<const COXDIB*> before;
    for (const Layer& l : frame.layers) before.push_back(&l.image);
    frame.layers.push_back(std::move(layer));
    for (size_t i = 0; i < before.size(); ++i) retargetUndoOwner(doc, before[i], &frame.layers[i].image);

    if (frame.layers.size() == 1) {
        // The picture becomes layer 0; from now on the main image is derived.
        frame.currentLayer = 0;
        frame.layers[0].image.CopyFrom(frame.image);
        retargetUndoOwner(doc, &frame.image, &frame.layers[0].image);
        doc.savedShow = true;  // the selected layer 0 is visible
    }
    frame.layers.back().transparentIndex = 0;
    doc.saveAsRequired = true;
    changed(doc, frame);
    services.viewsChanged();
    return true;
}

bool deleteLayer(CAnimDoc& doc, AnimFrame& frame, int index) {
    if (frame.layers.empty() || index < 0) return false;
    const size_t i = std::min(size_t(index), frame.layers.size() - 1);
    removeLayer(doc, frame, i);
    frame.currentLayer = std::max(frame.currentLayer - 1, 0);
    const int current = effectiveCurrentLayer(frame);
    if (current >= 0) frame.layers[size_t(current)].visible = true;
    doc.savedShow = true;
    changed(doc, frame);
    collapseLayers(doc, frame);
    return true;
}

bool collapseLayers(CAnimDoc& doc, AnimFrame& frame) {
    if (frame.layers.size() != 1 || frame.hasAlpha || frame.alpha) return false;
    frame.image.CopyFrom(frame.layers[0].image);
    retargetUndoOwner(doc, &frame.layers[0].image, &frame.image);
    frame.layers.clear();
    frame.currentLayer = -1;
    changed(doc, frame);
    return true;
}

bool swapLayers(CAnimDoc& doc, AnimFrame& frame, int a, int b) {
    const int n = int(frame.layers.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return false;
    if (a == b) return true;
    COXDIB& first = frame.layers[size_t(a)].image;
    COXDIB& second = frame.layers[size_t(b)].image;
    std::swap(first, second);
    // Undo steps follow the pixels they were recorded from.
    COXDIB parking;
    retargetUndoOwner(doc, &first, &parking);
    retargetUndoOwner(doc, &second, &first);
    retargetUndoOwner(doc, &parking, &second);
    changed(doc, frame);
    return true;
}

}  // namespace pixmara
