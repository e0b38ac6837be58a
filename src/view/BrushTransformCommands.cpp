// The brush transform commands: guards, the immediate transforms with
// their surrounding steps, starting the mouse tools, and Deform's start,
// finish and status blink.

#include "view/BrushTransformCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brush/ResizeBrushDialog.h"
#include "image/CAnimDoc.h"
#include "platform/Prompter.h"
#include "settings/SettingsStore.h"
#include "view/PainterState.h"
#include "view/tools/BrushDeformTool.h"

namespace pixmara {

namespace {

void inform(PainterState& state, const char* caption, const char* text) {
    // With no prompter the refusal is silent; the caller still sees the refusal through the return
    // value.
    if (state.prompter) state.prompter->message(caption, text, platform::Icon::Information);
}

// The set the transforms act on, or null when the edited depth has no brush.
BrushSet* editedBrush(PainterState& state) {
    if (!state.doc || !state.frame || !state.editedImage()) return nullptr;
    BrushSet& set = state.activeBrush();
    // A depth without a usable brush gives null, and every transform then does nothing.
    return set.usable() ? &set : nullptr;
}

// The image point under the cursor, when the cursor is over the view.
std::optional<Point> cursorPoint(PainterState& state) {
    ViewLink* view = state.view;
    if (!view || !view->cursorInside()) return std::nullopt;
    const Point w = view->cursorWindow();
    // Window coordinates go through the viewport, so zoom and scroll are taken into account.
    const ImagePoint p = view->viewport().toImage(w.x, w.y);
    return Point{p.x, p.y};
}

// The surrounding steps of the immediate transforms: the preview comes off,
// the transform runs, the preview comes back at the cursor.
template <class Transform>
void immediate(PainterState& state, Transform&& transform) {
    BrushSet* set = editedBrush(state);
    if (!set) return;
    // The cursor is read before the preview comes off so the preview can be put back at the same
    // place afterwards.
    const std::optional<Point> cursor = cursorPoint(state);
    state.previewOff();
    // The untransformed brush is kept first so Restore Previous Brush can bring it back.
    state.brush.saveAsPrevious(set->trueColour, state.doc->frameCount);
    transform(*set);
    if (cursor) state.engine.previewAt(*cursor);
    if (state.view) state.view->invalidate();
}

BrushDeformTool* deformTool(PainterState& state) {
    // Null unless Deform is current and its tool really is a BrushDeformTool, so finishBrushDeform
    // does nothing otherwise.
    return state.currentId() == ToolId::BrushDeform ? dynamic_cast<BrushDeformTool*>(state.currentTool())
                                                    : nullptr;
}

}  // namespace

bool refuseBrushTransform(PainterState& state, bool needsGrabbed) {
    if (deformActive(state)) {
        // The deform holds its own copy of the brush until it ends.
        inform(state, "Deforming Brush",
               "You are currently deforming the brush. Please finish this first.\nRight click in the image to "
               "finish.");
        return true;
    }
    if (state.currentId() == ToolId::Text) {
        inform(state, "Brush Not Active",
               "Brush manipulation features aren't available while the Text Tool is active.");
        return true;
    }
    // Flip, quarter turn and Handle pass false, so they also work on a brush that was not grabbed.
    if (needsGrabbed && state.brush.mode != kBrushGrabbed) {
        inform(state, "No Brush To Deform", "The current brush is not a grabbed brush.\nPlease grab a brush first.");
        return true;
    }
    return false;
}

BrushSampling brushSampling(const ToolSettings& settings, const CAnimDoc& doc, const BrushSet& set) {
    BrushSampling s;
    s.bilinear = settings.brushBilinear;
    // The transparent value depends on whether the set is true colour and on the document's brush
    // colours.
    s.transparent = transparentValue(set.trueColour, brushColoursOf(doc));
    // Only palette brushes get a palette for sampling; true-colour brushes leave it null.
    if (!set.trueColour && set.palette) s.palette = &*set.palette;
    return s;
}

void replaceBrushPixels(BrushSet& set, BrushPixels&& pixels, int handleX, int handleY) {
    set.frames = std::move(pixels.frames);
    set.width = pixels.width;
    set.height = pixels.height;
    set.handleX = handleX;
    set.handleY = handleY;
    // A transform that leaves fewer frames than the current index restarts at frame 0.
    if (set.currentFrame >= int(set.frames.size())) set.currentFrame = 0;
    // The preview is marked for rebuilding and counted as not drawn, so nothing of the old size is
    // restored onto the image.
    set.preview.dirty = true;
    set.preview.drawn = false;
}

void flipBrushCommand(PainterState& state, BrushFlip flip) {
    if (refuseBrushTransform(state, false)) return;
    immediate(state, [flip](BrushSet& set) {
        BrushPixels p = BrushPixels::of(set);
        if (flip == BrushFlip::Horizontal) flipBrushHorizontally(p);
        else flipBrushVertically(p);
        // Flips keep the handle at its old coordinates.
        replaceBrushPixels(set, std::move(p), set.handleX, set.handleY);
    });
}

void rotateBrush90Command(PainterState& state) {
    if (refuseBrushTransform(state, false)) return;
    immediate(state, [](BrushSet& set) {
        BrushPixels p = BrushPixels::of(set);
        rotateBrush90(p);
        const int w = p.width, h = p.height;
        // The handle is centred on the new size with integer halves; for example, a 3 x 5 result
        // gets (1, 2).
        replaceBrushPixels(set, std::move(p), w / 2, h / 2);
    });
}

namespace {

// A size the brush can take: at least 1 x 1, at most the side and memory
// limits of a transformed brush, over all its frames.
bool resizeFits(const BrushSet& set, double width, double height) {
    // isfinite rejects NaN and infinity before any int conversion, and the memory check uses the
    // truncated size: 2.9 becomes 2.
    return std::isfinite(width) && std::isfinite(height) && width >= 1 && height >= 1 &&
           width <= kMaxTransformedBrushSide && height <= kMaxTransformedBrushSide &&
           brushSizeAllowed(int(width), int(height), set.bytesPerPixel(), set.frames.size());
}

}  // namespace

bool resizeGrabbedBrush(PainterState& state, double width, double height) {
    BrushSet* set = editedBrush(state);
    // Checked before the brush is saved as the previous one: a refused
    // resize leaves "Restore Previous Brush" bringing back the brush before.
    if (!set || deformActive(state) || !resizeFits(*set, width, height)) return false;
    const int newW = int(width), newH = int(height);
    state.brush.saveAsPrevious(set->trueColour, state.doc->frameCount);
    // The source is the copy just saved as the previous brush.
    const PreviousBrush& saved = set->previous;
    BrushPixels source;
    source.frames = saved.frames;
    source.width = saved.width;
    source.height = saved.height;
    source.trueColour = set->trueColour;
    // If resampling fails, this returns false after the brush was already saved as previous; the
    // brush pixels are left as they were.
    auto resized = resizeBrushPixels(source, newW, newH, brushSampling(state.settings, *state.doc, *set));
    if (!resized) return false;
    // trunc(handle / ratio), in whole numbers so 5 / (5 / 7) is exactly 7.
    const int handleX = int(int64_t(saved.handleX) * newW / saved.width);
    const int handleY = int(int64_t(saved.handleY) * newH / saved.height);
    state.previewOff();
    replaceBrushPixels(*set, std::move(*resized), handleX, handleY);
    return true;
}

namespace {

// Double, Halve and Resize: a size the brush cannot take is refused with
// the reason, and the brush and the previous brush stay as they were.
void resizeWithSurroundings(PainterState& state, double width, double height) {
    const BrushSet* set = editedBrush(state);
    if (!set) return;
    if (!resizeFits(*set, width, height)) {
        // Sizes below 1 or NaN are refused without a message; only a size that is too large is
        // explained.
        if (state.prompter && width >= 1 && height >= 1) {
            // Capping at 1e15 keeps the int64 conversion from overflowing when a huge or infinite
            // size is printed.
            const auto side = [](double v) { return std::to_string(int64_t(std::min(v, 1e15))); };
            state.prompter->message(
                "Brush Too Large",
                "The brush cannot be made " + side(width) + " x " + side(height) + " pixels: a brush may be at most " +
                    std::to_string(kMaxTransformedBrushSide) + " pixels wide and high, and all its frames together at most " +
                    std::to_string(kMaxTransformedBrushBytes >> 20) + " MB.\nThe brush was not changed.",
                platform::Icon::Warning);
        }
        return;
    }
    const std::optional<Point> cursor = cursorPoint(state);
    state.previewOff();
    // The fit was already checked, so the return value is ignored here.
    resizeGrabbedBrush(state, width, height);
    if (cursor) state.engine.previewAt(*cursor);
    if (state.view) state.view->invalidate();
}

}  // namespace

void doubleBrushCommand(PainterState& state) {
    if (refuseBrushTransform(state, true)) return;
    const BrushSet* set = editedBrush(state);
    // Multiplying as double avoids int overflow before resizeFits rejects the size.
    if (set) resizeWithSurroundings(state, set->width * 2.0, set->height * 2.0);
}

void halveBrushCommand(PainterState& state) {
    if (refuseBrushTransform(state, true)) return;
    const BrushSet* set = editedBrush(state);
    // A side of 1 cannot be halved; integer division rounds down, so 7 x 5 becomes 3 x 2.
    if (!set || set->width < 2 || set->height < 2) return;
    resizeWithSurroundings(state, set->width / 2, set->height / 2);
}

void resizeBrushCommand(PainterState& state, SettingsStore& settings) {
    if (refuseBrushTransform(state, true)) return;
    const BrushSet* set = editedBrush(state);
    if (!set || !state.prompter) return;
    ResizeBrushDialog dialog(set->width, set->height);
    dialog.load(settings);
    // A cancelled dialog stores nothing and leaves the brush untouched.
    if (!state.prompter->run(dialog)) return;
    dialog.store(settings);
    // When newSize gives no size, nothing is resized.
    if (const auto size = dialog.newSize()) resizeWithSurroundings(state, size->width, size->height);
}

// ---- The mouse tools.

bool startBrushStretch(PainterState& state) {
    if (refuseBrushTransform(state, true)) return false;
    BrushSet* set = editedBrush(state);
    if (!set) return false;
    state.previewOff();
    state.brush.saveAsPrevious(set->trueColour, state.doc->frameCount);
    // The handle is zeroed only after the brush is saved, so the previous brush keeps its old
    // handle.
    set->handleX = 0;
    set->handleY = 0;
    return state.chooseTool(ToolId::BrushStretch);
}

bool startBrushHandle(PainterState& state) {
    if (refuseBrushTransform(state, false)) return false;
    return state.chooseTool(ToolId::BrushHandle);
}

bool startBrushRotate(PainterState& state) {
    if (refuseBrushTransform(state, true)) return false;
    BrushSet* set = editedBrush(state);
    if (!set) return false;
    state.previewOff();
    state.brush.saveAsPrevious(set->trueColour, state.doc->frameCount);
    return state.chooseTool(ToolId::BrushRotate);
}

bool deformActive(const PainterState& state) { return state.currentId() == ToolId::BrushDeform; }

bool startBrushDeform(PainterState& state, SettingsStore& settings) {
    if (refuseBrushTransform(state, true)) return false;
    BrushSet* set = editedBrush(state);
    COXDIB* image = state.editedImage();
    if (!set || !image) return false;
    // The image must exceed the brush by at least 8 pixels on each side. For a 100-wide image, a
    // 92-wide brush passes and a 93-wide brush is refused.
    if (image->Width() - 8 < set->width || image->Height() - 8 < set->height) {
        inform(state, "Deform Not Available",
               "The current brush is too big to be deformed in the image.\nThe image needs to be bigger than the "
               "brush to use the deform tool.");
        return false;
    }
    // The hint is shown once; the stored flag keeps it from appearing on later starts.
    if (settings.getInt("Hints Done", "Deform Right Click", 0) == 0) {
        inform(state, "Deform Brush", "Remember: When finished, RIGHT click in the image to end the deform tool.");
        settings.putInt("Hints Done", "Deform Right Click", 1);
    }
    state.previewOff();
    state.brush.saveAsPrevious(set->trueColour, state.doc->frameCount);
    if (!state.chooseTool(ToolId::BrushDeform)) return false;
    // The press that starts the quad, at the middle of the view (kept
    // inside the image).
    Point centre{image->Width() / 2, image->Height() / 2};
    if (ViewLink* view = state.view) {
        const ImagePoint p = view->viewport().toImage(view->clientWidth() / 2, view->clientHeight() / 2);
        // The middle of the client area is mapped into the image and clamped, so the simulated
        // press always lands on a pixel.
        centre = {std::clamp(p.x, 0, image->Width() - 1), std::clamp(p.y, 0, image->Height() - 1)};
    }
    // This simulated left press starts the quad without a real click.
    state.tools.down(kLeftButton, centre.x, centre.y);
    // Clearing the buttons after the simulated press means no button is recorded as still held.
    if (Tool* tool = state.currentTool()) tool->buttons = 0;
    return true;
}

void finishBrushDeform(PainterState& state) {
    BrushDeformTool* tool = deformTool(state);
    if (!tool) return;
    // The tool's end step runs only while an image is edited, but the handle is re-centred and
    // Deform is left in any case.
    if (state.editedImage()) {
        ToolContext context(state, *tool);
        tool->end(context);
    }
    if (BrushSet* set = editedBrush(state)) {
        // The handle goes to the middle with integer halves: a width of 7 gives 3.
        set->handleX = set->width / 2;
        set->handleY = set->height / 2;
    }
    state.tools.leaveDeform();
    if (state.view) state.view->invalidate();
}

std::string deformStatusText(const std::string& normal, int tick) {
    // The double modulo keeps the phase in 0 to 10 for negative ticks: tick -1 gives phase 10 and
    // shows the reminder. Tick 17 gives 6, also the reminder; tick 5 shows the normal text.
    const int phase = ((tick % 11) + 11) % 11;
    if (phase < 6) return normal;
    const size_t colour = normal.find("Colour");
    // If "Colour" is absent, find gives npos, and substr keeps the whole text with the reminder
    // appended.
    return normal.substr(0, colour) + "  *** RIGHT CLICK MOUSE TO FINISH DEFORM ***";
}

int brushRotationDegrees(int pressX, int pressY, int cursorX, int cursorY) {
    // atan2(dx, -dy) measures from straight up and turns clockwise. A cursor directly right of the
    // press gives pi/2, which becomes 90.
    const double angle = std::atan2(double(cursorX - pressX), double(pressY - cursorY));
    // The factor is degrees per radian, and int() truncates toward zero: 89.9 shows as 89 and -0.5
    // shows as 0.
    return int(angle * 57.29577951471995);
}

}  // namespace pixmara
