// Sprite sheets: the grid, the pixels of each cell, the JSON rectangles and
// durations, through the library and through pixmara-convert --sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "batch/SpriteSheet.h"
#include "formats/DocumentLoad.h"
#include "platform/FileIO.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"
#include "support/ConvertProgram.h"
#include "support/TestFiles.h"

using namespace pixmara;

namespace {

// A distinct colour per frame.
uint8_t red(int i) { return uint8_t(20 + 23 * i); }
// With i from 0 to 9, red runs 20..227 and green 200..47, so every frame's colour is distinct and
// stays within a byte.
uint8_t green(int i) { return uint8_t(200 - 17 * i); }

// n true-colour frames of w x h, frame i filled with its colour.
void makeFrames(CAnimDoc& doc, int n, int w, int h) {
    // CreateFrames makes the frame objects, and frameCount is set to match.
    doc.CreateFrames(n);
    doc.frameCount = n;
    for (int i = 0; i < n; ++i) {
        AnimFrame& f = *doc.frames[size_t(i)];
        // Create takes the depth first, then width and height. Each frame also keeps its own depth
        // and size, set here to agree with its image.
        f.image.Create(24, w, h);
        f.depth = 24;
        f.width = w;
        f.height = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = f.image.Row(y) + 3 * x;
                // The bytes are blue, green, red: blue is fixed at 7, and the tests identify a
                // frame by p[2] (red) and p[1] (green).
                p[0] = 7, p[1] = green(i), p[2] = red(i);
            }
    }
    // The frame keys checked later, such as "walk 0", share this name's stem.
    doc.path = "/anims/walk.pmx";
}

// The JSON entry of one frame as "x y w h duration".
std::string entry(const std::string& json, const std::string& key) {
    // The pattern finds the key, captures x, y, w and h of its frame rectangle, skips past two
    // more closing braces, then captures the duration. It returns the five numbers joined by
    // spaces, or "missing" when there is no match.
    const std::regex pattern("\"" + key +
                             "\": \\{\\s*\"frame\": \\{\"x\": (\\d+), \"y\": (\\d+), \"w\": (\\d+), \"h\": (\\d+)\\}"
                             "[^}]*\\}[^}]*\\}[^}]*\"duration\": (\\d+)");
    std::smatch m;
    if (!std::regex_search(json, m, pattern)) return "missing";
    return m.str(1) + " " + m.str(2) + " " + m.str(3) + " " + m.str(4) + " " + m.str(5);
}

}  // namespace

// Columns are the ceiling of the square root: 10 frames give 4 and 17 give 5. Durations are
// 1000/fps rounded: 12.5 fps gives 80 ms, and 3 fps gives 333. A rate of 0 falls back to 15 fps,
// so 66.7 rounds to 67. The JSON path swaps only the last extension, or appends .json when the
// file name has none, even if a folder name has a dot.
TEST(SpriteSheet, DefaultColumnsAreTheRoundedUpSquareRoot) {
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {16, 4}, {17, 5}, {100, 10}};
    for (const auto& [frames, columns] : cases) EXPECT_EQ(defaultSheetColumns(frames), columns) << frames;
    EXPECT_EQ(frameDurationMs(10.0f), 100);
    EXPECT_EQ(frameDurationMs(12.5f), 80);
    EXPECT_EQ(frameDurationMs(3.0f), 333);
    EXPECT_EQ(frameDurationMs(0.0f), 67);  // no rate: 15 frames per second
    EXPECT_EQ(spriteSheetJsonPath("/a/Walk.Sheet.PNG"), "/a/Walk.Sheet.json");
    EXPECT_EQ(spriteSheetJsonPath("/a.b/sheet"), "/a.b/sheet.json");
}

