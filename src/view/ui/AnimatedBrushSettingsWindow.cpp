/*
 * Builds the Animated Brush Settings dialog with Qt widgets and registers it with the prompter for
 * AnimatedBrushSettingsDialog requests. runAnimatedBrushSettings fills a modal QDialog from the
 * request's frame depth and control type, and keeps the typed depth between 1 and the frame count.
 * On OK it writes the clamped depth and the checked control type back into the request and returns
 * true. Cancel leaves the request untouched and returns false.
 */
#include "view/ui/AnimatedBrushSettingsWindow.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "brush/AnimatedBrushSettingsDialog.h"
#include "platform/qt/QtPrompter.h"
#include "view/ui/ToolSettingsWindows.h"
#include "view/ui/UpDownButtons.h"

namespace pixmara::ui {

namespace {

bool runAnimatedBrushSettings(QWidget* parent, AnimatedBrushSettingsDialog& d) {
    using D = AnimatedBrushSettingsDialog;
    QDialog dialog(parent);
    dialog.setObjectName("dialog214");
    dialog.setWindowTitle(D::kCaption);
    auto* layout = new QVBoxLayout(&dialog);

    auto* depthRow = new QHBoxLayout;
    depthRow->addWidget(new QLabel(D::kDepthLabel, &dialog));
    // The upper bound is at least 1, so a brush with no frames still gets a valid range, and the
    // starting text is already clamped.
    NumberField depth = makeNumberField(1646, 1647, D::kMaxDigits, 1, std::max(1, d.frameCount),
                                        QString::number(D::clampTyped(d.frameDepth, d.frameCount)), &dialog);
    depthRow->addWidget(depth.row);
    layout->addLayout(depthRow);
    // The value is kept inside 1 ... frame count as it is typed.
    QObject::connect(depth.edit, &QLineEdit::textEdited, depth.edit, [edit = depth.edit, count = d.frameCount] {
        if (edit->text().isEmpty()) return;
        const int typed = edit->text().toInt();
        const int kept = D::clampTyped(typed, count);
        // The text is rewritten when clamping changed the value or when the typed text is not the
        // plain number; for example "007" reads as 7, and its text differs from "7", so the field
        // becomes "7".
        if (kept != typed || edit->text() != QString::number(typed)) edit->setText(QString::number(kept));
    });

    auto* group = new QButtonGroup(&dialog);
    const int ids[3] = {1048, 1049, 1050};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(D::kControlTexts[i], &dialog);
        radio->setObjectName(QString("radio%1").arg(ids[i]));
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    // A stored control type outside 0 to 2 checks the first button, so one button is always
    // checked when OK is pressed.
    group->button(d.controlType >= 0 && d.controlType <= 2 ? d.controlType : 0)->setChecked(true);
    layout->addWidget(makeOkCancel(&dialog));
    if (dialog.exec() != QDialog::Accepted) return false;
    // The depth is clamped again on OK, because an emptied field skips the edit handler and reads
    // as 0.
    d.frameDepth = D::clampTyped(depth.edit->text().toInt(), d.frameCount);
    d.controlType = group->checkedId();
    return true;
}

}  // namespace

void registerAnimatedBrushSettingsWindow(QtPrompter& prompter) {
    prompter.registerDialog<AnimatedBrushSettingsDialog>(runAnimatedBrushSettings);
}

}  // namespace pixmara::ui
