// Our .pal file and the palette formats artists already have: exact
// layout, names, round trips, fixtures in the shapes other programs write,
// and the messages of the load, save, import and export flows.

#include <gtest/gtest.h>

#include <filesystem>

#include "PaletteTestSupport.h"
#include "colour/PaletteFile.h"
#include "colour/PaletteFileCommands.h"
#include "colour/PaletteFormats.h"
#include "colour/PaletteRemap.h"
#include "image/AnimFrame.h"
#include "platform/FileIO.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestFiles.h"

using namespace pixmara;
using namespace pixmara::test;

namespace {

// Checks the application's own .pal format byte by byte and the readers and writers for other
// palette formats, both directly and through the commands that load, save, import and export a
// frame's palette. The encode, decode and format functions are tested on byte vectors; the command
// flows run against the PaletteFileFlows fixture, whose prompter records every message so captions
// and texts can be compared exactly. The fixture's change callback is counted, which lets each
// failure be checked as changing nothing. kPico holds the 16 colours every pico16 fixture file is
// expected to yield first, in order.
const std::vector<uint32_t> kPico = {
    rgb(0, 0, 0),       rgb(29, 43, 83),    rgb(126, 37, 83),  rgb(0, 135, 81),   rgb(171, 82, 54),  rgb(95, 87, 79),
    rgb(194, 195, 199), rgb(255, 241, 232), rgb(255, 0, 77),   rgb(255, 163, 0),  rgb(255, 236, 39), rgb(0, 228, 54),
    rgb(41, 173, 255),  rgb(131, 118, 156), rgb(255, 119, 168), rgb(255, 204, 170)};

TEST(PaletteFile, LayoutIsMagicThenBgrZeroEntries) {
    std::array<uint32_t, 256> colours{};
    colours[0] = rgb(1, 2, 3);
    colours[255] = rgb(250, 251, 252) | 0xFF000000;
    const std::vector<uint8_t> bytes = encodePaletteFile(colours);
    // 1029 bytes: the 5-byte magic, then 256 entries of 4 bytes, each written as blue, green, red
    // and a zero byte.
    ASSERT_EQ(bytes.size(), 1029u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "PMPAL");
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 5, bytes.begin() + 9)), (std::vector<uint8_t>{3, 2, 1, 0}));
    // The 0xFF top byte put on entry 255 is not written: its fourth byte is 0, and it decodes
    // without it.
    EXPECT_EQ((std::vector<uint8_t>(bytes.end() - 4, bytes.end())), (std::vector<uint8_t>{252, 251, 250, 0}));
    auto decoded = decodePaletteFile(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ((*decoded)[255], rgb(250, 251, 252));
    std::vector<uint8_t> reserved = bytes;
    reserved[8] = 99;  // the reserved byte is ignored
    EXPECT_EQ((*decodePaletteFile(reserved))[0], rgb(1, 2, 3));
    // A file one byte short of 1029 is refused, as is one whose last magic byte was changed.
    EXPECT_FALSE(decodePaletteFile(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)));
    std::vector<uint8_t> wrong = bytes;
    wrong[4] = 'X';
    EXPECT_FALSE(decodePaletteFile(wrong));
}

