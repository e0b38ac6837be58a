// Choosing tools: the tool-bar state_.commands, their settings state_.commands and the
// right click on a tool-bar button.

#include <algorithm>

#include "image/CAnimDoc.h"
#include "platform/Prompter.h"
#include "settings/SettingsStore.h"
#include "view/PainterState.h"
#include "view/ToolDialogs.h"
#include "view/ToolDispatcher.h"

namespace pixmara {

namespace {
const std::string kPreferences = "Preferences";
}

// ---- Choosing tools.

void ToolDispatcher::setTool(ToolId id) {
    if (current_ && current_->id() == id) return;
    if (current_ && current_->phase != 0 && !cancel()) {
        // Leaving Curve between its clicks abandons the curve: its rubber
        // band goes and the mouse is free again.
        current_->phase = 0;
        if (state_.view) state_.view->setMouseCapture(false);
    }
    previous_.reset();
    if (current_ && isRememberedTool(current_->id()))
        previous_ = std::move(current_);
    else
        retired_ = std::move(current_);
    current_ = makeTool(id);
    notifyToolChanged();
}

void ToolDispatcher::returnToPreviousTool() {
    if (!previous_) return;
    retired_ = std::move(current_);
    current_ = std::move(previous_);
    notifyToolChanged();
}

bool ToolDispatcher::chooseTool(ToolId id) {
    if (state_.lineGrabCollecting || currentId() == ToolId::BrushDeform) return false;
    if (state_.engine.editedImage()) state_.engine.previewOff();
    if (id == ToolId::RedEye && state_.frame) {
        const char* text = nullptr;
        if (state_.frame->editingAlpha && state_.frame->hasAlpha)
            text = "The Red Eye filter is not available for the Alpha Channel.";
        else if (state_.frame->image.GetBitCount() <= 8)
            text = "The Red Eye filter is only available for True Colour images. Please convert image to True "
                   "Colour first.";
        if (text) {
            if (state_.prompter)
                state_.prompter->message("Red Eye Filter Not Available", text, platform::Icon::Information);
            return false;
        }
    }
    switch (id) {
    case ToolId::ColourStencil:
        state_.settings.stencilOn = !state_.settings.stencilOn;
        notifyToolChanged();
        return true;
    case ToolId::SymmetryPattern:
        state_.settings.symmetryOn = !state_.settings.symmetryOn;
        notifyToolChanged();
        return true;
    case ToolId::ScrollPush:
        state_.settings.scrollPushOn = !state_.settings.scrollPushOn;
        notifyToolChanged();
        return true;
    case ToolId::Palette:
        if (state_.commands) state_.commands->toggleSmallPalette();
        return true;
    case ToolId::ClampImage:
        if (state_.commands) state_.commands->clampFrame();
        return true;
    case ToolId::BrushEffects:
        state_.settings.brushEffectsOn = true;
        if (state_.commands) state_.commands->showBrushEffects();
        notifyToolChanged();
        return true;
    default: break;
    }
    if (isOneShotTool(id)) {
        // The one-shot does its work and the tool in use stays current.
        if (state_.commands) state_.commands->runOneShot(id);
        if (state_.view) {
            state_.view->invalidate();
            state_.view->updateAllViews();
        }
        return true;
    }
    if (!isMouseTool(id)) return false;
    setTool(id);
    return true;
}

void ToolDispatcher::rightClickToolButton(ToolId id) {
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

void ToolDispatcher::settingsCommand(int commandId) {
    switch (commandId) {
    case 32895:
        if (state_.commands) state_.commands->showBrushSelector(true);
        break;
    case 32896: {
        RedEyeSettingsDialog d;
        d.saturationLevel = std::to_string(state_.settings.redEyeSaturation);
        d.colourRange = std::to_string(state_.settings.redEyeColourRange);
        if (state_.prompter && state_.prompter->run(d)) {
            state_.settings.redEyeSaturation = spinValue(d.saturationLevel, 0, 100);
            state_.settings.redEyeColourRange = spinValue(d.colourRange, 0, 100);
            PutSettingInt(kPreferences, "Red Eye Saturation Level", state_.settings.redEyeSaturation);
            PutSettingInt(kPreferences, "Red Eye Colour Range", state_.settings.redEyeColourRange);
        }
        break;
    }
    case 32897: chooseTool(ToolId::Fill); break;
    case 32898: {
        MagnificationOptionsDialog d;
        d.type = state_.settings.magnifyType;
        d.fixed = std::to_string(state_.settings.magnifyFixed);
        if (state_.prompter && state_.prompter->run(d)) {
            state_.settings.magnifyType = std::clamp(d.type, 0, 7);
            state_.settings.magnifyFixed = spinValue(d.fixed, 2, 500);
            chooseTool(ToolId::Magnify);
        }
        break;
    }
    case 32899: chooseTool(ToolId::PickColour); break;
    case 32900:
    case 32901: {
        SquareToolDialog d;
        d.mode = state_.settings.squareMode;
        if (state_.prompter && state_.prompter->run(d)) state_.settings.squareMode = d.mode == 0 ? 0 : 1;
        break;
    }
    case 32902:
    case 32903: {
        CircleToolDialog d;
        d.mode = state_.settings.circleMode;
        if (state_.prompter && state_.prompter->run(d)) state_.settings.circleMode = d.mode == 0 ? 0 : 1;
        break;
    }
    case 32904: chooseTool(ToolId::Curve); break;
    case 32905: chooseTool(ToolId::GrabSquareBrush); break;
    case 32906:
        if (state_.commands) state_.commands->togglePaletteEditor();
        break;
    case 32907: chooseTool(ToolId::GrabShapedBrush); break;
    case 32908: {
        SprayOptionsDialog d;
        d.diameter = std::to_string(state_.settings.spraySize);
        d.density = std::to_string(state_.settings.sprayDensity);
        if (state_.prompter && state_.prompter->run(d)) {
            state_.settings.spraySize = spinValue(d.diameter, 1, 999);
            state_.settings.sprayDensity = spinValue(d.density, 1, 999);
        }
        break;
    }
    case 32909: chooseTool(ToolId::Text); break;
    case 32910: chooseTool(ToolId::HandleImage); break;
    case 32911: chooseTool(ToolId::Crop); break;
    case 32912: chooseTool(ToolId::Line); break;
    case 32913:
        if (state_.engine.editedImage() && state_.engine.editedImage()->GetBitCount() <= 8) {
            if (state_.commands) state_.commands->showColourStencil();
        } else if (state_.prompter) {
            state_.prompter->message("Stencil Not Available", "Stencil is only available for 256, 16 or 2 colour images.",
                              platform::Icon::Information);
        }
        break;
    case 32914: {
        SymmetryOptionsDialog d;
        d.style = state_.settings.symmetryStyle;
        d.points = std::to_string(state_.settings.symmetryPoints);
        d.width = std::to_string(state_.settings.symmetryWidth);
        d.height = std::to_string(state_.settings.symmetryHeight);
        if (state_.prompter && state_.prompter->run(d)) {
            state_.settings.symmetryStyle = uint8_t(std::clamp(d.style, 0, 2));
            state_.settings.symmetryPoints = spinValue(d.points, 2, 999);
            state_.settings.symmetryWidth = spinValue(d.width, 2, 999);
            state_.settings.symmetryHeight = spinValue(d.height, 2, 999);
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
        if (state_.commands) state_.commands->clampFrame();
        break;
    default: break;
    }
}

}  // namespace pixmara
