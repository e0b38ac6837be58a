/*
 * Drives printCommand, the copies parser and the print-size dialog against a fake printer and a
 * scripted prompter. Each PrintFixture owns a temporary settings file, a 300 x 200 24-bit image
 * and a FakePrinter. print() queues a handler that fills in the page-setup dialog and then calls
 * printCommand, so the handler must be registered before the command runs. FakePrinter keeps every
 * rectangle it is given, which lets the tests count copies and compare their placement with
 * PrintLayout::printedRect. The size tests check how SpecifyPrintSizeDialog converts between
 * pixels, inches, centimetres and percent, and what specifyPrintSize stores.
 */
#include <gtest/gtest.h>

#include "app/PrintCommands.h"
#include "app/PrintSizeSpecify.h"
#include "image/COXDIB.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;
using platform::ScriptedPrompter;

namespace {

// A portrait page in millimetres at 600 dpi in both directions; pageFacts() returns it, so
// expected rectangles are worked out from the same facts the command sees.
const PageFacts kA4{600, 600, 210.0, 297.0};

// A printer double whose public flags select each branch of printCommand: no default printer, a
// setup that finds one, unreadable page facts and a job that fails to start.
class FakePrinter final : public PrinterPort {
public:
    bool present = true;
    bool setupMakesPresent = false;
    bool reachable = true;
    int failAtJob = -1;  // the job (from 0) that cannot start
    int setupRuns = 0;
    std::vector<LayoutRect> jobs;
    std::vector<std::string> names;

    bool hasDefaultPrinter() override { return present; }
    bool runPrintSetup() override {
        ++setupRuns;
        if (setupMakesPresent) present = true;
        // Setup reports success only when it is scripted to produce a printer, and only then does
        // a printer become present.
        return setupMakesPresent;
    }
    std::optional<PageFacts> pageFacts() override {
        // nullopt stands for a printer whose page facts cannot be read.
        if (!reachable) return std::nullopt;
        return kA4;
    }
    bool printPage(const COXDIB&, const LayoutRect& dest, const std::string& jobName) override {
        // The check comes before push_back, so `jobs` holds only the copies that started; with
        // failAtJob 1 the first copy succeeds and the second fails.
        if (int(jobs.size()) == failAtJob) return false;
        jobs.push_back(dest);
        names.push_back(jobName);
        return true;
    }
};

struct PrintFixture {
    test::TempFolder folder;
    SettingsStore settings{folder.file("myConfig.ini")};
    COXDIB image;
    FakePrinter printer;
    ScriptedPrompter prompter;
    // A 24-bit 300 x 200 image; the dialog tests expect its width of 300.
    PrintFixture() { image.Create(24, 300, 200); }

    // Runs Print with the page setup answered by `setup`.
    void print(std::function<bool(PrintPageSetupDialog&)> setup) {
        // The handler answers the next PrintPageSetupDialog that printCommand shows through the
        // prompter.
        prompter.onDialog<PrintPageSetupDialog>(std::move(setup));
        printCommand(image, printer, prompter, settings);
    }
};

const char* const kSuccess = "Printing job was sent to printer successfully.";
const char* const kCannotFind = "Cannot find printer. Please check the printer settings.";

}  // namespace

TEST(PrintCommands, CopiesIgnoreTheSign) {
    struct Case {
        const char* text;
        int jobs;
    };
    // The sign is dropped ("-2" gives 2), empty or non-numeric text gives 0, a leading space is
    // accepted, and "99999" gives 9999 jobs.
    const Case cases[] = {{"1", 1}, {"0", 0}, {"-2", 2}, {"3", 3}, {"", 0}, {"x", 0}, {" 2", 2}, {"99999", 9999}};
    for (const Case& c : cases) EXPECT_EQ(copiesToPrint(c.text), c.jobs) << c.text;

    for (const Case& c : {Case{"0", 0}, Case{"-2", 2}, Case{"3", 3}}) {
        PrintFixture f;
        f.print([&](PrintPageSetupDialog& d) {
            d.copies = c.text;
            return true;
        });
        // Each copy is sent as a separate job, so the job count equals the parsed copies.
        EXPECT_EQ(int(f.printer.jobs.size()), c.jobs) << c.text;
        // Copies "0" prints nothing and still reports success.
        ASSERT_EQ(f.prompter.messages().size(), 1u) << c.text;
        EXPECT_EQ(f.prompter.messages()[0].caption, "Printing");
        EXPECT_EQ(f.prompter.messages()[0].text, kSuccess);
    }
}