TEST(PaletteFile, ExtensionIsAppendedOnlyWhenMissing) {
    // Only a final .pal in any letter case counts: a.pal.bak and a bare pal without a dot both get
    // .pal added.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/Palette", "/tmp/Palette.pal"}, {"/tmp/Image.PAL", "/tmp/Image.PAL"}, {"a.pal", "a.pal"},
        {"a.pal.bak", "a.pal.bak.pal"},       {"/tmp/x.Pal", "/tmp/x.Pal"},         {"pal", "pal.pal"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(withPaletteExtension(in), out);
}

// A depth-1, 2 by 2 frame; changed counts calls of the context's fourth argument, which the tests
// expect once per successful load or import.
struct PaletteFileFlows : ::testing::Test {
    TempFolder folder;
    CAnimDoc doc;
    AnimFrame& frame = addPaletteFrame(doc, 1, 2, 2);
    platform::ScriptedPrompter prompter;
    int changed = 0;
    PaletteCommandContext context{targetOf(doc, frame), prompter, nullptr, [this] { ++changed; }, nullptr};

    // Captions of every recorded prompt in order, so a whole sequence of messages can be compared
    // at once.
    std::vector<std::string> captions() const {
        std::vector<std::string> c;
        for (const auto& r : prompter.records) c.push_back(r.caption);
        return c;
    }
};

TEST_F(PaletteFileFlows, SaveAndLoadAllEntriesWhateverTheDepth) {
    frame.image.SetPaletteEntry(0, rgb(9, 8, 7));
    frame.image.SetPaletteEntry(200, rgb(1, 100, 200));  // beyond a 2-colour image's entries, still written
    // Saving is given a path without an extension and returns the path it actually wrote, with
    // .pal added.
    const std::string written = savePaletteFile(context, folder.file("Palette"));
    EXPECT_EQ(written, folder.file("Palette.pal"));
    EXPECT_EQ(std::filesystem::file_size(written), 1029u);
    const auto saved = imagePaletteColours(frame.image);
    for (int i = 0; i < 256; ++i) frame.image.SetPaletteEntry(i, 0);
    EXPECT_TRUE(loadPaletteFile(context, folder.file("Palette")));  // the extension is added again
    EXPECT_EQ(imagePaletteColours(frame.image), saved);
    // Only the load counts as a change; the save leaves changed at 0, and neither step shows a
    // message.
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(prompter.records.empty());
}

// For a depth-24 frame the file is expected to carry the document's trueColourTable: entry 77
// comes back as rgb(77, 0, 255 - 77) = rgb(77, 0, 178).
TEST_F(PaletteFileFlows, TrueColourUsesTheColourTable) {
    AnimFrame* tc = doc.CreateFrames(1);
    tc->depth = 24;
    tc->image.Create(24, 1, 1);
    context.target.frame = tc;
    for (int i = 0; i < 256; ++i) doc.trueColourTable[size_t(i)] = rgb(i, 0, 255 - i);
    ASSERT_FALSE(savePaletteFile(context, folder.file("t.pal")).empty());
    doc.trueColourTable.fill(0);
    ASSERT_TRUE(loadPaletteFile(context, folder.file("t.pal")));
    EXPECT_EQ(doc.trueColourTable[77], rgb(77, 0, 178));
}

TEST_F(PaletteFileFlows, FailuresShowTheirMessagesAndChangeNothing) {
    const auto before = imagePaletteColours(frame.image);
    // Inputs that must fail: 8 bytes with the magic but no entries, 1029 bytes of the right size
    // without the magic, a huge file, and a name that does not exist.
    platform::writeFileAtomically(folder.file("short.pal"), std::vector<uint8_t>{'P', 'M', 'P', 'A', 'L', 1, 2, 3});
    platform::writeFileAtomically(folder.file("other.pal"), std::vector<uint8_t>(1029, 'x'));
    // A palette's header followed by megabytes: no palette file is that large.
    std::vector<uint8_t> huge(size_t(3) << 20, 0);
    std::copy_n("PMPAL", 5, huge.begin());
    platform::writeFileAtomically(folder.file("huge.pal"), huge);
    EXPECT_FALSE(loadPaletteFile(context, folder.file("missing")));
    EXPECT_FALSE(loadPaletteFile(context, folder.file("short.pal")));
    EXPECT_FALSE(loadPaletteFile(context, folder.file("other.pal")));
    EXPECT_FALSE(loadPaletteFile(context, folder.file("huge.pal")));
    EXPECT_EQ(savePaletteFile(context, folder.file("no/such/folder/p")), "");
    // A missing file gives the opening error, each damaged file Load Aborted, and the unwritable
    // folder the saving error, in call order.
    EXPECT_EQ(captions(), (std::vector<std::string>{"File Opening Error", "Load Aborted", "Load Aborted", "Load Aborted",
                                                    "File Saving Error"}));
    // The message names the path with .pal added, though the call passed none.
    EXPECT_EQ(prompter.records[0].text,
              "Error - Could not open file " + folder.file("missing.pal") + ".\n\nNo such file.");
    EXPECT_EQ(prompter.records[2].text,
              "Cannot load palette.\n" + folder.file("other.pal") + " is not a valid Pixmara palette file.");
    EXPECT_EQ(prompter.records[3].text,
              "Cannot load palette.\n" + folder.file("huge.pal") + " is not a valid Pixmara palette file.");
    EXPECT_EQ(prompter.records[4].text, "Error - Could not save file " + folder.file("no/such/folder/p.pal") + ".");
    EXPECT_EQ(imagePaletteColours(frame.image), before);
    EXPECT_EQ(changed, 0);
}

TEST_F(PaletteFileFlows, AlphaPlaneRefusesLoadingAndSaving) {
    frame.image.flags = 1;
    // refuseSavingAlphaPalette returns true when it refuses; loading and importing return false,
    // and all three show the same caption.
    EXPECT_TRUE(refuseSavingAlphaPalette(context));
    EXPECT_FALSE(loadPaletteFile(context, folder.file("x.pal")));
    EXPECT_FALSE(importPaletteFile(context, folder.file("x.gpl")));
    EXPECT_EQ(captions(), (std::vector<std::string>(3, "Alpha Channel Palette")));
    EXPECT_EQ(prompter.records[1].text, "You cannot alter the alpha channel palette.");
}

// One fixture file, the format its bytes should be read as, and how many colours they should give.
struct FixtureCase {
    const char* file;
    PaletteFormat format;
    int count;
};

TEST(PaletteFormats, FixturesInTheShapesOtherProgramsWrite) {
    // The two ACT fixtures differ in count: one gives 16 colours, the other all 256, of which only
    // the first 16 are compared.
    const FixtureCase cases[] = {
        {"pico16.gpl", PaletteFormat::Gimp, 16},     {"pico16-old.gpl", PaletteFormat::Gimp, 16},
        {"pico16-jasc.pal", PaletteFormat::Jasc, 16}, {"pico16-772.act", PaletteFormat::Act, 16},
        {"pico16-768.act", PaletteFormat::Act, 256},  {"pico16.hex", PaletteFormat::Hex, 16},
    };
    for (const FixtureCase& c : cases) {
        const std::string name = c.file;
        const PaletteFileRead read = readPaletteColours(readFixture("palettes/" + name),
                                                        platform::extensionOf(name));
        ASSERT_TRUE(read.ok()) << name;
        EXPECT_EQ(read.format, c.format) << name;
        ASSERT_EQ(int(read.colours.size()), c.count) << name;
        EXPECT_EQ(std::vector<uint32_t>(read.colours.begin(), read.colours.begin() + 16), kPico) << name;
    }
    // The GIMP reader also keeps the palette's name.
    EXPECT_EQ(readPaletteColours(readFixture("palettes/pico16.gpl"), "gpl").name, "Pico 16");
    const PaletteFileRead ramp = readPaletteColours(readFixture("palettes/ramp256.gpl"), "gpl");
    ASSERT_TRUE(ramp.ok());
    EXPECT_EQ(ramp.colours[255], rgb(255, 0, 127));
    // A GIMP file of 300 colours is refused as TooManyColours but still reports the count it
    // found.
    const PaletteFileRead many = readPaletteColours(readFixture("palettes/too-many.gpl"), "gpl");
    EXPECT_EQ(many.fault, PaletteFileRead::Fault::TooManyColours);
    EXPECT_EQ(many.colourCount, 300);
}

TEST(PaletteFormats, DamagedTextIsRefused) {
    // Each text breaks one rule: too few numbers, a value above 255, junk after a number, a JASC
    // count larger than its lines, a JASC version other than 0100, a negative count, five hex
    // digits, a non-hex digit, nothing at all, and a GIMP header with no colours.
    const char* cases[] = {
        "GIMP Palette\n 1 2\n",          "GIMP Palette\n256 0 0\n",   "GIMP Palette\n1 2 3x\n",
        "JASC-PAL\n0100\n3\n1 2 3\n",    "JASC-PAL\n0200\n1\n1 2 3\n", "JASC-PAL\n0100\n-1\n",
        "12345\n",                       "ff00zz\n",                  "",
        "GIMP Palette\nName: none\n#\n",
    };
    for (const char* text : cases) {
        const std::string s = text;
        EXPECT_FALSE(readPaletteColours(std::vector<uint8_t>(s.begin(), s.end()), "").ok()) << s;
    }
    // 772 bytes: 768 of colours, then a count held high byte first at 768 and 769, so 2 there
    // means 512, above 256.
    std::vector<uint8_t> act(772, 0);
    act[768] = 2;  // a count of 512
    EXPECT_FALSE(readPaletteColours(act, "act").ok());
    // 700 bytes is less than the 768 of a full ACT colour table and is refused.
    EXPECT_FALSE(readPaletteColours(std::vector<uint8_t>(700, 0), "act").ok());
}

TEST(PaletteFormats, EveryFormatRoundTrips) {
    for (int count : {1, 16, 256}) {
        std::vector<uint32_t> colours;
        for (int i = 0; i < count; ++i) colours.push_back(rgb(i, (i * 7) % 256, 255 - i));
        for (PaletteFormat format : {PaletteFormat::Gimp, PaletteFormat::Jasc, PaletteFormat::Act, PaletteFormat::Hex,
                                     PaletteFormat::Pixmara}) {
            // ACT and hex are passed their extension; the other three are expected to be
            // recognised with an empty one.
            const std::string ext = format == PaletteFormat::Act ? "act" : format == PaletteFormat::Hex ? "hex" : "";
            const PaletteFileRead read = readPaletteColours(writePaletteColours(colours, format, "Round"), ext);
            ASSERT_TRUE(read.ok()) << int(format) << " " << count;
            EXPECT_EQ(read.format, format);
            // The Pixmara format always holds 256 entries, so only the first count entries are
            // compared with what was written.
            const size_t expected = format == PaletteFormat::Pixmara ? 256 : size_t(count);
            ASSERT_EQ(read.colours.size(), expected);
            EXPECT_EQ(std::vector<uint32_t>(read.colours.begin(), read.colours.begin() + count), colours);
        }
    }
    // Exporting to .pal writes JASC, not the 1029-byte format that savePaletteFile writes.
    EXPECT_EQ(exportFormatForExtension("pal"), PaletteFormat::Jasc);
    EXPECT_EQ(exportFormatForExtension("gpl"), PaletteFormat::Gimp);
}

TEST_F(PaletteFileFlows, ImportFillsTheFirstEntriesAndExportWritesTheValidOnes) {
    CAnimDoc doc16;
    AnimFrame& f16 = addPaletteFrame(doc16, 4, 2, 2);
    // A second document with a depth-4 frame, sharing the fixture's prompter and change counter.
    PaletteCommandContext c16{targetOf(doc16, f16), prompter, nullptr, [this] { ++changed; }, nullptr};
    const uint32_t entry20 = f16.image.GetPaletteEntry(20);
    ASSERT_TRUE(importPaletteFile(c16, fixturePath("palettes/pico16-jasc.pal")));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(f16.image.GetPaletteEntry(i), kPico[size_t(i)]);
    // Entries past the 16 imported colours keep what they had.
    EXPECT_EQ(f16.image.GetPaletteEntry(20), entry20);
    for (const char* name : {"out.gpl", "out.pal", "out.act", "out.hex"}) {
        // Export is expected to write only the 16 entries a depth-4 image uses, so each read-back
        // equals kPico exactly.
        ASSERT_TRUE(exportPaletteFile(c16, folder.file(name))) << name;
        const auto bytes = platform::readWholeFile(folder.file(name));
        const PaletteFileRead read = readPaletteColours(*bytes, platform::extensionOf(name));
        ASSERT_TRUE(read.ok()) << name;
        EXPECT_EQ(read.colours, kPico) << name;
    }
    EXPECT_FALSE(importPaletteFile(c16, fixturePath("palettes/too-many.gpl")));
    EXPECT_EQ(prompter.records.back().text,
              "Cannot load palette.\n" + fixturePath("palettes/too-many.gpl") + " holds 300 colours; a palette holds at most 256.");
    EXPECT_FALSE(importPaletteFile(c16, folder.file("none.gpl")));
    EXPECT_EQ(prompter.records.back().caption, "File Opening Error");
    // Only the first import changed the palette; the refused and the missing file did not.
    EXPECT_EQ(changed, 1);
}

}  // namespace
