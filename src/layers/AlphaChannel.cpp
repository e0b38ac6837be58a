/*
 * Creates, deletes and recomputes the alpha plane of a true-colour frame. Each operation returns
 * false without changing anything when its preconditions fail, and otherwise marks the document
 * modified, invalidates the frame's compiled image and tells the views.
 */
#include "layers/AlphaChannel.h"

#include <algorithm>
#include <cstring>

#include "image/Undo.h"
#include "layers/CompiledImage.h"
#include "layers/Compositing.h"
#include "layers/LayerMessages.h"
#include "layers/LayerOperations.h"
#include "platform/Prompter.h"

namespace pixmara {

void markAsAlphaPlane(COXDIB& plane) {
    for (int i = 0; i < 256; ++i) plane.SetPaletteEntry(i, makeColour(uint8_t(i), uint8_t(i), uint8_t(i)));
    // Only the low byte of flags is replaced by the marker; the upper bits are kept.
    plane.flags = (plane.flags & ~uint32_t(0xFF)) | kAlphaPlaneMarker;
}

std::unique_ptr<COXDIB> makeAlphaPlane(int width, int height) {
    auto plane = std::make_unique<COXDIB>();
    if (!plane->Create(8, width, height)) return nullptr;
    // Every byte, row padding included, is set to 255, so the new plane is fully opaque.
    std::memset(plane->GetBits(), 255, size_t(plane->ImageSize()));
    markAsAlphaPlane(*plane);
    return plane;
}

bool createAlphaChannel(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services) {
    // An existing channel needs both the flag and the plane; either one alone lets a new plane be
    // created.
    if (frame.hasAlpha && frame.alpha) return false;
    if (frame.image.GetBitCount() <= 8) {
        if (services.prompter)
            services.prompter->message(layertext::kNotAvailableCaption, layertext::kAlphaNeedsTrueColourText,
                                       platform::Icon::Information);
        return false;
    }
    auto plane = makeAlphaPlane(frame.image.Width(), frame.image.Height());
    if (!plane) return false;
    doc.setModified(true);
    frame.alpha = std::move(plane);
    frame.hasAlpha = true;
    frame.alphaShown = true;
    frame.alphaForeground = 128;
    frame.alphaBackground = 255;
    doc.saveAsRequired = true;
    invalidateCompiledImage(frame);
    // Invalidating first forces a whole build; with no layers and the alpha shown, the refresh
    // turns the picture into layer 0.
    refreshCompiledImage(doc, frame, services);
    services.viewsChanged();
    return true;
}

bool deleteAlphaChannel(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services) {
    if (!frame.hasAlpha && !frame.alpha) return false;
    frame.hasAlpha = false;
    frame.editingAlpha = false;
    // With layers left, the current layer becomes layerScroll; with none it is -1.
    frame.currentLayer = frame.layers.empty() ? -1 : doc.layerScroll;
    // Undo records owned by the plane are moved off it while the pointer is still valid, before
    // reset frees it.
    if (frame.alpha) retargetUndoOwner(doc, frame.alpha.get(), nullptr);
    frame.alpha.reset();
    doc.setModified(true);
    doc.saveAsRequired = true;
    invalidateCompiledImage(frame);
    collapseLayers(doc, frame);
    services.viewsChanged();
    return true;
}

bool calculateAlphaChannel(CAnimDoc& doc, AnimFrame& frame, const LayerServices& services) {
    if (!frame.hasAlpha || !frame.alpha || frame.layers.empty()) return false;
    COXDIB fresh;
    const COXDIB* source = nullptr;
    uint32_t key = 0;
    if (frame.editingAlpha) {
        // The layers as they compose without the alpha step. With no
        // visible layer the build leaves its output alone, so start from
        // the bottom layer rather than from nothing.
        fresh.CopyFrom(frame.layers[0].image);
        BuildCompiledImage(doc, frame, fresh, false);
        source = &fresh;
        // The key is layer 0's transparent colour, its index clamped to 0..255.
        key = doc.trueColourTable[size_t(std::clamp(frame.layers[0].transparentIndex, 0, 255))];
    } else {
        // With one layer that layer is the source, otherwise the frame's edited image; the key is
        // the document's background colour.
        source = frame.layers.size() < 2 ? &frame.layers[0].image : &frame.editedImage();
        key = doc.trueColourTable[doc.background];
    }
    if (source->GetBitCount() != 24 || frame.alpha->GetBitCount() != 8) return false;
    if (services.eraseToolPreview) services.eraseToolPreview();

    const uint8_t kb = colourBlue(key), kg = colourGreen(key), kr = colourRed(key);
    const int w = std::min(source->Width(), frame.alpha->Width());
    const int h = std::min(source->Height(), frame.alpha->Height());
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = source->Row(y);
        uint8_t* a = frame.alpha->Row(y);
        // Bytes are blue, green, red, e.g. a key of pure red matches source bytes 0, 0, 255 and
        // gives alpha 0; only the overlap of source and plane is written.
        for (int x = 0; x < w; ++x, s += 3) a[x] = (s[0] == kb && s[1] == kg && s[2] == kr) ? 0 : 255;
    }
    doc.setModified(true);
    invalidateCompiledImage(frame);
    services.viewsChanged();
    return true;
}

}  // namespace pixmara