TEST(PrintCommands, EachCopyIsAJobAtTheChosenPlace) {
    PrintFixture f;
    PrintLayout chosen(1, 1, std::nullopt);
    f.print([&](PrintPageSetupDialog& d) {
        // The dialog opens on the image's width, points at the fixture's image and offers one
        // copy.
        EXPECT_EQ(d.layout.imageWidth(), 300);
        EXPECT_EQ(d.image, &f.image);
        EXPECT_EQ(d.copies, "1");
        // Moving the slider away from its starting position shows that jobs are placed from the
        // dialog's layout, not from a fresh one.
        d.layout.setSliderPosition(51);
        d.copies = "2";
        // The layout is copied after the change so the expected rectangle comes from the same
        // state.
        chosen = d.layout;
        return true;
    });
    ASSERT_EQ(f.printer.jobs.size(), 2u);
    // kA4 is also what FakePrinter::pageFacts returns, so printedRect here matches what the
    // command computed.
    const LayoutRect expected = chosen.printedRect(kA4);
    for (const LayoutRect& r : f.printer.jobs) {
        EXPECT_EQ(r.left, expected.left);
        EXPECT_EQ(r.top, expected.top);
        EXPECT_EQ(r.width(), expected.width());
    }
    // Both copies carry the same job name.
    EXPECT_EQ(f.printer.names, std::vector<std::string>({"Pixmara", "Pixmara"}));
}

TEST(PrintCommands, CancelPrintsNothingAndSaysNothing) {
    PrintFixture f;
    // A cancelled page setup sends no job and shows no message.
    f.print([](PrintPageSetupDialog&) { return false; });
    EXPECT_TRUE(f.printer.jobs.empty());
    EXPECT_TRUE(f.prompter.messages().empty());
}

TEST(PrintCommands, AFailedCopyStopsTheRestWithoutSuccess) {
    PrintFixture f;
    f.printer.failAtJob = 1;
    f.print([](PrintPageSetupDialog& d) {
        d.copies = "4";
        return true;
    });
    // Only the first copy printed; the third and fourth were never attempted.
    EXPECT_EQ(f.printer.jobs.size(), 1u);
    ASSERT_EQ(f.prompter.messages().size(), 1u);
    EXPECT_EQ(f.prompter.messages()[0].caption, "Printing Error");
    // A failed job replaces the success notice with the cannot-find error.
    EXPECT_EQ(f.prompter.messages()[0].text, kCannotFind);
}

TEST(PrintCommands, NoPrinterAsksForSetupFirst) {
    // Setup cancelled: nothing more happens.
    PrintFixture none;
    none.printer.present = false;
    // No dialog handler is queued: a declined setup must end the command before any page setup or
    // message.
    printCommand(none.image, none.printer, none.prompter, none.settings);
    EXPECT_EQ(none.printer.setupRuns, 1);
    EXPECT_TRUE(none.prompter.records.empty());

    // A printer chosen in the setup: the page setup follows.
    PrintFixture chosen;
    chosen.printer.present = false;
    chosen.printer.setupMakesPresent = true;
    chosen.print([](PrintPageSetupDialog&) { return true; });
    EXPECT_EQ(chosen.printer.setupRuns, 1);
    // Once setup finds a printer, the page setup follows and its default single copy is printed.
    EXPECT_EQ(chosen.printer.jobs.size(), 1u);

    // A printer present: no setup.
    PrintFixture present;
    present.print([](PrintPageSetupDialog&) { return true; });
    // A printer that is already present skips setup.
    EXPECT_EQ(present.printer.setupRuns, 0);
}

TEST(PrintCommands, UnreachablePrinter) {
    PrintFixture f;
    f.printer.reachable = false;
    double sizeShown = 0;
    f.print([&](PrintPageSetupDialog& d) {
        sizeShown = d.layout.size();
        return true;
    });
    // Without page facts the layout starts at size 100.
    EXPECT_EQ(sizeShown, 100);
    // In order: the unknown-printer error before the dialog, the dialog itself, then the
    // cannot-find error when the job cannot be placed; no job is sent.
    ASSERT_EQ(f.prompter.records.size(), 3u);
    EXPECT_EQ(f.prompter.records[0].text, "Unknown printer error. Please check the printer settings.");
    EXPECT_EQ(f.prompter.records[0].caption, "Printing Error");
    EXPECT_EQ(f.prompter.records[1].kind, "dialog");
    EXPECT_EQ(f.prompter.records[2].text, kCannotFind);
    EXPECT_TRUE(f.printer.jobs.empty());
}

