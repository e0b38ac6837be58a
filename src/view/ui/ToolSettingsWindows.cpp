/*
 * Builds and runs the modal settings windows of the painting tools and registers each runner with
 * the Qt prompter. Each runner here follows one pattern. It creates a QDialog on the stack and
 * parents every widget to it, so all of them go when the runner returns. It fills the controls
 * from the settings object passed by reference and runs exec(). Only when the window is accepted
 * does it copy the checked index or the edits' text back; on Cancel it returns false and leaves
 * the object as it was. Radio buttons and number fields take object names from their control ids,
 * and every window ends with the row from makeOkCancel.
 */
#include "view/ui/ToolSettingsWindows.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "platform/qt/QtPrompter.h"
#include "view/ToolDialogs.h"
#include "view/ui/FrameRangeWindow.h"
#include "view/ui/TextOptionsWindow.h"
#include "view/ui/UpDownButtons.h"

namespace pixmara::ui {

// Both buttons are parented to the box, which is parented to the dialog. They are named "button1"
// and "button2" so they can be found by object name. OK ends exec() with Accepted and Cancel with
// Rejected.
QDialogButtonBox* makeOkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("button1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("button2");
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

namespace {

using Choice = std::pair<const char*, int>;  // text, control id

// Radio buttons numbered 0, 1, ... in the order given, added to `layout`.
QButtonGroup* addRadios(QWidget* owner, QBoxLayout* layout, std::initializer_list<Choice> choices, int checked) {
    // The group id of each radio is its position in the list, not its control id, which only
    // appears in the object name. For example, {"Circle only", 1038}, {"Elipse", 1039} gives
    // "radio1038" as id 0 and "radio1039" as id 1.
    auto* group = new QButtonGroup(owner);
    int index = 0;
    for (const auto& [text, id] : choices) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), owner);
        radio->setObjectName(QString("radio%1").arg(id));
        group->addButton(radio, index++);
        layout->addWidget(radio);
    }
    // A `checked` outside 0..count-1 falls back to the first button, so with two choices a stored
    // 5 checks id 0. The group is exclusive by default, so one button stays checked and
    // checkedId() later returns a valid index.
    if (QAbstractButton* b = group->button(checked >= 0 && checked < index ? checked : 0)) b->setChecked(true);
    return group;
}

// "Circle Tool" and "Square Tool": two radio buttons whose index is the mode.
bool runTwoChoice(QWidget* parent, const char* caption, Choice first, Choice second, int& mode) {
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    QButtonGroup* group = addRadios(&dialog, layout, {first, second}, mode);
    layout->addWidget(makeOkCancel(&dialog));
    if (dialog.exec() != QDialog::Accepted) return false;
    // The checked position becomes the mode directly, so 0 means the first choice and 1 the
    // second.
    mode = group->checkedId();
    return true;
}

bool runSpray(QWidget* parent, SprayOptionsDialog& d) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Spray Paint Options");
    auto* layout = new QVBoxLayout(&dialog);
    // Each number gets its own titled box. The field allows 3 digits, and its arrows clamp to
    // 1..999. The lambda returns the edit so its text can be read after exec().
    auto field = [&](const char* title, int editId, int spinId, const std::string& text) {
        auto* box = new QGroupBox(title, &dialog);
        auto* boxLayout = new QVBoxLayout(box);
        NumberField f = makeNumberField(editId, spinId, 3, 1, 999, QString::fromStdString(text), box);
        boxLayout->addWidget(f.row);
        layout->addWidget(box);
        return f.edit;
    };
    QLineEdit* diameter = field("Diameter", 1003, 1001, d.diameter);
    QLineEdit* density = field("Density", 1004, 1002, d.density);
    layout->addWidget(makeOkCancel(&dialog));
    if (dialog.exec() != QDialog::Accepted) return false;
    // The text is stored exactly as typed. The validator accepts an empty string, so an empty
    // value can reach the settings object.
    d.diameter = diameter->text().toStdString();
    d.density = density->text().toStdString();
    return true;
}

