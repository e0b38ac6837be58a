// The settings commands of the tool-bar buttons (reached by right-clicking
// a button): the tool settings dialogs, the tool windows, and the choice of
// the tool the button stands for.

#include "view/ToolSettingsCommands.h"

#include <algorithm>

#include "image/CAnimDoc.h"
#include "platform/Prompter.h"
#include "settings/SettingsStore.h"
#include "view/PainterState.h"
#include "view/ToolDialogs.h"

namespace pixmara {

namespace {
const std::string kPreferences = "Preferences";
}

// A button's settings command is its id plus 120. Paint 32775 gives 32895, the brush selector, and
// Spray 32788 gives 32908, the spray options. Buttons not listed here have no settings command,
// and their right click does nothing.
void rightClickToolButton(PainterState& painter, ToolId id) {
    switch (id) {
    case ToolId::Paint: case ToolId::RedEye: case ToolId::Magnify: case ToolId::FilledSquare:
    case ToolId::UnfilledSquare: case ToolId::UnfilledCircle: case ToolId::FilledCircle: case ToolId::Palette:
    case ToolId::Spray: case ToolId::Text: case ToolId::ColourStencil: case ToolId::SymmetryPattern:
        settingsCommand(painter, toInt(id) + 120);
        break;
    default: break;
    }
}

namespace {
// The dialogs hand back typed text. It is converted and clamped into the spin range, so "1500" in
// a 1..999 field gives 999.
int spinValue(const std::string& text, int low, int high) { return std::clamp(textToInt(text), low, high); }
}  // namespace

// Each dialog case copies the current settings into the dialog and runs it through the prompter.
// The values are stored, clamped, only when the prompter returns true. With no prompter, or when
// the dialog is cancelled, nothing changes. Cases that only call chooseTool select the tool their
// button stands for.
void settingsCommand(PainterState& state, int commandId) {
    switch (commandId) {
    case 32895:
        // Nothing happens when no commands interface is set.
        if (state.commands) state.commands->showBrushSelector(true);
        break;
    case 32896: {
        RedEyeSettingsDialog d;
        d.saturationLevel = std::to_string(state.settings.redEyeSaturation);
        d.colourRange = std::to_string(state.settings.redEyeColourRange);
        if (state.prompter && state.prompter->run(d)) {
            state.settings.redEyeSaturation = spinValue(d.saturationLevel, 0, 100);
            state.settings.redEyeColourRange = spinValue(d.colourRange, 0, 100);
            // These two are written to the store at once because ToolSettings::save does not write
            // the red-eye values.
            PutSettingInt(kPreferences, "Red Eye Saturation Level", state.settings.redEyeSaturation);
            PutSettingInt(kPreferences, "Red Eye Colour Range", state.settings.redEyeColourRange);
        }
        break;
    }
    case 32897: state.chooseTool(ToolId::Fill); break;
    case 32898: {
        MagnificationOptionsDialog d;
        d.type = state.settings.magnifyType;
        d.fixed = std::to_string(state.settings.magnifyFixed);
        if (state.prompter && state.prompter->run(d)) {
            state.settings.magnifyType = std::clamp(d.type, 0, 7);
            state.settings.magnifyFixed = spinValue(d.fixed, 2, 500);
            // Accepting the magnification options also makes Magnify current. Cancelling leaves
            // the current tool as it was.
            state.chooseTool(ToolId::Magnify);
        }
        break;
    }
    case 32899: state.chooseTool(ToolId::PickColour); break;
    case 32900:
    case 32901: {
        SquareToolDialog d;
        d.mode = state.settings.squareMode;
        // Any non-zero mode is stored as 1, so squareMode stays 0 or 1, as load keeps it.
        if (state.prompter && state.prompter->run(d)) state.settings.squareMode = d.mode == 0 ? 0 : 1;
        break;
    }
    case 32902:
    case 32903: {
        CircleToolDialog d;
        d.mode = state.settings.circleMode;
        if (state.prompter && state.prompter->run(d)) state.settings.circleMode = d.mode == 0 ? 0 : 1;
        break;
    }
    case 32904: state.chooseTool(ToolId::Curve); break;
    case 32905: state.chooseTool(ToolId::GrabSquareBrush); break;
    case 32906:
        if (state.commands) state.commands->togglePaletteEditor();
        break;
    case 32907: state.chooseTool(ToolId::GrabShapedBrush); break;
    case 32908: {
        SprayOptionsDialog d;
        d.diameter = std::to_string(state.settings.spraySize);
        d.density = std::to_string(state.settings.sprayDensity);
        if (state.prompter && state.prompter->run(d)) {
            state.settings.spraySize = spinValue(d.diameter, 1, 999);
            state.settings.sprayDensity = spinValue(d.density, 1, 999);
        }
        break;
    }
    case 32909: state.chooseTool(ToolId::Text); break;
    case 32910: state.chooseTool(ToolId::HandleImage); break;
    case 32911: state.chooseTool(ToolId::Crop); break;
    case 32912: state.chooseTool(ToolId::Line); break;
    case 32913:
        // The stencil is offered only for an image of 8 bits per pixel or fewer. With no edited
        // image, or a deeper one, a message is shown instead when a prompter exists.
        if (state.engine.editedImage() && state.engine.editedImage()->GetBitCount() <= 8) {
            if (state.commands) state.commands->showColourStencil();
        } else if (state.prompter) {
            state.prompter->message("Stencil Not Available", "Stencil is only available for 256, 16 or 2 colour images.",
                              platform::Icon::Information);
        }
        break;
    case 32914: {
        SymmetryOptionsDialog d;
        d.style = state.settings.symmetryStyle;
        d.points = std::to_string(state.settings.symmetryPoints);
        d.width = std::to_string(state.settings.symmetryWidth);
        d.height = std::to_string(state.settings.symmetryHeight);
        if (state.prompter && state.prompter->run(d)) {
            state.settings.symmetryStyle = uint8_t(std::clamp(d.style, 0, 2));
            state.settings.symmetryPoints = spinValue(d.points, 2, 999);
            state.settings.symmetryWidth = spinValue(d.width, 2, 999);
            state.settings.symmetryHeight = spinValue(d.height, 2, 999);
            // When the dialog's Centre was pressed, a current brush size, stretch, rotate or
            // symmetry centre tool is first left for the previous tool. Symmetry Centre is then
            // chosen. For example, pressing Centre while Symmetry Centre is current returns to the
            // previous tool and then selects Symmetry Centre again.
            if (d.centrePressed) {
                const ToolId c = state.currentId();
                if (c == ToolId::CustomBrushSize || c == ToolId::BrushStretch || c == ToolId::BrushRotate ||
                    c == ToolId::SymmetryCentre)
                    state.tools.returnToPreviousTool();
                state.chooseTool(ToolId::SymmetryCentre);
            }
        }
        break;
    }
    // 32916 is the Clamp Image button (32796) plus 120.
    case 32916:
        if (state.commands) state.commands->clampFrame();
        break;
    default: break;
    }
}


}  // namespace pixmara
