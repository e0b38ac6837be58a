// Brush commands reached from the view and the Brush Selector, and picking
// colours from the image.

#include <algorithm>

#include "brush/BuiltInShapes.h"
#include "image/CAnimDoc.h"
#include "platform/Prompter.h"
#include "view/PainterState.h"
#include "view/TextCommands.h"

namespace pixmara {

namespace {
const char* kBrushNotActiveText = "Brush manipulation features aren't available while the Text Tool is active.";
}

void PainterState::ensureBrush() {
    if (!doc || !frame || !editedImage()) return;
    const bool trueColour = editingTrueColour();
    // A brush is built only for a set never chosen, so repeated calls leave an existing brush
    // untouched.
    if (brush.set(trueColour).neverChosen) brush.buildBuiltIn(kShapeSinglePixel, trueColour, brushColoursOf(*doc));
}

void PainterState::chooseShape(int buttonId) {
    if (!doc || !frame || !editedImage()) return;
    if (currentId() != ToolId::Paint) chooseTool(ToolId::Paint);
    brush.selectedShape = buttonId;
    // selectedShape is already recorded; restorePreviousBrush does the rest, and nothing is built
    // here.
    if (buttonId == kShapePreviouslyGrabbed) {
        restorePreviousBrush();
        return;
    }
    // Custom shapes are not built here: the mode records round or square, and the CustomBrushSize
    // tool collects the rectangle that later reaches buildCustomBrush.
    if (buttonId == kShapeCustomRound || buttonId == kShapeCustomSquare) {
        previewOff();
        brush.mode = buttonId == kShapeCustomRound ? kBrushChooseRound : kBrushChooseSquare;
        chooseTool(ToolId::CustomBrushSize);
        return;
    }
    if (buttonId == kShapeSinglePixel) {
        useSinglePixelBrush();
        return;
    }
    previewOff();
    const bool trueColour = editingTrueColour();
    // Only a grabbed brush is saved before a built-in replaces it, so Previously Grabbed can bring
    // it back.
    if (brush.mode == kBrushGrabbed) brush.saveAsPrevious(trueColour, doc->frameCount);
    brush.buildBuiltIn(buttonId, trueColour, brushColoursOf(*doc));
    brush.mode = kBrushBuiltIn;
}

void PainterState::useSinglePixelBrush() {
    if (!doc || !frame || !editedImage()) return;
    const bool trueColour = editingTrueColour();
    if (brush.mode == kBrushGrabbed) brush.saveAsPrevious(trueColour, doc->frameCount);
    previewOff();
    if (currentId() != ToolId::Paint) chooseTool(ToolId::Paint);
    brush.selectedShape = kShapeSinglePixel;
    brush.buildBuiltIn(kShapeSinglePixel, trueColour, brushColoursOf(*doc));
    brush.mode = kBrushBuiltIn;
}

void PainterState::restorePreviousBrush() {
    if (!doc || !frame || !editedImage()) return;
    previewOff();
    if (currentId() != ToolId::Paint) chooseTool(ToolId::Paint);
    // When there is nothing to restore, the mode and view stay as they are, although the preview
    // is already off and the tool may have changed.
    if (!brush.restorePrevious(editingTrueColour(), doc->frameCount)) return;
    brush.mode = kBrushGrabbed;
    if (view) view->invalidate();
}

void PainterState::singleColour() {
    if (currentId() == ToolId::Text) {
        if (prompter) prompter->message("Brush Not Active", kBrushNotActiveText, platform::Icon::Information);
        return;
    }
    if (!doc || !frame || !editedImage()) return;
    previewOff();
    const bool trueColour = editingTrueColour();
    // Unlike the shape commands, the current brush is saved whatever its mode before it is
    // recoloured.
    brush.saveAsPrevious(trueColour, doc->frameCount);
    brush.recolourSingle(trueColour, brushColoursOf(*doc));
    brush.singleColour = true;
}

namespace {
// The refusals shared by the brush size commands; true when refused.
bool refuseBrushResize(PainterState& state) {
    const char* caption = nullptr;
    const char* text = nullptr;
    // The Text check comes first, so its message wins even when the brush is not grabbed.
    if (state.currentId() == ToolId::Text) {
        caption = "Brush Not Active";
        text = kBrushNotActiveText;
    } else if (state.brush.mode != kBrushGrabbed) {
        caption = "No Brush To Deform";
        text = "The current brush is not a grabbed brush.\nPlease grab a brush first.";
    }
    if (!caption) return false;
    if (state.prompter) state.prompter->message(caption, text, platform::Icon::Information);
    return true;
}
}  // namespace

void PainterState::enlargeBrush() {
    if (refuseBrushResize(*this) || !editedImage()) return;
    const BrushSet& s = activeBrush();
    previewOff();
    // Each step adds 2 to both sides; for example, 5x7 becomes 7x9. resizeBrush is a callback, and
    // when it is unset nothing is resized.
    if (resizeBrush) resizeBrush(*this, s.width + 2, s.height + 2);
}

void PainterState::shrinkBrush() {
    if (refuseBrushResize(*this) || !editedImage()) return;
    const BrushSet& s = activeBrush();
    // Shrinking stops once either side is below 3; for example, 3x5 becomes 1x3, but 2x5 is left
    // as it is.
    if (s.width < 3 || s.height < 3) return;
    previewOff();
    if (resizeBrush) resizeBrush(*this, s.width - 2, s.height - 2);
}

void PainterState::buildCustomBrush(const ToolRect& rect) {
    if (!doc || !frame || !editedImage() || rect.empty()) return;
    previewOff();
    // The round flag comes from the mode that chooseShape set for the custom button.
    CustomShape shape{rect.left, rect.top, rect.right, rect.bottom, brush.mode == kBrushChooseRound, true};
    brush.custom = shape;
    brush.buildCustom(shape, editingTrueColour(), brushColoursOf(*doc));
    chooseTool(ToolId::Paint);
    brush.mode = kBrushCustom;
}

void PainterState::coloursChanged() {
    if (!doc || !frame || !editedImage()) return;
    previewOff();
    brush.refreshForColours(editingTrueColour(), brushColoursOf(*doc));
    textFollowsColours(*this);
    if (view) {
        view->coloursChanged();
        view->invalidate();
    }
}

void PainterState::pickColourUnderCursor(bool background, Point p) {
    if (!editedImage()) return;
    previewOff();
    pickColour(p, background);
    if (view) view->invalidate();
}

void PainterState::pickColour(Point p, bool background) {
    COXDIB* image = editedImage();
    // Points outside the edited image are ignored before anything is touched.
    if (!image || !doc || p.x < 0 || p.y < 0 || p.x >= image->Width() || p.y >= image->Height()) return;
    // The pixel is read with any preview taken off, so the brush itself is never picked.
    previewOff();
    const uint32_t value = engine.colourAt(p);
    if (image->GetBitCount() == 24) {
        auto& table = doc->trueColourTable;
        // The picked colour goes into the slot of the true-colour table indexed by the document's
        // foreground or background index.
        table[background ? doc->background : doc->foreground] = value;
        // Only the low 24 bits are compared. On a match the foreground is nudged by 1 per channel,
        // with 255 becoming 254, so (10,255,0) becomes (11,254,1). The message is shown once per
        // PainterState.
        if ((table[doc->foreground] & 0xFFFFFF) == (table[doc->background] & 0xFFFFFF)) {
            if (!colourClashShown) {
                colourClashShown = true;
                if (prompter)
                    prompter->message("Colour Clash",
                                      "Note: You cannot set the foreground colour and background colour to be the "
                                      "same for True Colour images due to brush transparency issues.\nSo when this "
                                      "happens the foreground colour will be altered very slightly.",
                                      platform::Icon::Information);
            }
            const uint32_t c = table[doc->foreground];
            auto nudge = [](int v) { return uint8_t(v == 255 ? 254 : v + 1); };
            table[doc->foreground] = makeColour(nudge(colourRed(c)), nudge(colourGreen(c)), nudge(colourBlue(c)));
        }
    } else {
        const int index = int(value);
        // In stencil picking the click toggles that index's protection flag and flags it for
        // redraw; no colour is chosen and coloursChanged is skipped.
        if (stencilPicking) {
            doc->colourFlags[size_t(index)] = doc->colourFlags[size_t(index)] ? 0 : 1;
            stencilRedraw[size_t(index)] = 1;
            return;
        }
        // The two references never become equal: taking the other one's
        // index swaps them.
        const uint8_t picked = uint8_t(index);
        uint8_t& target = background ? doc->background : doc->foreground;
        uint8_t& other = background ? doc->foreground : doc->background;
        // For example, with foreground 3 and background 7, picking 7 as foreground sets background
        // to 3 and foreground to 7.
        if (picked == other) other = target;
        target = picked;
    }
    // Every path that changed a colour ends here, so the brush, text and view are refreshed for
    // the new colours.
    coloursChanged();
}

}  // namespace pixmara
