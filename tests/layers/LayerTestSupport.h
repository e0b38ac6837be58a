#pragma once
// Small builders for layer tests: true-colour frames, layers and pixels in
// red, green, blue order.

#include <gtest/gtest.h>

#include <string>

#include <array>
#include <cstring>
#include <memory>

#include "image/CAnimDoc.h"
#include "layers/AlphaChannel.h"
#include "layers/CompositingKernels.h"

namespace pixmara::test {

using Rgb = std::array<int, 3>;

inline Rgb pixelAt(const COXDIB& image, int x, int y) {
    const uint8_t* p = image.Row(y) + 3 * x;
    return {p[2], p[1], p[0]};
}
inline void setPixel(COXDIB& image, int x, int y, Rgb c) {
    uint8_t* p = image.Row(y) + 3 * x;
    p[0] = uint8_t(c[2]);
    p[1] = uint8_t(c[1]);
    p[2] = uint8_t(c[0]);
}
inline void fill(COXDIB& image, Rgb c) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) setPixel(image, x, y, c);
}
inline COXDIB solidImage(int w, int h, Rgb c) {
    COXDIB image;
    image.Create(24, w, h);
    fill(image, c);
    return image;
}
inline Layer makeLayer(int w, int h, Rgb c, int opacity = 100, int transparentIndex = 0, bool visible = true) {
    Layer layer;
    layer.image = solidImage(w, h, c);
    layer.opacity = opacity;
    layer.transparentIndex = transparentIndex;
    layer.visible = visible;
    return layer;
}

// A document with one plain true-colour frame of the given colour.
inline AnimFrame& addTrueColourFrame(CAnimDoc& doc, int w, int h, Rgb c) {
    AnimFrame* frame = doc.CreateFrames(1);
    frame->depth = 24;
    frame->width = w;
    frame->height = h;
    frame->image = solidImage(w, h, c);
    return *frame;
}

inline void giveAlpha(AnimFrame& frame, int value, bool shown = true) {
    frame.alpha = makeAlphaPlane(frame.image.Width(), frame.image.Height());
    std::memset(frame.alpha->GetBits(), value, size_t(frame.alpha->ImageSize()));
    frame.hasAlpha = true;
    frame.alphaShown = shown;
}

// Limits the compositing kernels for the life of the object.
class KernelChoice {
public:
    explicit KernelChoice(compositing::KernelSet most) { compositing::limitKernels(most); }
    ~KernelChoice() { compositing::useFastestKernels(); }
};

// A test run once per kernel set, skipped where the processor lacks it.
class EachKernelTest : public ::testing::TestWithParam<compositing::KernelSet> {
protected:
    void SetUp() override {
        if (int(GetParam()) > int(compositing::availableKernels())) GTEST_SKIP() << "not on this processor";
    }
    KernelChoice choice{GetParam()};
};

inline std::string kernelName(const ::testing::TestParamInfo<compositing::KernelSet>& info) {
    using compositing::KernelSet;
    return info.param == KernelSet::Avx512 ? "Avx512" : info.param == KernelSet::Avx2 ? "Avx2" : "Portable";
}

}  // namespace pixmara::test

#include "image/Undo.h"

namespace pixmara::test {

// Records an undo step of `image` in the document's own ring, as a painting
// tool does before a change, leaving the modified flag as it was; returns
// the step's slot.
inline int rememberInUndo(CAnimDoc& doc, AnimFrame& frame, const COXDIB& image) {
    const bool modified = doc.isModified();
    recordUndoStep(doc, &frame, image);
    doc.setModified(modified);
    return doc.undo.undoPos;
}

// The image the step in `slot` now refers to; nullptr once the image is gone.
inline const COXDIB* undoOwner(const CAnimDoc& doc, int slot) {
    const UndoStep& step = doc.undo.slot(slot);
    return step.vanished() ? nullptr : step.owner;
}

}  // namespace pixmara::test
