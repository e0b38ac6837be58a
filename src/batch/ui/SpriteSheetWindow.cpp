/*
 * Shows a modal window that fills a SpriteSheetDialog with the output picture path, which has a
 * save-file chooser, and the column count. A label shows the grid those columns give. The dialog's
 * fields are written back only when OK is pressed. registerSpriteSheetWindow makes the prompter
 * use this window for that dialog type.
 */
#include "batch/ui/SpriteSheetWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

namespace {

bool runSpriteSheetWindow(SpriteSheetDialog& dialog, QWidget* parent) {
    QDialog window(parent);
    window.setObjectName("SpriteSheetWindow");
    window.setWindowTitle("Export Sprite Sheet");
    auto* form = new QFormLayout(&window);
    auto* path = new QLineEdit(QString::fromStdString(dialog.path), &window);
    path->setObjectName("path");
    path->setMinimumWidth(320);
    auto* browse = new QPushButton("Browse...", &window);
    browse->setObjectName("browse");
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path);
    pathRow->addWidget(browse);
    form->addRow("Picture file:", pathRow);
    // At least one frame is assumed, so the spin box range 1..frames is never empty. A stored
    // column count above the frames is cut to the frame count, and zero or less uses
    // defaultSheetColumns.
    const int frames = std::max(1, dialog.frameCount);
    auto* columns = new QSpinBox(&window);
    columns->setObjectName("columns");
    columns->setRange(1, frames);
    columns->setValue(dialog.columns > 0 ? std::min(dialog.columns, frames) : defaultSheetColumns(frames));
    form->addRow("Columns:", columns);
    auto* grid = new QLabel(&window);
    grid->setObjectName("grid");
    form->addRow(grid);
    auto showGrid = [&] {
        // Rows round up: 10 frames in 4 columns give (10+3)/4 = 3 rows.
        const int c = columns->value();
        grid->setText(QString("%1 frames in %2 x %3 cells; a JSON file with the frame rectangles goes beside the picture.")
                          .arg(frames)
                          .arg(c)
                          .arg((frames + c - 1) / c));
    };
    showGrid();
    // The lambda captures locals by reference, which holds because exec runs inside this function.
    QObject::connect(columns, &QSpinBox::valueChanged, &window, showGrid);
    QObject::connect(browse, &QPushButton::clicked, &window, [&] {
        // Overwrite confirmation is turned off, so picking an existing file asks nothing here.
        const QString chosen = QFileDialog::getSaveFileName(&window, "Export Sprite Sheet", path->text(),
                                                            "PNG Files (*.png);;All Files (*)", nullptr,
                                                            QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
        if (!chosen.isEmpty()) path->setText(chosen);
    });
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    form->addRow(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    if (window.exec() != QDialog::Accepted) return false;
    // Only an accepted window changes the dialog, and the path is trimmed of surrounding spaces.
    dialog.path = path->text().trimmed().toStdString();
    dialog.columns = columns->value();
    return true;
}

}  // namespace

void registerSpriteSheetWindow(QtPrompter& prompter) {
    prompter.registerDialog<SpriteSheetDialog>(
        [](QWidget* parent, SpriteSheetDialog& d) { return runSpriteSheetWindow(d, parent); });
}

}  // namespace pixmara::ui
