/*
 * Builds the Qt window for a ConvertColoursDialog from its texts and state: a row of two radio
 * groups (target depth and method) and a refine checkbox below them. Enabling follows the dialog's
 * own rules. It is applied again after each target click, because the clicked target is written
 * into dialog.target at once. OK copies the checked target, method and checkbox back into the
 * dialog; Cancel or closing restores the target the window opened with.
 */
#include "colour/ui/ConvertColoursWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

namespace {

// Radio object names count up from these, so the four targets are radio1048 to radio1051 and the
// three methods radio1750 to radio1752.
constexpr int kFirstTargetId = 1048;
constexpr int kFirstMethodId = 1750;

// The box, its layout, the group and the radios all end up owned by the window, so they live as
// long as it does. Button ids are the 0-based positions in texts, which are the values
// dialog.target and dialog.method hold.
QButtonGroup* radioGroup(QDialog& window, QHBoxLayout* row, const char* title, const char* const* texts, int count,
                         int firstId) {
    auto* box = new QGroupBox(QString::fromUtf8(title), &window);
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(texts[i]), box);
        radio->setObjectName(QStringLiteral("radio%1").arg(firstId + i));
        group->addButton(radio, i);
        column->addWidget(radio);
    }
    column->addStretch();
    row->addWidget(box);
    return group;
}

}  // namespace

bool runConvertColoursWindow(ConvertColoursDialog& dialog, QWidget* parent) {
    QDialog window(parent);
    window.setObjectName(QStringLiteral("dialog269"));
    window.setWindowTitle(QString::fromUtf8(ConvertColoursDialog::kName));
    auto* layout = new QVBoxLayout(&window);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    QButtonGroup* targets = radioGroup(window, row, ConvertColoursDialog::kDepthGroup,
                                       ConvertColoursDialog::kTargetTexts, 4, kFirstTargetId);
    QButtonGroup* methods = radioGroup(window, row, ConvertColoursDialog::kMethodGroup,
                                       ConvertColoursDialog::kMethodTexts, 3, kFirstMethodId);
    // QButtonGroup::button returns null for an id not in the group, so dialog.target must be 0 to
    // 3 and dialog.method 0 to 2 when the window opens.
    targets->button(dialog.target)->setChecked(true);
    methods->button(dialog.method)->setChecked(true);
    auto* refine = new QCheckBox(QString::fromUtf8(ConvertColoursDialog::kRefineText), &window);
    refine->setObjectName(QStringLiteral("refinePalette"));
    refine->setChecked(dialog.refinePalette);
    layout->addWidget(refine);

    auto applyEnabling = [&dialog, targets, methods, refine] {
        for (int t = 0; t < 4; ++t) targets->button(t)->setEnabled(dialog.targetEnabled(t));
        const bool methodsOn = dialog.methodsEnabled();
        for (int m = 0; m < 3; ++m) methods->button(m)->setEnabled(methodsOn);
        refine->setEnabled(dialog.refineEnabled());
    };
    applyEnabling();
    // Only target clicks are connected, so clicking a method does not run the enabling again.
    // Storing the target first lets targetEnabled, methodsEnabled and refineEnabled judge the new
    // choice.
    QObject::connect(targets, &QButtonGroup::idClicked, &window, [&dialog, applyEnabling](int id) {
        dialog.target = id;
        applyEnabling();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    // Needed because the click handler changes dialog.target while the window is open.
    const int openedTarget = dialog.target;
    if (window.exec() != QDialog::Accepted) {
        dialog.target = openedTarget;
        return false;
    }
    dialog.target = targets->checkedId();
    dialog.method = methods->checkedId();
    dialog.refinePalette = refine->isChecked();
    return true;
}

void registerConvertColoursWindow(QtPrompter& prompter) {
    prompter.registerDialog<ConvertColoursDialog>(
        [](QWidget* parent, ConvertColoursDialog& d) { return runConvertColoursWindow(d, parent); });
}

}  // namespace pixmara::ui
