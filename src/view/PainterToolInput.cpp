/*
 * Answers the edit view's questions about the current tool and the brush. Tool traits come from
 * the dispatcher's current tool, or from an empty set of traits when there is none. The status
 * line gets the rotation angle and the brush kind. colourUnderPreview lets the view read a pixel
 * that the brush preview covers, using the pixels kept in the preview backing.
 */
#include "view/PainterToolInput.h"

#include "image/COXDIB.h"
#include "image/Palette.h"
#include "view/BrushTransformCommands.h"

namespace pixmara {

// The view's flags are handed over unchanged.
static_assert(unsigned(kToolLeft) == kLeftButton && unsigned(kToolRight) == kRightButton &&
              unsigned(kToolShift) == kShiftKey && unsigned(kToolCtrl) == kCtrlKey && unsigned(kToolMiddle) == kMiddleButton);

const ToolTraits& PainterToolInput::traits() const {
    // A default ToolTraits, so a state with no tool answers false to every guard.
    static const ToolTraits none;
    const Tool* tool = state_.tools.currentTool();
    return tool ? tool->traits() : none;
}

void PainterToolInput::describeStatus(StatusInfo& info) const {
    info.rotateTool = traits().rotationInStatus;
    // The angle runs from the press point to the cursor.
    if (info.rotateTool)
        info.rotation = brushRotationDegrees(info.pressPoint.x, info.pressPoint.y, info.cursor.x, info.cursor.y);
    // A grabbed (or loaded) brush names its kind.
    const Brush& brush = state_.brush;
    if (brush.mode != kBrushGrabbed) {
        info.brush = StatusInfo::Brush::None;
        return;
    }
    const BrushSet& set = brush.set(state_.editingTrueColour());
    // A grabbed set counts as animated only when animation is on and it has more than one frame.
    info.brush = state_.settings.animatedBrush && set.frames.size() > 1 ? StatusInfo::Brush::Animated
                                                                        : StatusInfo::Brush::SingleFrame;
}

void PainterToolInput::enterPressed() { finishBrushDeform(state_); }

bool PainterToolInput::colourUnderPreview(const COXDIB& shown, ImagePoint p, StatusInfo& info) const {
    // Only 24-bit images use the true-colour set; the set, its backing and the checks below all
    // follow from this.
    const bool trueColour = shown.GetBitCount() == 24;
    const BrushSet& set = state_.brush.set(trueColour);
    const PreviewBacking& b = set.preview;
    // Only a preview drawn into this very image, at the size it had then.
    if (b.dirty || !b.drawn || b.image != &shown || b.imageWidth != shown.Width() || b.imageHeight != shown.Height())
        return false;
    // A palette image must be 8-bit, since each backing pixel is read as one palette index.
    if (set.trueColour != trueColour || (!trueColour && shown.GetBitCount() != 8)) return false;
    const int left = set.left(b.x), top = set.top(b.y);
    // For example, with left 10 and width 4, x 14 lies outside and returns false.
    if (p.x < left || p.y < top || p.x >= left + set.width || p.y >= top + set.height) return false;
    if (p.x < 0 || p.y < 0 || p.x >= shown.Width() || p.y >= shown.Height()) return false;
    const size_t bpp = size_t(set.bytesPerPixel());
    // For example, with width 5, 3 bytes a pixel and the point 2 across and 1 down from the top
    // left, the offset is (1*5+2)*3 = 21.
    const size_t at = (size_t(p.y - top) * size_t(set.width) + size_t(p.x - left)) * bpp;
    if (at + bpp > b.pixels.size()) return false;
    const uint8_t* pixel = b.pixels.data() + at;
    if (trueColour) {
        info.paletteImage = false;
        // True-colour pixels are stored blue, green, red.
        info.blue = pixel[0];
        info.green = pixel[1];
        info.red = pixel[2];
    } else {
        info.paletteImage = true;
        info.paletteIndex = pixel[0];
        // The index is looked up in the shown image's own palette.
        const uint32_t c = shown.GetPaletteEntry(pixel[0]);
        info.red = colourRed(c);
        info.green = colourGreen(c);
        info.blue = colourBlue(c);
    }
    return true;
}

}  // namespace pixmara
