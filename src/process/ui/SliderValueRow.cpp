/*
 * Builds one labelled slider-and-box row in a grid and keeps both widgets in step with value_,
 * with the slider sitting at value plus 100. show() writes both widgets with updating_ raised, so
 * the slider's own valueChanged, which it fires when setValue moves it, is not passed on as a user
 * change.
 */
#include "process/ui/SliderValueRow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "process/ProcessDialogs.h"

namespace pixmara::ui {

SliderValueRow::SliderValueRow(QGridLayout* grid, int row, const QString& label, int sliderId, int editId,
                               QWidget* parent)
    : QObject(parent), slider_(new QSlider(Qt::Horizontal, parent)), edit_(new QLineEdit(parent)) {
    grid->addWidget(new QLabel(label, parent), row, 0);
    slider_->setObjectName(QString("slider%1").arg(sliderId));
    slider_->setRange(0, 200);
    slider_->setMinimumWidth(200);
    grid->addWidget(slider_, row, 1);
    edit_->setObjectName(QString("edit%1").arg(editId));
    edit_->setMaxLength(4);
    edit_->setFixedWidth(50);
    grid->addWidget(edit_, row, 2);
    show(0);

    // A user move of the slider rewrites the box through show() and reports the new value.
    // Position 130, for example, shows and emits 30.
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        if (updating_) return;
        show(position - 100);
        emit valueChanged(value_);
    });
    // Text that is not a number puts the last value back in the box. Text outside the limits is
    // replaced by the clamped value. Any other text moves only the slider, so the box keeps
    // exactly what was typed, such as "007".
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty() || text == "-") return;  // still typing
        bool ok = false;
        const int typed = text.toInt(&ok);
        if (!ok) {
            show(value_);
            return;
        }
        const int v = clampTypedValue(typed, kSliderMinimum, kSliderMaximum);
        if (v != typed) show(v);  // the nearest limit replaces the text
        else {
            // The slider handler would otherwise call show() and rewrite the box while the user is
            // still typing in it.
            updating_ = true;
            slider_->setValue(v + 100);
            updating_ = false;
            value_ = v;
        }
        emit valueChanged(value_);
    });
}

void SliderValueRow::setValue(int value) { show(value); }

void SliderValueRow::show(int value) {
    updating_ = true;
    value_ = value;
    slider_->setValue(value + 100);
    edit_->setText(QString::number(value));
    updating_ = false;
}

}  // namespace pixmara::ui
