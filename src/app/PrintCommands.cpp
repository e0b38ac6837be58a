/*
 * Runs the print command. printCommand first makes sure a printer exists. showPageSetup then
 * builds a PrintLayout from the printer's page and lets the user adjust it in the page setup
 * dialog. Finally printOneCopy sends one job per copy, reading the page facts afresh each time.
 */
#include "app/PrintCommands.h"

#include <cstdlib>

#include "app/PrintSizeSpecify.h"
#include "image/COXDIB.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

const char* const kErrorCaption = "Printing Error";
const char* const kCannotFind = "Cannot find printer. Please check the printer settings.";

void showPageSetup(const COXDIB& image, PrinterPort& printer, platform::Prompter& prompter,
                   SettingsStore& settings, DisplayScale scale) {
    std::optional<PageFacts> page = printer.pageFacts();
    // An unreachable or unusable page is reported and dropped, so PrintLayout gets no page, uses
    // its portrait A4 shape, and the dialog still opens.
    if (!page || !page->usable()) {
        prompter.message(kErrorCaption, "Unknown printer error. Please check the printer settings.",
                         platform::Icon::Warning);
        page.reset();
    }
    PrintPageSetupDialog dialog(PrintLayout(image.Width(), image.Height(), page, scale));
    dialog.image = &image;
    // The closure holds dialog and the others by reference, so it can only be called while dialog
    // exists.
    dialog.specifySize = [&dialog, &prompter, &settings] {
        return specifyPrintSize(dialog.layout, prompter, settings);
    };
    if (!prompter.run(dialog)) return;

    const int copies = copiesToPrint(dialog.copies);
    // The first failed copy ends the command, its reason already shown; the success message comes
    // only after the loop finishes.
    for (int i = 0; i < copies; ++i)
        if (!printOneCopy(image, dialog.layout, printer, prompter)) return;
    prompter.message("Printing", "Printing job was sent to printer successfully.", platform::Icon::Information);
}

}  // namespace

int copiesToPrint(const std::string& copiesText) {
    // The field holds at most four characters.
    const int n = textToInt(copiesText.substr(0, 4));
    // "-3" asks for 3 copies, the same as "3".
    return n < 0 ? -n : n;
}

bool printOneCopy(const COXDIB& image, const PrintLayout& layout, PrinterPort& printer,
                  platform::Prompter& prompter) {
    const std::optional<PageFacts> page = printer.pageFacts();
    if (!page || !page->usable() || !printer.printPage(image, layout.printedRect(*page), "Pixmara")) {
        prompter.message(kErrorCaption, kCannotFind, platform::Icon::Warning);
        return false;
    }
    return true;
}

void printCommand(const COXDIB& image, PrinterPort& printer, platform::Prompter& prompter, SettingsStore& settings,
                  DisplayScale scale) {
    if (image.IsEmpty()) return;
    if (!printer.hasDefaultPrinter()) {
        // The setup dialog's answer is not used; only whether a printer exists afterwards decides
        // whether to go on.
        printer.runPrintSetup();
        if (!printer.hasDefaultPrinter()) return;
    }
    showPageSetup(image, printer, prompter, settings, scale);
}

}  // namespace pixmara