// Five 3x2 frames make ceil(sqrt 5) = 3 columns and 2 rows, a 9x4 sheet. At 4 fps each frame lasts
// 250 ms.
TEST(SpriteSheet, FramesFillTheGridRowByRow) {
    CAnimDoc doc;
    makeFrames(doc, 5, 3, 2);
    doc.playback.framesPerSecond = 4.0f;
    std::string error;
    auto sheet = buildSpriteSheet(doc, 0, "walk.png", error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->columns, 3);
    EXPECT_EQ(sheet->rows, 2);
    ASSERT_EQ(sheet->image.Width(), 9);
    ASSERT_EQ(sheet->image.Height(), 4);
    for (int i = 0; i < 5; ++i) {
        // Frame i sits in cell (i%3, i/3). Sampling its bottom-right pixel catches any off-by-one
        // shift; frame 4 is checked at column 5, row 3.
        const uint8_t* p = sheet->image.Row((i / 3) * 2 + 1) + 3 * ((i % 3) * 3 + 2);
        EXPECT_EQ(p[2], red(i)) << i;
        EXPECT_EQ(p[1], green(i)) << i;
    }
    // The cell after the last frame stays black.
    const uint8_t* empty = sheet->image.Row(3) + 3 * 8;
    // Pixel (8, 3) is the bottom-right corner of the sixth cell, which no frame fills.
    EXPECT_EQ(empty[0] | empty[1] | empty[2], 0);
    // An entry gives its cell's pixel offset: frame 4, in column 1 of row 1, starts at 3,2.
    EXPECT_EQ(entry(sheet->json, "walk 0"), "0 0 3 2 250");
    EXPECT_EQ(entry(sheet->json, "walk 4"), "3 2 3 2 250");
    EXPECT_NE(sheet->json.find("\"image\": \"walk.png\""), std::string::npos);
    EXPECT_NE(sheet->json.find("\"size\": {\"w\": 9, \"h\": 4}"), std::string::npos);

    // More columns than frames make one row.
    auto wide = buildSpriteSheet(doc, 40, "w.png", error);
    ASSERT_TRUE(wide);
    // Asking for 40 columns reports only 5, one per frame.
    EXPECT_EQ(wide->columns, 5);
    EXPECT_EQ(wide->rows, 1);
}

// Three frames 30000 wide in 3 columns would make a 90000 x 1 sheet, which is refused with its
// size in the message. A document with no frames is refused as well.
TEST(SpriteSheet, OversizedSheetsAndEmptyDocumentsAreRefused) {
    CAnimDoc doc;
    makeFrames(doc, 3, 30000, 1);
    std::string error;
    EXPECT_FALSE(buildSpriteSheet(doc, 3, "big.png", error));
    EXPECT_NE(error.find("90000 x 1"), std::string::npos) << error;
    CAnimDoc empty;
    empty.frames.clear();
    EXPECT_FALSE(buildSpriteSheet(empty, 0, "none.png", error));
}

// The command proposes the document's stem plus _sheet.png in the same folder and shows the dialog
// with the frame count. It then writes the picture and its JSON. Four 2x2 frames give 2 columns
// and a 4x4 sheet.
TEST(SpriteSheet, ExportWritesPictureAndJsonAndAsksBeforeReplacing) {
    test::TempFolder dir;
    SettingsStore settings(dir.file("myConfig.ini"));
    CAnimDoc doc;
    makeFrames(doc, 4, 2, 2);
    doc.path = dir.file("Hero.pmx");
    platform::ScriptedPrompter prompter;
    std::string proposed;
    prompter.onDialog<SpriteSheetDialog>([&](SpriteSheetDialog& d) {
        proposed = d.path;
        EXPECT_EQ(d.frameCount, 4);
        return true;
    });
    ASSERT_TRUE(exportSpriteSheetCommand(doc, prompter, settings));
    EXPECT_EQ(proposed, dir.file("Hero_sheet.png"));
    ASSERT_TRUE(platform::fileExists(dir.file("Hero_sheet.json")));
    platform::NullProgress quiet;
    auto back = readDocumentFile(dir.file("Hero_sheet.png"), quiet);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)->frames[0]->image.Width(), 4);
    EXPECT_EQ((*back)->frames[0]->image.Height(), 4);

    // Existing picture: No asks again, Cancel then writes nothing.
    const std::string before = test::fileText(dir.file("Hero_sheet.json"));
    // Responses are queued in the order they will be needed: accept the dialog, answer No to the
    // overwrite question, then cancel the dialog shown again. Nothing is written and the command
    // returns false.
    prompter.acceptDialog();
    prompter.answer(platform::Answer::No);
    prompter.cancelDialog();
    EXPECT_FALSE(exportSpriteSheetCommand(doc, prompter, settings));
    EXPECT_EQ(test::fileText(dir.file("Hero_sheet.json")), before);
    // The last record is the reopened dialog, and the one before it is the overwrite question. No
    // plain message was shown.
    ASSERT_GE(prompter.records.size(), 3u);
    EXPECT_EQ(prompter.records.back().kind, "dialog");
    EXPECT_EQ(prompter.records[prompter.records.size() - 2].text,
              "File '" + dir.file("Hero_sheet.png") + "' already exists. Do you want to overwrite it?");
    EXPECT_TRUE(prompter.messages().empty());
}

