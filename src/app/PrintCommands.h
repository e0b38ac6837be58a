#pragma once
// "&Print..." and "Print Page Setup": the order of the printer questions,
// the page setup dialog, the copies and the messages. The printer itself
// is reached through PrinterPort (Qt Print Support in the editor, a fake
// in tests).

#include <functional>
#include <optional>
#include <string>

#include "app/PrintLayout.h"
#include "platform/Prompter.h"

namespace pixmara {

class COXDIB;
class SettingsStore;

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // Whether there is a printer to print on (a real default printer, or a
    // file chosen in the setup dialog).
    virtual bool hasDefaultPrinter() = 0;
    // The platform's printer-setup dialog; true when the user confirmed it.
    virtual bool runPrintSetup() = 0;
    // The page of the printer, or nothing when it cannot be reached.
    virtual std::optional<PageFacts> pageFacts() = 0;
    // One job named jobName of one page with the whole image scaled into
    // dest (printer pixels from the page's corner). False when the job
    // could not start.
    virtual bool printPage(const COXDIB& image, const LayoutRect& dest, const std::string& jobName) = 0;
};

// The values of the "Print Page Setup" dialog. The window moves the layout
// and edits the copies text; specifySize runs "Specify Print Size" on the
// layout (true when it changed the size).
struct PrintPageSetupDialog : platform::HumbleDialog {
    PrintLayout layout;
    const COXDIB* image = nullptr;  // what the preview shows
    std::string copies = "1";  // up to 4 characters
    std::function<bool()> specifySize;

    explicit PrintPageSetupDialog(PrintLayout l) : layout(std::move(l)) {}
    const char* dialogName() const override { return "Print Page Setup"; }
};

// The number of copies the copies text asks for: its sign is ignored.
int copiesToPrint(const std::string& copiesText);

// Prints one copy at the layout's placement; false after telling the user
// why it failed.
bool printOneCopy(const COXDIB& image, const PrintLayout& layout, PrinterPort& printer,
                  platform::Prompter& prompter);

// The whole "&Print..." command for the image of the current frame.
void printCommand(const COXDIB& image, PrinterPort& printer, platform::Prompter& prompter, SettingsStore& settings,
                  DisplayScale scale = {});

}  // namespace pixmara
