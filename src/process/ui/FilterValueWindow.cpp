/*
 * Builds a modal Qt window for a FilterValueDialog: a label, one integer field and a suffix, with
 * OK and Cancel. The field is clamped as the user types. Only OK writes the clamped number back to
 * dialog.value; Cancel leaves it unchanged.
 */
#include "process/ui/FilterValueWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pixmara::ui {

namespace {

// Gives the number in the window's object name; any op other than the three listed gets 691.
int dialogId(ProcessOp op) {
    switch (op) {
        case ProcessOp::Sharpen: return 286;
        case ProcessOp::Blur: return 287;
        case ProcessOp::Simplify: return 288;
        default: return 691;
    }
}

}  // namespace

bool runFilterValueWindow(FilterValueDialog& dialog, QWidget* parent) {
    QDialog window(parent);
    window.setObjectName(QString("dialog%1").arg(dialogId(dialog.op)));
    window.setWindowTitle(dialog.caption);
    auto* layout = new QVBoxLayout(&window);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(dialog.label, &window));
    auto* field = new QLineEdit(QString::number(dialog.value), &window);
    field->setObjectName("edit1003");
    field->setMaxLength(dialog.maxChars);
    field->setFixedWidth(50);
    // The validator only limits typing to -99..999; the dialog's own range is applied by the
    // textEdited handler below.
    field->setValidator(new QIntValidator(-99, 999, field));
    row->addWidget(field);
    row->addWidget(new QLabel(dialog.suffix, &window));
    layout->addLayout(row);
    // Out-of-range text is replaced by the nearest limit as it is typed.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, &dialog](const QString& text) {
        bool ok = false;
        const int typed = text.toInt(&ok);
        // Text that is not yet a whole number, such as empty text or a lone '-', is left alone.
        if (!ok) return;
        const int v = clampTypedValue(typed, dialog.minimum, dialog.maximum);
        // setText does not emit textEdited, so replacing the text does not re-enter this handler.
        if (v != typed) field->setText(QString::number(v));
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("button1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("button2");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    if (window.exec() != QDialog::Accepted) return false;
    bool ok = false;
    const int typed = field->text().toInt(&ok);
    // Unreadable text on OK, such as an empty field, yields the minimum.
    dialog.value = clampTypedValue(ok ? typed : dialog.minimum, dialog.minimum, dialog.maximum);
    return true;
}

}  // namespace pixmara::ui
