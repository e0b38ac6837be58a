/*
 * Lays an animation's frames out in a grid on one 24-bit picture and writes a JSON description of
 * it. buildSpriteSheet first sizes every cell to the largest frame and picks the column count. It
 * then checks the sheet against the size limits, blits each frame into the top-left corner of its
 * cell, and assembles the JSON text by hand from the small formatting helpers. writeSpriteSheet
 * passes the picture to the ordinary document save as a one-frame document and then writes the
 * JSON beside it. exportSpriteSheetCommand asks for the path and columns first and reports any
 * failure to the user.
 */
#include "batch/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "formats/SaveDocument.h"
#include "platform/FileIO.h"
#include "platform/Progress.h"

namespace pixmara {

namespace {

// Upper bounds checked before the sheet's picture is allocated: each side at most kMaxSide, and
// width times height at most kMaxPixels.
constexpr int kMaxSide = 65535;
constexpr int64_t kMaxPixels = int64_t(1) << 28;

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string rect(int x, int y, int w, int h) {
    char text[96];
    std::snprintf(text, sizeof text, "{\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d}", x, y, w, h);
    return text;
}

std::string size(int w, int h) {
    char text[64];
    std::snprintf(text, sizeof text, "{\"w\": %d, \"h\": %d}", w, h);
    return text;
}

// Copies a frame's pixels (as 24-bit) into the sheet at (left, top).
void blit(const COXDIB& frame, COXDIB& sheet, int left, int top) {
    COXDIB converted;
    const COXDIB* source = &frame;
    // A frame at another bit depth is converted into a temporary first; if that conversion fails,
    // the frame is skipped and its cell stays black.
    if (frame.GetBitCount() != 24) {
        if (!frame.ConvertTo24(converted)) return;
        source = &converted;
    }
    // Each row copies the frame's full width. The frame fits its cell because the cells are as
    // wide and as high as the largest frame.
    const size_t bytes = size_t(source->Width()) * 3;
    for (int y = 0; y < source->Height(); ++y)
        std::memcpy(sheet.Row(top + y) + size_t(left) * 3, source->Row(y), bytes);
}

}  // namespace

// Gives the smallest column count whose square holds the frame count: 10 frames give 4, 9 give 3,
// and 1 or fewer give 1.
int defaultSheetColumns(int frameCount) {
    if (frameCount <= 1) return 1;
    int columns = int(std::ceil(std::sqrt(double(frameCount))));
    // Guard the floating-point root at exact squares.
    while (columns > 1 && (columns - 1) * (columns - 1) >= frameCount) --columns;
    while (columns * columns < frameCount) ++columns;
    return columns;
}

int frameDurationMs(float framesPerSecond) {
    // Zero, negative, NaN and infinite rates fall back to 15 fps. The result is rounded and at
    // least 1, so 15 fps gives 67 ms and 5000 fps gives 1 rather than 0.
    const double rate = framesPerSecond > 0 && std::isfinite(framesPerSecond) ? framesPerSecond : 15.0;
    return std::max(1, int(std::lround(1000.0 / rate)));
}

std::string spriteSheetJsonPath(const std::string& imagePath) {
    const std::string name = platform::fileNameOf(imagePath);
    const auto dot = name.rfind('.');
    // Only a dot inside the file name counts, not one in a folder name, and a dot at the start of
    // the name is kept. So "dir/walk.png" cuts 4 characters and becomes "dir/walk.json", while
    // "dir/.hidden" and "dir/noext" simply get ".json" appended.
    const size_t cut = dot == std::string::npos || dot == 0 ? imagePath.size() : imagePath.size() - (name.size() - dot);
    return imagePath.substr(0, cut) + ".json";
}

std::optional<SpriteSheet> buildSpriteSheet(const CAnimDoc& doc, int columns, const std::string& imageName,
                                            std::string& error) {
    const int n = int(doc.frames.size());
    if (n == 0) {
        error = "the document has no frames";
        return std::nullopt;
    }
    SpriteSheet sheet;
    for (const auto& f : doc.frames) {
        // Every frame must hold a picture before any size is computed. The cell takes the widest
        // width and the highest height, which may come from different frames.
        if (!f || f->image.IsEmpty()) {
            error = "a frame has no picture";
            return std::nullopt;
        }
        sheet.cellWidth = std::max(sheet.cellWidth, f->image.Width());
        sheet.cellHeight = std::max(sheet.cellHeight, f->image.Height());
    }
    // Columns come from the caller or the default and are then clamped to 1..n, so asking for more
    // columns than frames gives a single row. For example, 5 frames with columns 0 give 3 columns
    // and (5 + 2) / 3 = 2 rows.
    sheet.columns = std::clamp(columns > 0 ? columns : defaultSheetColumns(n), 1, n);
    sheet.rows = (n + sheet.columns - 1) / sheet.columns;
    // The products are taken in 64 bits so the limits below are checked before any int could
    // overflow.
    const int64_t width = int64_t(sheet.columns) * sheet.cellWidth;
    const int64_t height = int64_t(sheet.rows) * sheet.cellHeight;
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        error = "the sheet would be " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than a picture may hold";
        return std::nullopt;
    }
    if (!sheet.image.Create(24, int(width), int(height))) {
        error = "not enough memory for the sheet";
        return std::nullopt;
    }
    // The sheet starts black, which fills the margins of smaller frames and the unused cells of
    // the last row.
    std::memset(sheet.image.GetBits(), 0, size_t(sheet.image.ImageSize()));

