/*
 * Builds the frame-range dialog over a FrameRangeDialog that the caller owns, and writes the
 * user's choice back into it only on OK. Three radio buttons pick between the model's current,
 * range and all texts. The two number fields, their up/down buttons and the "to" label are enabled
 * only while the range button is checked. Each typed edit goes through the model's
 * limitWhileTyping. registerFrameRangeDialog lets the prompter show this window modally for any
 * FrameRangeDialog.
 */
#include "view/ui/FrameRangeWindow.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/QtPrompter.h"
#include "view/ui/ToolSettingsWindows.h"
#include "view/ui/UpDownButtons.h"

namespace pixmara::ui {

FrameRangeWindow::FrameRangeWindow(FrameRangeDialog& values, QWidget* parent) : QDialog(parent), values_(values) {
    setWindowTitle(QString::fromStdString(values.title));
    setObjectName("FrameRangeWindow");
    auto* layout = new QVBoxLayout(this);
    modes_ = new QButtonGroup(this);
    const std::string texts[] = {values.currentText(), values.rangeText(), values.allText()};
    // These numbers only name the radio objects; the group ids are the positions 0 to 2, and those
    // positions become the stored mode.
    const int ids[] = {1048, 1049, 1050};
    QRadioButton* radios[3];
    for (int i = 0; i < 3; ++i) {
        radios[i] = new QRadioButton(QString::fromStdString(texts[i]), this);
        radios[i]->setObjectName(QString("radio%1").arg(ids[i]));
        modes_->addButton(radios[i], i);
    }
    const int count = values.frameCount;
    // Both fields accept 1 up to the document's frame count and start from the model's stored
    // text.
    NumberField first = makeNumberField(1003, 1002, FrameRangeDialog::kFieldLength, 1, count,
                                        QString::fromStdString(values.first), this);
    NumberField last = makeNumberField(1004, 1005, FrameRangeDialog::kFieldLength, 1, count,
                                       QString::fromStdString(values.last), this);
    first_ = first.edit;
    last_ = last.edit;
    firstSpin_ = first.spin;
    lastSpin_ = last.spin;
    to_ = new QLabel("to", this);
    to_->setObjectName("static1649");

    layout->addWidget(radios[0]);
    auto* range = new QHBoxLayout;
    range->addWidget(radios[1]);
    range->addWidget(first.row);
    range->addWidget(to_);
    range->addWidget(last.row);
    layout->addLayout(range);
    layout->addWidget(radios[2]);
    layout->addWidget(makeOkCancel(this));

    // A stored mode outside 0 to 2 falls back to the first button, so button(mode) is never null.
    const int mode = values.mode >= 0 && values.mode <= 2 ? values.mode : 0;
    modes_->button(mode)->setChecked(true);
    connect(modes_, &QButtonGroup::idClicked, this, [this](int) { updateFields(); });
    connect(first_, &QLineEdit::textEdited, this, [this] { limit(first_); });
    connect(last_, &QLineEdit::textEdited, this, [this] { limit(last_); });
    // Sets the enabled state for the starting mode, because idClicked is only emitted on a click.
    updateFields();
}

void FrameRangeWindow::limit(QLineEdit* edit) {
    // No replacement means the typed text stands. setText does not emit textEdited, so replacing
    // the text does not call limit again.
    if (const auto replacement = values_.limitWhileTyping(edit->text().toStdString()))
        edit->setText(QString::fromStdString(*replacement));
}

void FrameRangeWindow::updateFields() {
    const bool range = modes_->checkedId() == FrameRangeDialog::Range;
    for (QWidget* w : {static_cast<QWidget*>(first_), static_cast<QWidget*>(last_), static_cast<QWidget*>(firstSpin_),
                       static_cast<QWidget*>(lastSpin_), static_cast<QWidget*>(to_)})
        w->setEnabled(range);
}

void FrameRangeWindow::accept() {
    // One button is always checked from the constructor on, so the mode is always one of 0 to 2.
    values_.mode = modes_->checkedId();
    // Both texts are stored whatever the mode; the model decides whether they matter.
    values_.first = first_->text().toStdString();
    values_.last = last_->text().toStdString();
    QDialog::accept();
}

void registerFrameRangeDialog(QtPrompter& prompter) {
    // Each request builds a fresh window on the stack over the caller's model. Only OK returns
    // true, and since only accept writes to the model, Cancel leaves it unchanged.
    prompter.registerDialog<FrameRangeDialog>([](QWidget* parent, FrameRangeDialog& d) {
        FrameRangeWindow window(d, parent);
        return window.exec() == QDialog::Accepted;
    });
}

}  // namespace pixmara::ui
