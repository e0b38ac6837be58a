/*
 * Runs the "Goto Frame" dialog modally with a spin box limited to 1 through the frame count,
 * filled from the dialog's number text; on OK the chosen number is written back as decimal text.
 */
#include "anim/ui/GoToFrameWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/SettingsStore.h"

namespace pixmara::ui {

bool runGoToFrameWindow(GoToFrameDialog& dialog, QWidget* parent) {
    QDialog window(parent);
    window.setObjectName(QStringLiteral("dialog163"));
    window.setWindowTitle(QStringLiteral("Goto Frame in Animation Sequence"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Go to frame number:"), &window));
    // A numbers-only field with its up-down arrows over 1 to the frame count.
    auto* number = new QSpinBox(&window);
    number->setObjectName(QStringLiteral("edit1003"));
    // A frame count of zero or less still gives a valid range of 1 to 1.
    number->setRange(1, std::max(1, dialog.frameCount));
    // A number past the end is pulled in: "12" in a 5-frame sequence shows 5.
    number->setValue(std::clamp(textToInt(dialog.number), 1, std::max(1, dialog.frameCount)));
    layout->addWidget(number);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    // The number is selected, so typing replaces it.
    number->setFocus();
    // Deferred to the event loop that exec starts, so the text is selected once the window is up.
    QTimer::singleShot(0, number, &QSpinBox::selectAll);
    // Cancel leaves dialog.number as it was.
    if (window.exec() != QDialog::Accepted) return false;
    dialog.number = std::to_string(number->value());
    return true;
}

}  // namespace pixmara::ui
