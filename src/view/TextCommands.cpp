// The Text tool's flows: the "Text Options" dialog and rebuilding the
// text stamp with the current colours.

#include "view/TextCommands.h"

#include <algorithm>
#include <array>

#include "image/CAnimDoc.h"
#include "platform/Prompter.h"
#include "settings/SettingsStore.h"
#include "view/PainterState.h"
#include "view/TextOptionsDialog.h"

namespace pixmara {

namespace {
const std::string kSection = "Text";

bool isText(const Tool* tool) { return tool && tool->id() == ToolId::Text; }

// Reads the stored values. The size index is clamped to the list of sizes, and a typeface index
// out of range falls back to 0, or to -1 when there are no typefaces: a stored Font of 7 with 3
// typefaces becomes 0.
TextOptionsDialog storedDialog(PainterState& painter) {
    TextOptionsDialog d;
    if (painter.textRasteriser) d.typefaces = painter.textRasteriser->families();
    d.sizeIndex = std::clamp(GetSettingInt(kSection, "Size", 12), 0, TextOptionsDialog::sizeCount() - 1);
    d.typeface = GetSettingInt(kSection, "Font", 0);
    if (d.typeface < 0 || size_t(d.typeface) >= d.typefaces.size()) d.typeface = d.typefaces.empty() ? -1 : 0;
    d.text = GetSettingString(kSection, "String", "");
    d.bold = GetSettingInt(kSection, "Bold", 0) != 0;
    d.italic = GetSettingInt(kSection, "Italic", 0) != 0;
    d.strikeOut = GetSettingInt(kSection, "Strike Out", 0) != 0;
    d.underline = GetSettingInt(kSection, "Underline", 0) != 0;
    return d;
}

void store(const TextOptionsDialog& d) {
    PutSettingInt(kSection, "Size", d.sizeIndex);
    PutSettingInt(kSection, "Font", d.typeface);
    PutSettingString(kSection, "String", d.text);
    PutSettingInt(kSection, "Bold", d.bold ? 1 : 0);
    PutSettingInt(kSection, "Italic", d.italic ? 1 : 0);
    PutSettingInt(kSection, "Strike Out", d.strikeOut ? 1 : 0);
    PutSettingInt(kSection, "Underline", d.underline ? 1 : 0);
}
}  // namespace

void runTextOptions(PainterState& painter) {
    // The preview comes off even when no prompter exists and nothing else happens.
    painter.previewOff();
    if (!painter.prompter) return;
    TextOptionsDialog d = storedDialog(painter);
    // The dialog stays up until it is cancelled or has some text.
    for (;;) {
        if (!painter.prompter->run(d)) return;
        if (d.acceptable()) break;
        painter.prompter->message(TextOptionsDialog::kEmptyCaption, TextOptionsDialog::kEmptyText,
                                  platform::Icon::Information);
    }
    // The index from the dialog is clamped again before it is stored or used as a size.
    d.sizeIndex = std::clamp(d.sizeIndex, 0, TextOptionsDialog::sizeCount() - 1);
    store(d);
    TextSettings& s = painter.engine.text.settings;
    s.text = d.text;
    // When no typeface is chosen, the face name is empty.
    s.faceName = d.typeface >= 0 && size_t(d.typeface) < d.typefaces.size() ? d.typefaces[size_t(d.typeface)] : "";
    s.size = d.size();
    s.bold = d.bold;
    s.italic = d.italic;
    s.underline = d.underline;
    s.strikeOut = d.strikeOut;
    rebuildTextStamp(painter);
}

bool rebuildTextStamp(PainterState& painter) {
    COXDIB* image = painter.editedImage();
    if (!painter.textRasteriser || !painter.doc || !image) return false;
    // build replaces the set's backing, so the old preview must be restored first or its pixels
    // stay in the image.
    painter.previewOff();
    const CAnimDoc& doc = *painter.doc;
    TextColours colours;
    std::array<uint32_t, 256> palette{};
    // True colour takes the colours from the document's colour table, masked to 24 bits. Palette
    // images read every entry of the image's palette into a local array, whose pointer is used
    // only during build.
    if (image->GetBitCount() == 24) {
        colours.foreground = doc.trueColourTable[doc.foreground] & 0xFFFFFF;
        colours.background = doc.trueColourTable[doc.background] & 0xFFFFFF;
    } else {
        const Palette p = image->GetPalette();
        for (int i = 0; i < 256; ++i) palette[size_t(i)] = p.colour(i);
        colours.palette = palette.data();
        colours.paletteCount = painter.paletteColourCount();
        colours.foreground = palette[doc.foreground];
        colours.background = palette[doc.background];
        colours.backgroundIndex = doc.background;
    }
    return painter.engine.text.build(*painter.textRasteriser, *image, colours);
}

void textFollowsColours(PainterState& painter) {
    // The previous tool counts too, so a colour change made with another tool picked after Text
    // still rebuilds the stamp.
    if (isText(painter.currentTool()) || isText(painter.previousTool())) rebuildTextStamp(painter);
}

}  // namespace pixmara
