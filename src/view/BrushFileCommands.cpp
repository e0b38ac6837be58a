/*
 * Saves and loads brush files for the painter, reporting each outcome through the Prompter. Saving
 * encodes the brush set of the edited image's kind with the image's 256 palette entries and writes
 * it atomically under the brush extension. Loading saves the current brush as previous, reads and
 * decodes the file, installs it into the Brush, and switches to Paint. When the file's kind
 * differs from the edited image's, the brush in use stays unchanged.
 */
#include "view/BrushFileCommands.h"

#include "brush/BrushFile.h"
#include "image/CAnimDoc.h"
#include "platform/FileIO.h"
#include "platform/Prompter.h"
#include "view/PainterState.h"

namespace pixmara {

namespace {

using platform::Icon;

// reason: why, when the system said ("No such file."), on a line of its own.
void cannotOpen(platform::Prompter& prompter, const std::string& path, const std::string& reason = {}) {
    std::string text = "Error - Could not open file " + path + ".";
    if (!reason.empty()) text += "\n\n" + reason;
    prompter.message("File Opening Error", text, Icon::Warning);
}

void notBrush(platform::Prompter& prompter, const std::string& path) {
    prompter.message("Load Aborted", "Cannot load brush.\n" + path + " is not a valid Pixmara brush file.",
                     Icon::Warning);
}

}  // namespace

bool refuseSavingNoBrush(PainterState& state, platform::Prompter& prompter) {
    // Without an edited image the save is refused silently, returning true.
    if (!state.editedImage()) return true;
    const bool trueColour = state.editingTrueColour();
    if (state.brush.set(trueColour).usable()) return false;
    prompter.message("No Brush To Save",
                     trueColour ? "No True Colour brush currently exists." : "No 256 Colour brush currently exists.",
                     Icon::Information);
    return true;
}

std::string saveBrushFile(PainterState& state, platform::Prompter& prompter, const std::string& chosenPath) {
    if (refuseSavingNoBrush(state, prompter)) return {};
    const bool trueColour = state.editingTrueColour();
    std::array<uint32_t, 256> imagePalette{};
    // All 256 palette entries are copied from the edited image whatever its bit depth.
    for (int i = 0; i < 256; ++i) imagePalette[size_t(i)] = state.editedImage()->GetPaletteEntry(i);
    const std::string path = withBrushExtension(chosenPath);
    const std::vector<uint8_t> bytes = encodeBrushFile(brushFileContentOf(state.brush.set(trueColour), imagePalette));
    // A failed write is reported as a file that could not be opened and returns an empty path, the
    // same as a refusal.
    if (!platform::writeFileAtomically(path, bytes)) {
        cannotOpen(prompter, path);
        return {};
    }
    prompter.message("Successfully Saved", trueColour ? "True Colour brush saved." : "256 Colour brush saved.",
                     Icon::Information);
    return path;
}

bool loadBrushFile(PainterState& state, platform::Prompter& prompter, const std::string& chosenPath) {
    if (!state.doc || !state.frame || !state.editedImage()) return false;
    const std::string path = withBrushExtension(chosenPath);
    const bool editedTrueColour = state.editingTrueColour();
    state.previewOff();
    // The current brush is saved as previous before anything is read, so a failed load still
    // leaves that copy.
    state.brush.saveAsPrevious(editedTrueColour, state.doc->frameCount);

    platform::ReadFault fault = platform::ReadFault::None;
    const auto bytes = platform::readWholeFile(path, &fault);
    if (!bytes) {
        // A file too large for any brush is no brush file; the rest could not be opened.
        if (fault == platform::ReadFault::TooLarge)
            notBrush(prompter, path);
        else
            cannotOpen(prompter, path, platform::readFaultSentence(fault));
        return false;
    }
    BrushFileRead read = decodeBrushFile(*bytes);
    if (!read.ok()) {
        notBrush(prompter, path);
        return false;
    }
    BrushFileContent& c = read.content;
    Brush& brush = state.brush;
    const uint8_t modeBefore = brush.mode;
    // The hot spot is the brush's centre by integer halves, so 7x4 gives (3,2); a palette is
    // passed only for palette brushes.
    brush.install(c.trueColour, std::move(c.frames), c.width, c.height, c.width / 2, c.height / 2,
                  c.trueColour ? std::nullopt : std::optional(c.palette), c.transparent);
    // install can change brush.mode, so the mode from before is restored here.
    if (c.trueColour != editedTrueColour) {
        // Kept for pictures of the other kind: it is in use once one of them is edited.
        brush.mode = modeBefore;
        (c.trueColour ? brush.savedTrueColour : brush.savedPalette).mode = kBrushGrabbed;
    }
    prompter.message("Successfully Loaded", c.trueColour ? "TRUE COLOUR brush loaded." : "256 COLOUR brush loaded.",
                     Icon::Information);
    // Only a successful load switches to the Paint tool.
    if (state.currentId() != ToolId::Paint) state.chooseTool(ToolId::Paint);
    if (state.view) state.view->invalidate();
    return true;
}

}  // namespace pixmara