bool runMagnification(QWidget* parent, MagnificationOptionsDialog& d) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Magnification Options");
    auto* layout = new QVBoxLayout(&dialog);

    auto* fixedBox = new QGroupBox("Fixed Magnification", &dialog);
    auto* fixedLayout = new QVBoxLayout(fixedBox);
    auto* group = new QButtonGroup(&dialog);
    // The array position is the group id and d.type: 0..5 are the fixed factors, 6 is "Magnify X"
    // with its own number, and 7 is "Zoom in and out".
    const Choice choices[] = {{"Magnify X 2", 1040},  {"Magnify X 3", 1045},  {"Magnify X 4", 1041},
                              {"Magnify X 8", 1042},  {"Magnify X 16", 1043}, {"Magnify X 32", 1044},
                              {"Magnify X", 1046},    {"Zoom in and out", 1047}};
    // Three digits can be typed, but the arrows clamp to 2..500. Stepping up from a typed "999"
    // gives clamp(1000, 2, 500) = 500.
    NumberField fixed = makeNumberField(1003, 1001, 3, 2, 500, QString::fromStdString(d.fixed), fixedBox);
    for (int i = 0; i < 8; ++i) {
        auto* radio = new QRadioButton(choices[i].first, &dialog);
        radio->setObjectName(QString("radio%1").arg(choices[i].second));
        group->addButton(radio, i);
        // Ids 0..5 stack in the fixed box and id 6 sits on a row beside the number field. Id 7 is
        // placed in neither branch; it is moved into the variable box below.
        if (i < 6) {
            fixedLayout->addWidget(radio);
        } else if (i == 6) {
            auto* row = new QHBoxLayout;
            row->addWidget(radio);
            row->addWidget(fixed.row);
            fixedLayout->addLayout(row);
        }
    }
    layout->addWidget(fixedBox);
    auto* variableBox = new QGroupBox("Variable Magnification", &dialog);
    auto* variableLayout = new QVBoxLayout(variableBox);
    // The button changes layout and box, but it stays in the same group, so it is still exclusive
    // with the seven buttons in the fixed box.
    variableLayout->addWidget(group->button(7));
    layout->addWidget(variableBox);

    // An unknown stored type, negative or above 7, opens on "Zoom in and out".
    group->button(d.type >= 0 && d.type <= 7 ? d.type : 7)->setChecked(true);
    // The number field and its arrows are live only while "Magnify X" (id 6) is checked.
    auto enableFixed = [&] {
        fixed.edit->setEnabled(group->checkedId() == 6);
        fixed.spin->setEnabled(group->checkedId() == 6);
    };
    // idClicked only fires for user clicks and not for the setChecked above, so enableFixed is
    // also called once by hand to set the opening state.
    QObject::connect(group, &QButtonGroup::idClicked, &dialog, [&](int) { enableFixed(); });
    enableFixed();

    // The hidden "Split Window" button closes the window as OK does.
    auto* split = new QPushButton("Split Window", &dialog);
    split->setObjectName("button1324");
    split->setVisible(false);
    // Clicking this button takes the same path as OK, so the checked type and the fixed text are
    // copied back.
    QObject::connect(split, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(split);
    layout->addWidget(makeOkCancel(&dialog));

    if (dialog.exec() != QDialog::Accepted) return false;
    d.type = group->checkedId();
    d.fixed = fixed.edit->text().toStdString();
    return true;
}

bool runSymmetry(QWidget* parent, SymmetryOptionsDialog& d) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Symmetry Options");
    auto* layout = new QVBoxLayout(&dialog);
    auto* styleBox = new QGroupBox("Style", &dialog);
    auto* styleLayout = new QVBoxLayout(styleBox);
    // Ids in the group: 0 Cyclic, 1 Mirrored Cyclic, 2 Tile. A "&" marks the keyboard mnemonic
    // letter.
    QButtonGroup* styles =
        addRadios(&dialog, styleLayout, {{"&Cyclic", 1020}, {"Mirrored Cyclic", 1711}, {"&Tile", 1022}}, d.style);
    layout->addWidget(styleBox);

    auto* grid = new QGridLayout;
    // The lambda puts a label and its number field on grid row r, with 3 digits and arrows clamped
    // to 2..999. It returns both so the label can be enabled together with its field.
    auto row = [&](int r, const char* label, int editId, int spinId, const std::string& text) {
        auto* l = new QLabel(label, &dialog);
        NumberField f = makeNumberField(editId, spinId, 3, 2, 999, QString::fromStdString(text), &dialog);
        grid->addWidget(l, r, 0);
        grid->addWidget(f.row, r, 1);
        return std::pair{l, f};
    };
    auto [pointsLabel, points] = row(0, "Points:", 1023, 1002, d.points);
    auto [widthLabel, width] = row(1, "Width:", 1007, 1010, d.width);
    auto [heightLabel, height] = row(2, "Height:", 1024, 1005, d.height);
    layout->addLayout(grid);

    // The lambda sets only the style on a fresh SymmetryOptionsDialog and asks that type's
    // pointsEnabled(). This keeps the rule for which style uses points with the data type. The
    // points row follows that answer, and the width and height rows take the opposite.
    auto enable = [&] {
        SymmetryOptionsDialog probe;
        probe.style = styles->checkedId();
        const bool cyclic = probe.pointsEnabled();
        for (QWidget* w : {static_cast<QWidget*>(pointsLabel), points.row}) w->setEnabled(cyclic);
        for (QWidget* w : {static_cast<QWidget*>(widthLabel), width.row, static_cast<QWidget*>(heightLabel),
                           height.row})
            w->setEnabled(!cyclic);
    };
    QObject::connect(styles, &QButtonGroup::idClicked, &dialog, [&](int) { enable(); });
    enable();

    // Centre accepts the window just as OK does, so all fields are copied back either way. It also
    // sets this flag, which otherwise leaves d.centrePressed false.
    bool centre = false;
    auto* centreButton = new QPushButton("Centre", &dialog);
    centreButton->setObjectName("button1026");
    QObject::connect(centreButton, &QPushButton::clicked, &dialog, [&] {
        centre = true;
        dialog.accept();
    });
    QDialogButtonBox* buttons = makeOkCancel(&dialog);
    // With ActionRole the button sits in the OK/Cancel row without emitting accepted(); its own
    // handler does the accepting.
    buttons->addButton(centreButton, QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted) return false;
    d.style = styles->checkedId();
    d.points = points.edit->text().toStdString();
    d.width = width.edit->text().toStdString();
    d.height = height.edit->text().toStdString();
    d.centrePressed = centre;
    return true;
}

