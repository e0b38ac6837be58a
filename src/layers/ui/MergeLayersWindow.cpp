/*
 * Shows the Merge Layers dialog modally, built from MergeLayersDialog's texts in a vertical
 * layout, with a "Delete invisible layers" check box and Yes/No buttons. The check box starts from
 * the dialog's deleteInvisible. Its state is written back only when the user accepts, so "No" or
 * closing the window leaves the dialog unchanged.
 */
#include "layers/ui/MergeLayersWindow.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pixmara::ui {

bool runMergeLayersWindow(MergeLayersDialog& dialog, QWidget* parent) {
    // Lives on the stack. The labels and buttons are its children and go with it when the function
    // returns.
    QDialog window(parent);
    window.setObjectName("MergeLayersWindow");
    window.setWindowTitle(MergeLayersDialog::kName);
    auto* layout = new QVBoxLayout(&window);
    for (const char* text : {MergeLayersDialog::kNote, MergeLayersDialog::kExplanation}) {
        auto* label = new QLabel(text, &window);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* deleteInvisible = new QCheckBox(MergeLayersDialog::kDeleteInvisibleText, &window);
    deleteInvisible->setObjectName("deleteInvisible1776");
    deleteInvisible->setChecked(dialog.deleteInvisible);
    layout->addWidget(deleteInvisible);
    layout->addWidget(new QLabel(MergeLayersDialog::kWarning, &window));
    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton("Yes", &window);
    auto* no = new QPushButton("No", &window);
    // Enter presses "Yes".
    yes->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    QObject::connect(yes, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &window, &QDialog::reject);
    window.setMinimumWidth(420);
    if (window.exec() != QDialog::Accepted) return false;
    // Read after exec returns; the window and its children still exist until the end of the
    // function.
    dialog.deleteInvisible = deleteInvisible->isChecked();
    return true;
}

}  // namespace pixmara::ui
