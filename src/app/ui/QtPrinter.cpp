/*
 * Adapts Qt Print Support to PrinterPort. One high-resolution QPrinter, owned for the object's
 * whole lifetime, serves the availability check, the setup dialog, the page facts and printing, so
 * choices made in Print Setup or printToPdf carry over to later pages. Full-page mode is set again
 * at each step, so page coordinates count from the paper's corner.
 */
#include "app/ui/QtPrinter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "image/COXDIB.h"
#include "image/ui/DibImage.h"

namespace pixmara::ui {

QtPrinter::QtPrinter(QWidget* dialogParent)
    : parent_(dialogParent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setFullPage(true);
}

QtPrinter::~QtPrinter() = default;

bool QtPrinter::hasDefaultPrinter() {
    // In PDF mode a printer counts as present as soon as an output file name is set.
    if (printer_->outputFormat() == QPrinter::PdfFormat) return !printer_->outputFileName().isEmpty();
    return !QPrinterInfo::defaultPrinter().isNull() && printer_->isValid();
}

bool QtPrinter::runPrintSetup() {
    // With no printer installed the dialog offers "Print to File (PDF)".
    QPrintDialog dialog(printer_.get(), parent_);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Full-page mode is restored whether or not the dialog was accepted.
    printer_->setFullPage(true);
    return accepted;
}

void QtPrinter::printToPdf(const QString& path, int dpi) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(path);
    printer_->setResolution(dpi);
    printer_->setFullPage(true);
}

std::optional<PageFacts> QtPrinter::pageFacts() {
    if (!printer_->isValid()) return std::nullopt;
    const QRectF mm = printer_->pageLayout().fullRect(QPageLayout::Millimeter);
    // The single printer resolution serves both axes; the paper size is the full page rectangle in
    // millimetres, and unusable facts give no result.
    PageFacts facts{printer_->resolution(), printer_->resolution(), mm.width(), mm.height()};
    if (!facts.usable()) return std::nullopt;
    return facts;
}

bool QtPrinter::printPage(const COXDIB& image, const LayoutRect& dest, const std::string& jobName) {
    printer_->setDocName(QString::fromStdString(jobName));
    printer_->setFullPage(true);
    QPainter painter;
    if (!painter.begin(printer_.get())) return false;
    // Device pixels from the paper's corner; the picture is stretched
    // without smoothing, as a scaled copy of its pixels.
    painter.drawImage(QRect(dest.left, dest.top, dest.width(), dest.height()), qt::dibToQImage(image));
    // The result is false when the painter cannot begin on the printer, otherwise whatever end
    // reports.
    return painter.end();
}

}  // namespace pixmara::ui
