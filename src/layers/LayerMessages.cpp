/*
 * Guards the Layer Editor command and palette commands, telling the user through the prompter why
 * an action is refused.
 */
#include "layers/LayerMessages.h"

#include "platform/FileIO.h"
#include "platform/Prompter.h"

namespace pixmara {

using platform::Icon;

bool isAviDocument(const CAnimDoc& doc) {
    const std::string& p = doc.path;
    // The last four characters are compared case-insensitively, so ".AVI" matches; shorter paths
    // never do.
    return p.size() >= 4 && platform::toLowerAscii(p.substr(p.size() - 4)) == ".avi";
}

bool layerEditorAllowed(const CAnimDoc& doc, const AnimFrame& frame, platform::Prompter& prompter) {
    if (isAviDocument(doc)) {
        prompter.message(layertext::kNotAvailableCaption, layertext::kAviText, Icon::Information);
        return false;
    }
    if (frame.image.GetBitCount() <= 8) {
        // The text depends on whether the palette image was loaded with an alpha channel.
        prompter.message(layertext::kNotAvailableCaption,
                         frame.hasAlpha ? layertext::kPaletteWithAlphaText : layertext::kLayersNeedTrueColourText,
                         Icon::Information);
        return false;
    }
    return true;
}

bool refuseAlphaPaletteChange(const AnimFrame& frame, platform::Prompter& prompter) {
    // The refusal applies only while the alpha channel exists and is the edited image.
    if (frame.hasAlpha && frame.editingAlpha && frame.alpha) {
        prompter.message(layertext::kAlphaPaletteCaption, layertext::kAlphaPaletteText, Icon::Information);
        return false;
    }
    return true;
}

}  // namespace pixmara
