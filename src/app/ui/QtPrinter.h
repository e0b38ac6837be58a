#pragma once
// The printer through Qt Print Support: the system's default printer, or,
// on a machine without printers, a PDF file chosen in "Print Setup...".

#include <QString>
#include <memory>

#include "app/PrintCommands.h"

class QPrinter;
class QWidget;

namespace pixmara::ui {

class QtPrinter final : public PrinterPort {
public:
    explicit QtPrinter(QWidget* dialogParent);
    ~QtPrinter() override;

    bool hasDefaultPrinter() override;
    bool runPrintSetup() override;
    std::optional<PageFacts> pageFacts() override;
    bool printPage(const COXDIB& image, const LayoutRect& dest, const std::string& jobName) override;

    // Prints into a PDF file instead of a printer (also what choosing
    // "Print to File (PDF)" in the setup dialog does).
    void printToPdf(const QString& path, int dpi = 600);
    QPrinter& printer() { return *printer_; }

private:
    QWidget* parent_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace pixmara::ui
