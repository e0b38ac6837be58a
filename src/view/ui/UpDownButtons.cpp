/*
 * Provides a pair of arrow buttons that step a number typed in a QLineEdit, and makeNumberField,
 * which lays such an edit and its pair side by side. The edit holds the value as text. step()
 * parses it, adds ±1 and clamps to the pair's range, then writes the text back and re-emits
 * textEdited. Any typing rule connected to the edit therefore also sees stepped values.
 */
#include "view/ui/UpDownButtons.h"

#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pixmara::ui {

UpDownButtons::UpDownButtons(QLineEdit* buddy, int low, int high, QWidget* parent)
    : QWidget(parent), buddy_(buddy), low_(low), high_(high) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setObjectName("up");
    down->setObjectName("down");
    for (QToolButton* b : {up, down}) {
        b->setAutoRepeat(true);
        // With auto-repeat, holding an arrow keeps emitting clicked, so each repeat is one step.
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDownButtons::setRange(int low, int high) {
    low_ = low;
    // A high below low is raised to low, so std::clamp in step always gets low <= high.
    high_ = std::max(low, high);
}

void UpDownButtons::step(int delta) {
    if (!buddy_) return;
    bool ok = false;
    int v = buddy_->text().toInt(&ok);
    // Text that is not a number, such as empty text, counts as low before stepping. With range
    // 1..999, up on "" gives "2" and down gives clamp(0, 1, 999) = "1".
    if (!ok) v = low_;
    v = std::clamp(v + delta, low_, high_);
    buddy_->setText(QString::number(v));
    // Programmatic changes do not emit textEdited; the owner's typing rules
    // see the stepped value as if it had been typed.
    emit buddy_->textEdited(buddy_->text());
}

NumberField makeNumberField(int editId, int spinId, int maxLength, int low, int high, const QString& text,
                            QWidget* parent) {
    NumberField f;
    f.row = new QWidget(parent);
    auto* layout = new QHBoxLayout(f.row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    f.edit = new QLineEdit(text, f.row);
    f.edit->setObjectName(QString("edit%1").arg(editId));
    f.edit->setMaxLength(maxLength);
    // Unsigned decimal text only.
    f.edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), f.edit));
    // The edit is wide enough for two more digits than allowed, plus 8 pixels; with maxLength 3
    // that is the width of "00000" + 8.
    f.edit->setFixedWidth(f.edit->fontMetrics().horizontalAdvance(QString(maxLength + 2, '0')) + 8);
    f.spin = new UpDownButtons(f.edit, low, high, f.row);
    f.spin->setObjectName(QString("spin%1").arg(spinId));
    layout->addWidget(f.edit);
    layout->addWidget(f.spin);
    layout->addStretch(1);
    return f;
}

}  // namespace pixmara::ui
