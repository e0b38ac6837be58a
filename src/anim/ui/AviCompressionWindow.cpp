/*
 * Builds the modal "Choose AVI Compression" window over a shared AviCompressionDialog: a list of
 * its codecs and a quality slider and spin box kept in step over 1 to 100. The quality controls
 * are enabled only while the selected codec reports a quality setting, and this is checked again
 * each time the selected row changes. The chosen row and quality are written back into the dialog
 * values only when OK is accepted with a row selected. registerAviCompressionWindow gives the
 * prompter a factory that runs this window modally and reports whether it was accepted.
 */
#include "anim/ui/AviCompressionWindow.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

AviCompressionWindow::AviCompressionWindow(AviCompressionDialog& values, QWidget* parent)
    : QDialog(parent), values_(values) {
    setObjectName("AviCompressionWindow");
    setWindowTitle("Choose AVI Compression");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Compressor:", this));
    codecs_ = new QListWidget(this);
    codecs_->setObjectName("codecs");
    for (platform::VideoCodec codec : values_.codecs) codecs_->addItem(aviCodecTitle(codec));
    layout->addWidget(codecs_);

    auto* qualityRow = new QHBoxLayout;
    qualityRow->addWidget(new QLabel("Quality:", this));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(1, 100);
    quality_ = new QSpinBox(this);
    quality_->setObjectName("quality");
    quality_->setRange(1, 100);
    qualityRow->addWidget(slider_, 1);
    qualityRow->addWidget(quality_);
    layout->addLayout(qualityRow);
    // The two connections mirror each other without looping, because Qt's slider and spin box emit
    // valueChanged only when the value actually changes.
    connect(slider_, &QSlider::valueChanged, quality_, &QSpinBox::setValue);
    connect(quality_, &QSpinBox::valueChanged, slider_, &QSlider::setValue);
    // A stored quality outside the range is pulled in (0 shows as 1, 250 as 100), and the spin box
    // passes the value on to the slider.
    quality_->setValue(std::clamp(values_.quality, 1, 100));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(codecs_, &QListWidget::currentRowChanged, this, [this] { choiceChanged(); });
    connect(codecs_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    // The stored choice is limited to the list: with three codecs a choice of 7 selects row 2, and
    // -1 selects row 0.
    codecs_->setCurrentRow(std::clamp(values_.choice, 0, std::max(0, int(values_.codecs.size()) - 1)));
    // Called directly so the enabled state is right even when selecting the row emits no change
    // signal.
    choiceChanged();
}

void AviCompressionWindow::choiceChanged() {
    const int row = codecs_->currentRow();
    // The bounds check covers currentRow's -1 when nothing is selected, which leaves the quality
    // controls disabled.
    const bool lossy = row >= 0 && row < int(values_.codecs.size()) &&
                       platform::videoCodecHasQuality(values_.codecs[size_t(row)]);
    slider_->setEnabled(lossy);
    quality_->setEnabled(lossy);
}

void AviCompressionWindow::accept() {
    // Without a selected row, OK leaves the window open and the dialog values untouched.
    if (codecs_->currentRow() < 0) return;
    values_.choice = codecs_->currentRow();
    values_.quality = quality_->value();
    QDialog::accept();
}

void registerAviCompressionWindow(QtPrompter& prompter) {
    prompter.registerDialog<AviCompressionDialog>([](QWidget* parent, AviCompressionDialog& d) {
        AviCompressionWindow window(d, parent);
        return window.exec() == QDialog::Accepted;
    });
}

}  // namespace pixmara::ui