TEST(PrintSizeSpecify, TwoInchesAt600DpiIsFourTimesNatural) {
    PrintFixture f;
    // The stored unit decides which unit the dialog opens in.
    f.settings.putInt("Print Size Specify", "Previous Setting", kSizeInInches);
    PrintLayout layout(300, 200, kA4);
    SpecifyPrintSizeDialog d = makeSpecifyPrintSizeDialog(layout, f.settings);
    EXPECT_EQ(d.choice, kSizeInInches);
    // At 600 dpi, 300 pixels are 0.5 inches and 200 pixels are 0.3333, shown with four decimals.
    EXPECT_EQ(d.width, "0.5000");
    EXPECT_EQ(d.height, "0.3333");
    d.width = "2";
    // Typing a width recomputes the height in the image's proportion: 2 inches are 1200 pixels,
    // 1200 x 200 / 300 = 800 pixels, which is 1.3333 inches.
    d.widthTyped();
    EXPECT_EQ(d.height, "1.3333");  // 800 printer pixels
    // 1200 printer pixels are four times the image's 300, so the size is four times the natural
    // one.
    EXPECT_DOUBLE_EQ(specifiedPrintSize(d, layout.natural()), layout.natural() * 4);
}

TEST(PrintSizeSpecify, UnitsShowAndReadBothSides) {
    PrintLayout layout(300, 200, kA4);
    test::TempFolder folder;
    SettingsStore settings(folder.file("myConfig.ini"));
    SpecifyPrintSizeDialog d = makeSpecifyPrintSizeDialog(layout, settings);
    EXPECT_EQ(d.choice, kSizeInPixels);  // default 0
    EXPECT_EQ(d.width, "300");
    EXPECT_EQ(d.height, "200");
    EXPECT_TRUE(d.sidesEnabled());

    d.height = "50";
    // The width follows the height in proportion: 50 x 300 / 200 = 75.
    d.heightTyped();
    EXPECT_EQ(d.width, "75");
    // Below one pixel is one pixel.
    d.width = "0";
    d.widthTyped();
    // A width of 0 is held at 1 pixel, and the height derived from it is also held at 1.
    EXPECT_EQ(d.height, "1");
    d.width = "-40";
    // toPixels raises negative values to 1 as well.
    EXPECT_EQ(d.toPixels(d.width, kSizeInPixels, true), 1);

    d.width = "600";
    d.height = "400";
    // Switching units converts the current pixel values: 600 pixels at 600 dpi are 1 inch, or
    // 2.5400 cm, and 400 pixels are 1.6933 cm.
    d.unitChosen(kSizeInCm);
    EXPECT_EQ(d.width, "2.5400");
    EXPECT_EQ(d.height, "1.6933");
    // cm back to pixels: 0.3937007933 inches per cm.
    EXPECT_EQ(d.toPixels("2.54", kSizeInCm, true), 600);
    // 2.53 cm x 0.3937007933 x 600 is about 597.6, which gives 597, so the conversion truncates
    // rather than rounds.
    EXPECT_EQ(d.toPixels("2.53", kSizeInCm, true), 597);

    d.unitChosen(kSizePercentage);
    // In percent mode the width and height fields are disabled.
    EXPECT_FALSE(d.sidesEnabled());
    d.percentage = "250";
    // 250 percent gives 2.5 times the natural size.
    EXPECT_DOUBLE_EQ(specifiedPrintSize(d, layout.natural()), layout.natural() * 2.5);
    // The result stays within 1 ... 100.
    d.percentage = "100000";
    // The size is held within 1 to 100, whatever percentage is typed.
    EXPECT_EQ(specifiedPrintSize(d, layout.natural()), 100);
    d.percentage = "0";
    EXPECT_EQ(specifiedPrintSize(d, layout.natural()), 1);
}

TEST(PrintSizeSpecify, OkStoresTheUnitAndSetsTheSize) {
    test::TempFolder folder;
    SettingsStore settings(folder.file("myConfig.ini"));
    PrintLayout layout(300, 200, kA4);
    ScriptedPrompter prompter;
    prompter.onDialog<SpecifyPrintSizeDialog>([](SpecifyPrintSizeDialog& d) {
        d.unitChosen(kSizePercentage);
        d.percentage = "200";
        return true;
    });
    // OK returns true, stores the chosen unit as the previous setting and applies the size to the
    // layout.
    EXPECT_TRUE(specifyPrintSize(layout, prompter, settings));
    EXPECT_EQ(settings.getInt("Print Size Specify", "Previous Setting", -1), kSizePercentage);
    EXPECT_NEAR(layout.size(), layout.natural() * 2, 1e-9);
    // sizeText reports the size as a percentage of the natural size.
    EXPECT_EQ(layout.sizeText(), "Size: 200%");

    // Cancel changes neither.
    prompter.cancelDialog();
    // A cancel returns false and leaves the layout's size unchanged.
    EXPECT_FALSE(specifyPrintSize(layout, prompter, settings));
    EXPECT_NEAR(layout.size(), layout.natural() * 2, 1e-9);

    // A stored choice out of range falls back into it.
    settings.putInt("Print Size Specify", "Previous Setting", 9);
    // A stored choice of 9 is outside the valid units, and the dialog opens in percent instead.
    EXPECT_EQ(makeSpecifyPrintSizeDialog(layout, settings).choice, kSizePercentage);
}
