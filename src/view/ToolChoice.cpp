// Choosing tools: the tool-bar state_.commands, their settings state_.commands and the
// right click on a tool-bar button.

#include <algorithm>

#include "image/CAnimDoc.h"
#include "platform/Prompter.h"
#include "view/PainterState.h"
#include "view/TextCommands.h"
#include "view/ToolDispatcher.h"

namespace pixmara {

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

void ToolDispatcher::leaveDeform() {
    if (currentId() != ToolId::BrushDeform) return;
    // The deform tool may be the one running this: kept alive until the next event.
    retired_ = std::move(current_);
    current_ = makeTool(ToolId::Paint);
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
    // Choosing Text, also when it is current already, asks for the text.
    if (id == ToolId::Text) runTextOptions(state_);
    return true;
}

}  // namespace pixmara