    const std::string title = fileTitleOf(doc.path);
    const int duration = frameDurationMs(doc.playback.framesPerSecond);
    std::string frames;
    for (int i = 0; i < n; ++i) {
        const COXDIB& image = doc.frames[size_t(i)]->image;
        // Frames fill the grid row by row: frame i sits in row i / columns and column i % columns,
        // so with 3 columns frame 4 is in column 1 of row 1.
        const int x = (i % sheet.columns) * sheet.cellWidth;
        const int y = (i / sheet.columns) * sheet.cellHeight;
        blit(image, sheet.image, x, y);
        // Each JSON entry is keyed "<title> <index>" and gives the frame's own size, not the
        // cell's. All frames share one duration.
        const int w = image.Width(), h = image.Height();
        frames += std::string(i ? ",\n" : "") + "    " + jsonString(title + " " + std::to_string(i)) + ": {\n" +
                  "      \"frame\": " + rect(x, y, w, h) + ",\n" + "      \"rotated\": false,\n" +
                  "      \"trimmed\": false,\n" + "      \"spriteSourceSize\": " + rect(0, 0, w, h) + ",\n" +
                  "      \"sourceSize\": " + size(w, h) + ",\n" + "      \"duration\": " + std::to_string(duration) +
                  "\n    }";
    }
    // The meta block names the image as the caller gave it and records the full sheet size.
    sheet.json = "{\n  \"frames\": {\n" + frames + "\n  },\n  \"meta\": {\n    \"app\": \"Pixmara\",\n" +
                 "    \"image\": " + jsonString(imageName) + ",\n    \"format\": \"RGB888\",\n    \"size\": " +
                 size(int(width), int(height)) + ",\n    \"scale\": \"1\"\n  }\n}\n";
    return sheet;
}

bool writeSpriteSheet(const CAnimDoc& doc, int columns, const std::string& imagePath, platform::Prompter& prompter,
                      SettingsStore& settings, std::string& error) {
    // The JSON names the picture by its file name only, so the two files belong side by side.
    std::optional<SpriteSheet> sheet = buildSpriteSheet(doc, columns, platform::fileNameOf(imagePath), error);
    if (!sheet) return false;
    // The sheet is saved as a one-frame document through the ordinary save.
    CAnimDoc picture;
    AnimFrame* frame = picture.CreateFrames(1);
    // The image is moved out of the sheet; only the sheet's JSON text is used after this point.
    frame->image = std::move(sheet->image);
    frame->depth = 24;
    frame->width = frame->image.Width();
    frame->height = frame->image.Height();
    picture.path = imagePath;
    picture.playback.framesPerSecond = doc.playback.framesPerSecond;
    // The request is for a single frame with no progress window and the batch flag set, and the
    // save uses a progress object that reports nothing.
    SaveDocumentRequest request;
    request.single = true;
    request.showProgress = false;
    request.batchRunning = true;
    platform::NullProgress quiet;
    // The picture is written before the JSON, so a failure writing the JSON leaves the picture
    // already saved.
    if (!saveDocument(picture, imagePath, request, prompter, quiet, settings)) {
        error = "could not write " + imagePath;
        return false;
    }
    const std::string jsonPath = spriteSheetJsonPath(imagePath);
    const auto* bytes = reinterpret_cast<const uint8_t*>(sheet->json.data());
    if (!platform::writeFileAtomically(jsonPath, std::span<const uint8_t>(bytes, sheet->json.size()))) {
        error = "could not write " + jsonPath;
        return false;
    }
    return true;
}

}  // namespace pixmara

namespace pixmara {

bool exportSpriteSheetCommand(const CAnimDoc& doc, platform::Prompter& prompter, SettingsStore& settings) {
    SpriteSheetDialog dialog;
    dialog.frameCount = int(doc.frames.size());
    const std::string folder = platform::folderOf(doc.path);
    const std::string name = fileTitleOf(doc.path) + "_sheet.png";
    // A document without a folder gets the bare name.
    dialog.path = folder.empty() ? name : folder + "/" + name;
    while (true) {
        // Cancelling the window or clearing the path ends the command. Answering No to the
        // overwrite question shows the window again with its values as they were left.
        if (!prompter.run(dialog) || dialog.path.empty()) return false;
        if (!platform::fileExists(dialog.path)) break;
        const platform::Answer answer =
            prompter.ask("Confirmation Required",
                         "File '" + dialog.path + "' already exists. Do you want to overwrite it?",
                         platform::Buttons::YesNo, platform::Icon::Question);
        if (answer == platform::Answer::Yes) break;
    }
    std::string error;
    // The reason from writeSpriteSheet becomes part of the warning text.
    if (!writeSpriteSheet(doc, dialog.columns, dialog.path, prompter, settings, error)) {
        prompter.message("Export Sprite Sheet", "The sprite sheet was not written: " + error + ".",
                         platform::Icon::Warning);
        return false;
    }
    return true;
}

}  // namespace pixmara