// convert's delay is in hundredths of a second, so 10 means 100 ms per frame. The test is skipped
// if the command fails. Ten frames give 4 columns and 3 rows of 8x6 cells, a 32x18 sheet.
TEST(SpriteSheet, ConverterWritesATenFrameGifAsAFourByThreeSheet) {
    test::TempFolder temp;
    // Ten 8 x 6 frames, 10/100 s each: 100 ms.
    std::string command = "cd '" + temp.path() + "' && convert -delay 10 -size 8x6";
    for (int i = 0; i < 10; ++i) {
        char colour[16];
        // Each colour is written as #RRGGBB with blue 07, matching makeFrames' colours.
        std::snprintf(colour, sizeof colour, " xc:#%02x%02x07", red(i), green(i));
        command += colour;
    }
    command += " anim.gif 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "ImageMagick convert is not installed";

    const test::ProgramRun run = test::runConverter(temp, "anim.gif --to png --sheet", true);
    ASSERT_EQ(run.status, 0) << run.err;
    platform::NullProgress quiet;
    auto sheet = readDocumentFile(temp.file("anim.png"), quiet);
    ASSERT_TRUE(sheet);
    const COXDIB& image = (*sheet)->frames[0]->image;
    ASSERT_EQ(image.Width(), 32);
    ASSERT_EQ(image.Height(), 18);
    const std::string json = test::fileText(temp.file("anim.json"));
    for (int i = 0; i < 10; ++i) {
        const int x = (i % 4) * 8, y = (i / 4) * 6;
        EXPECT_EQ(entry(json, "anim " + std::to_string(i)),
                  std::to_string(x) + " " + std::to_string(y) + " 8 6 100");
        COXDIB rgb;
        const COXDIB* pixels = &image;
        // The sheet may be read back at another depth. Converting it to 24 bits first lets the
        // same blue-green-red byte checks apply.
        if (image.GetBitCount() != 24) {
            ASSERT_TRUE(image.ConvertTo24(rgb));
            pixels = &rgb;
        }
        // (x+4, y+3) is the centre of an 8x6 cell.
        const uint8_t* p = pixels->Row(y + 3) + 3 * (x + 4);
        EXPECT_EQ(p[2], red(i)) << i;
        EXPECT_EQ(p[1], green(i)) << i;
    }
    EXPECT_NE(json.find("\"size\": {\"w\": 32, \"h\": 18}"), std::string::npos);

    // A column count, and a bad one.
    const test::ProgramRun five = test::runConverter(temp, "anim.gif --to png --sheet 5 --overwrite", true);
    ASSERT_EQ(five.status, 0) << five.err;
    auto fiveWide = readDocumentFile(temp.file("anim.png"), quiet);
    ASSERT_TRUE(fiveWide);
    EXPECT_EQ((*fiveWide)->frames[0]->image.Width(), 40);
    EXPECT_EQ((*fiveWide)->frames[0]->image.Height(), 12);
    EXPECT_EQ(test::runConverter(temp, "anim.gif --to png --sheet 0", true).status, 2);
}