// "Red Eye Elimination Settings": two percentages, a typed value above 100
// becoming "100" (the edits take digits only, so never below 0).
bool runRedEye(QWidget* parent, RedEyeSettingsDialog& d) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Red Eye Elimination Settings");
    auto* layout = new QVBoxLayout(&dialog);
    // The arrow pair's id is the edit id plus 1000, so edit1003 gets spin2003. Values can be
    // 0..100 with at most 3 digits.
    auto field = [&](const char* label, int editId, const std::string& text, const char* note) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(label, &dialog));
        NumberField f = makeNumberField(editId, editId + 1000, 3, 0, 100, QString::fromStdString(text), &dialog);
        f.spin->setVisible(false);  // this window has plain edits
        row->addWidget(f.row);
        row->addWidget(new QLabel("%", &dialog));
        row->addStretch(1);
        layout->addLayout(row);
        auto* explanation = new QLabel(note, &dialog);
        explanation->setWordWrap(true);
        layout->addWidget(explanation);
        QLineEdit* edit = f.edit;
        // A typed "250" becomes "100". UpDownButtons::step also emits textEdited, so stepped
        // values pass through this check too. Empty text converts to 0 and is left empty.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] {
            if (edit->text().toInt() > 100) edit->setText("100");
        });
        return edit;
    };
    QLineEdit* saturation = field("Saturation Level:", 1003, d.saturationLevel,
                                  "Percentage that red is allowed to dominate the other colours before it is "
                                  "reduced. 50% is normal.");
    QLineEdit* range = field("Colour Range:", 1004, d.colourRange,
                             "Red band width. High values cause pixels with more cyan and yellow to be reduced. 50% "
                             "is normal.");
    layout->addWidget(makeOkCancel(&dialog));
    if (dialog.exec() != QDialog::Accepted) return false;
    // Both percentages are stored as text. Nothing here checks them against the lower bound or
    // against empty.
    d.saturationLevel = saturation->text().toStdString();
    d.colourRange = range->text().toStdString();
    return true;
}

}  // namespace

// Circle and Square share runTwoChoice and differ only in caption and labels. Each runner is
// registered under the settings type given as the template argument. The frame range and text
// options windows register through their own functions.
void registerPaintingDialogs(QtPrompter& prompter) {
    prompter.registerDialog<CircleToolDialog>([](QWidget* parent, CircleToolDialog& d) {
        return runTwoChoice(parent, "Circle Tool", {"Circle only", 1038}, {"Elipse", 1039}, d.mode);
    });
    prompter.registerDialog<SquareToolDialog>([](QWidget* parent, SquareToolDialog& d) {
        return runTwoChoice(parent, "Square Tool", {"Square only", 1036}, {"Rectangle", 1037}, d.mode);
    });
    prompter.registerDialog<SprayOptionsDialog>(runSpray);
    prompter.registerDialog<MagnificationOptionsDialog>(runMagnification);
    prompter.registerDialog<SymmetryOptionsDialog>(runSymmetry);
    prompter.registerDialog<RedEyeSettingsDialog>(runRedEye);
    registerFrameRangeDialog(prompter);
    registerTextOptionsWindow(prompter);
}

}  // namespace pixmara::ui
