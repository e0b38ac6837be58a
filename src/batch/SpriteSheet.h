#pragma once
// Sprite sheets: every frame of an animation in one picture, laid out row
// by row in a grid of equal cells (as wide and as high as the largest
// frame), and a JSON description in the widely read "frames"/"meta" hash
// layout: each frame's rectangle, its size and its duration in
// milliseconds, and the sheet's image name and size.

#include <optional>
#include <string>

#include "image/CAnimDoc.h"
#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

struct SpriteSheet {
    COXDIB image;  // 24-bit
    int columns = 0, rows = 0;
    int cellWidth = 0, cellHeight = 0;
    std::string json;
};

// The square-ish default: the square root of the frame count, rounded up.
int defaultSheetColumns(int frameCount);
// Milliseconds a frame shows at the document's rate (a rate of 0 or less
// plays at 15 frames per second, as movies are written).
int frameDurationMs(float framesPerSecond);
// "walk.png" -> "walk.json" (the folder and the name's case kept).
std::string spriteSheetJsonPath(const std::string& imagePath);

// Builds the sheet with the given number of columns (0 or less: the
// default; more than the frames: one row). imageName is what the JSON
// names as its image. Fails with a reason for documents without frames
// or a sheet beyond the size a picture may have.
std::optional<SpriteSheet> buildSpriteSheet(const CAnimDoc& doc, int columns, const std::string& imageName,
                                            std::string& error);

// Writes the sheet to imagePath in the format its extension names and the
// JSON beside it, each atomically. False with a reason when either fails.
bool writeSpriteSheet(const CAnimDoc& doc, int columns, const std::string& imagePath, platform::Prompter& prompter,
                      SettingsStore& settings, std::string& error);

}  // namespace pixmara

namespace pixmara {

// "Export Sprite Sheet": the picture file to write (the JSON goes beside
// it) and the number of columns (0: the default).
struct SpriteSheetDialog : platform::HumbleDialog {
    std::string path;
    int columns = 0;
    int frameCount = 1;  // for the window's column range and its preview of the grid
    const char* dialogName() const override { return "Export Sprite Sheet"; }
};

// The command: proposes "<title>_sheet.png" beside the document, asks,
// confirms replacing an existing picture, writes both files; reports a
// failure with caption "Export Sprite Sheet". False when nothing was written.
bool exportSpriteSheetCommand(const CAnimDoc& doc, platform::Prompter& prompter, SettingsStore& settings);

}  // namespace pixmara
