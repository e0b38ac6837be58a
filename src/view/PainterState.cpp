// PainterState: binding to the active view, settings, and choosing tools.

#include "view/PainterState.h"

#include <algorithm>

#include "settings/SettingsStore.h"
#include "image/CAnimDoc.h"
#include "platform/Prompter.h"
#include "platform/Random.h"
#include "view/ToolDialogs.h"
#include "view/undo/DocumentUndoRecorder.h"

namespace pixmara {

namespace {
const std::string kPreferences = "Preferences";
}

void BrushAnimator::advance(Brush& brush, bool trueColour) { brush.advanceFrame(trueColour); }

PainterState::PainterState()
    : undoRecorder(&documentUndoRecorder()),
      current_(makeTool(ToolId::HandleImage)),
      ownRandom_(std::make_unique<platform::LcgRandom>(1)) {}
PainterState::~PainterState() = default;

platform::Random& PainterState::randomSource() { return random ? *random : *ownRandom_; }

void PainterState::bind(CAnimDoc* document, AnimFrame* shownFrame, ViewLink* activeView) {
    if (document != doc || shownFrame != frame) {
        // The old image may be gone: its backings are forgotten, never
        // copied anywhere.
        brush.paletteSet.preview.dirty = brush.trueColourSet.preview.dirty = true;
        brush.paletteSet.preview.drawn = brush.trueColourSet.preview.drawn = false;
    }
    doc = document;
    frame = shownFrame;
    view = activeView;
    if (!doc || !frame) return;
    const bool trueColour = editingTrueColour();
    if (boundOnce_ && trueColour != boundTrueColour_) brush.switchDepth(trueColour);
    if (!boundOnce_ && !trueColour) brush.switchDepth(false);
    boundOnce_ = true;
    boundTrueColour_ = trueColour;
    ensureBrush();
}

void PainterState::loadSettings(SettingsStore& s) {
    // Values out of the dialogs' ranges (a hand-edited file) are brought
    // back into them.
    auto read = [&s](const char* entry, int fallback, int low, int high) {
        return std::clamp(s.getInt(kPreferences, entry, fallback), low, high);
    };
    circleMode = read("Circle Only", 0, 0, 1);
    squareMode = read("Square Only", 1, 0, 1);
    spraySize = read("Spray Size", 50, 1, 999);
    sprayDensity = read("Spray Density", 750, 1, 999);
    symmetryStyle = uint8_t(read("Symmetry Style", 1, 0, 2));
    symmetryPoints = read("Symmetry Points", 6, 2, 999);
    symmetryWidth = read("Symmetry Width", 320, 2, 999);
    symmetryHeight = read("Symmetry Height", 200, 2, 999);
    magnifyFixed = read("Magnify Fixed", 5, 2, 500);
    magnifyType = read("Magnify Type", 7, 0, 7);
    brushAntiAlias = s.getInt(kPreferences, "Brush Anti Alias", 0) != 0;
    brushBilinear = s.getInt(kPreferences, "Brush Bi-linear", 1) != 0;
    animatedBrush = s.getInt(kPreferences, "Animated Brush", 0) != 0;
    redEyeSaturation = read("Red Eye Saturation Level", 50, 0, 100);
    redEyeColourRange = read("Red Eye Colour Range", 50, 0, 100);
    controlType = std::clamp(s.getInt("Anim Brush", "Control Type", 0), 0, 2);
}

void PainterState::saveSettings(SettingsStore& s) const {
    s.putInt(kPreferences, "Circle Only", circleMode);
    s.putInt(kPreferences, "Square Only", squareMode);
    s.putInt(kPreferences, "Spray Size", spraySize);
    s.putInt(kPreferences, "Spray Density", sprayDensity);
    s.putInt(kPreferences, "Symmetry Style", symmetryStyle);
    s.putInt(kPreferences, "Symmetry Points", symmetryPoints);
    s.putInt(kPreferences, "Symmetry Width", symmetryWidth);
    s.putInt(kPreferences, "Symmetry Height", symmetryHeight);
    s.putInt(kPreferences, "Magnify Fixed", magnifyFixed);
    s.putInt(kPreferences, "Magnify Type", magnifyType);
    s.putInt(kPreferences, "Brush Anti Alias", brushAntiAlias ? 1 : 0);
    s.putInt(kPreferences, "Brush Bi-linear", brushBilinear ? 1 : 0);
    s.putInt(kPreferences, "Animated Brush", animatedBrush ? 1 : 0);
}

// ---- Choosing tools.

void PainterState::setTool(ToolId id) {
    if (current_ && current_->id() == id) return;
    if (current_ && current_->id() == ToolId::Curve && current_->phase != 0) {
        // Leaving Curve between its clicks abandons the curve: its rubber
        // band goes and the mouse is free again.
        current_->phase = 0;
        rubberBand.release();
        if (view) view->setMouseCapture(false);
    }
    previous_.reset();
    if (current_ && isRememberedTool(current_->id()))
        previous_ = std::move(current_);
    else
        retired_ = std::move(current_);
    current_ = makeTool(id);
}

void PainterState::returnToPreviousTool() {
    if (!previous_) return;
    retired_ = std::move(current_);
    current_ = std::move(previous_);
}

bool PainterState::chooseTool(ToolId id) {
    if (lineGrabCollecting || currentId() == ToolId::BrushDeform) return false;
    if (doc && frame && editedImage()) previewOff();
    if (id == ToolId::RedEye && frame) {
        const char* text = nullptr;
        if (frame->editingAlpha && frame->hasAlpha)
            text = "The Red Eye filter is not available for the Alpha Channel.";
        else if (frame->image.GetBitCount() <= 8)
            text = "The Red Eye filter is only available for True Colour images. Please convert image to True "
                   "Colour first.";
        if (text) {
            if (prompter) prompter->message("Red Eye Filter Not Available", text, platform::Icon::Information);
            return false;
        }
    }
    switch (id) {
    case ToolId::ColourStencil: stencilOn = !stencilOn; return true;
    case ToolId::SymmetryPattern: symmetryOn = !symmetryOn; return true;
    case ToolId::ScrollPush: scrollPushOn = !scrollPushOn; return true;
    case ToolId::Palette:
        if (commands) commands->toggleSmallPalette();
        return true;
    case ToolId::ClampImage:
        if (commands) commands->clampFrame();
        return true;
    case ToolId::BrushEffects:
        brushEffectsOn = true;
        if (commands) commands->showBrushEffects();
        return true;
    default: break;
    }
    if (isOneShotTool(id)) {
        // The one-shot does its work and the tool in use stays current.
        if (commands) commands->runOneShot(id);
        if (view) {
            view->invalidate();
            view->updateAllViews();
        }
        return true;
    }
    if (!isMouseTool(id)) return false;
    setTool(id);
    return true;
}

void PainterState::rightClickToolButton(ToolId id) {
    switch (id) {
    case ToolId::Paint: case ToolId::RedEye: case ToolId::Magnify: case ToolId::FilledSquare:
    case ToolId::UnfilledSquare: case ToolId::UnfilledCircle: case ToolId::FilledCircle: case ToolId::Palette:
    case ToolId::Spray: case ToolId::ColourStencil: case ToolId::SymmetryPattern:
        settingsCommand(toInt(id) + 120);
        break;
    default: break;
    }
}

namespace {
int spinValue(const std::string& text, int low, int high) { return std::clamp(textToInt(text), low, high); }
}  // namespace

void PainterState::settingsCommand(int commandId) {
    switch (commandId) {
    case 32895:
        if (commands) commands->showBrushSelector(true);
        break;
    case 32896: {
        RedEyeSettingsDialog d;
        d.saturationLevel = std::to_string(redEyeSaturation);
        d.colourRange = std::to_string(redEyeColourRange);
        if (prompter && prompter->run(d)) {
            redEyeSaturation = spinValue(d.saturationLevel, 0, 100);
            redEyeColourRange = spinValue(d.colourRange, 0, 100);
            PutSettingInt(kPreferences, "Red Eye Saturation Level", redEyeSaturation);
            PutSettingInt(kPreferences, "Red Eye Colour Range", redEyeColourRange);
        }
        break;
    }
    case 32897: chooseTool(ToolId::Fill); break;
    case 32898: {
        MagnificationOptionsDialog d;
        d.type = magnifyType;
        d.fixed = std::to_string(magnifyFixed);
        if (prompter && prompter->run(d)) {
            magnifyType = std::clamp(d.type, 0, 7);
            magnifyFixed = spinValue(d.fixed, 2, 500);
            chooseTool(ToolId::Magnify);
        }
        break;
    }
    case 32899: chooseTool(ToolId::PickColour); break;
    case 32900:
    case 32901: {
        SquareToolDialog d;
        d.mode = squareMode;
        if (prompter && prompter->run(d)) squareMode = d.mode == 0 ? 0 : 1;
        break;
    }
    case 32902:
    case 32903: {
        CircleToolDialog d;
        d.mode = circleMode;
        if (prompter && prompter->run(d)) circleMode = d.mode == 0 ? 0 : 1;
        break;
    }
    case 32904: chooseTool(ToolId::Curve); break;
    case 32905: chooseTool(ToolId::GrabSquareBrush); break;
    case 32906:
        if (commands) commands->togglePaletteEditor();
        break;
    case 32907: chooseTool(ToolId::GrabShapedBrush); break;
    case 32908: {
        SprayOptionsDialog d;
        d.diameter = std::to_string(spraySize);
        d.density = std::to_string(sprayDensity);
        if (prompter && prompter->run(d)) {
            spraySize = spinValue(d.diameter, 1, 999);
            sprayDensity = spinValue(d.density, 1, 999);
        }
        break;
    }
    case 32909: chooseTool(ToolId::Text); break;
    case 32910: chooseTool(ToolId::HandleImage); break;
    case 32911: chooseTool(ToolId::Crop); break;
    case 32912: chooseTool(ToolId::Line); break;
    case 32913:
        if (frame && editedImage() && editedImage()->GetBitCount() <= 8) {
            if (commands) commands->showColourStencil();
        } else if (prompter) {
            prompter->message("Stencil Not Available", "Stencil is only available for 256, 16 or 2 colour images.",
                              platform::Icon::Information);
        }
        break;
    case 32914: {
        SymmetryOptionsDialog d;
        d.style = symmetryStyle;
        d.points = std::to_string(symmetryPoints);
        d.width = std::to_string(symmetryWidth);
        d.height = std::to_string(symmetryHeight);
        if (prompter && prompter->run(d)) {
            symmetryStyle = uint8_t(std::clamp(d.style, 0, 2));
            symmetryPoints = spinValue(d.points, 2, 999);
            symmetryWidth = spinValue(d.width, 2, 999);
            symmetryHeight = spinValue(d.height, 2, 999);
            if (d.centrePressed) {
                const ToolId c = currentId();
                if (c == ToolId::CustomBrushSize || c == ToolId::BrushStretch || c == ToolId::BrushRotate ||
                    c == ToolId::SymmetryCentre)
                    returnToPreviousTool();
                chooseTool(ToolId::SymmetryCentre);
            }
        }
        break;
    }
    case 32916:
        if (commands) commands->clampFrame();
        break;
    default: break;
    }
}

}  // namespace pixmara
