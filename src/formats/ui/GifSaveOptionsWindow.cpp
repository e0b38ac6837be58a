/*
 * A modal dialog that edits a GifSaveOptionsDialog held by reference. The constructor seeds the
 * loop, disposal and compression widgets from it, and accept writes all four values back. Closing
 * any other way leaves the values as they were. The prompter registration reports true only when
 * the dialog was accepted.
 */
#include "formats/ui/GifSaveOptionsWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

GifSaveOptionsWindow::GifSaveOptionsWindow(GifSaveOptionsDialog& values, QWidget* parent)
    : QDialog(parent), values_(values) {
    setWindowTitle("GIF Save Options");
    setObjectName("GifSaveOptionsWindow");
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(new QLabel("Select number of animation loops the GIF should play through.", this));
    auto* loopRow = new QHBoxLayout;
    forever_ = new QCheckBox("Loop for infinity", this);
    forever_->setObjectName("check1776");
    forever_->setChecked(values.loopForever);
    loops_ = new QLineEdit(QString::fromStdString(values.loopCount), this);
    loops_->setObjectName("edit1190");
    // Typed text is limited to whole numbers in 0 to 65535, but it is passed back as the string
    // that was typed.
    loops_->setValidator(new QIntValidator(0, 65535, loops_));
    loops_->setMaximumWidth(80);
    loops_->setEnabled(!values.loopForever);
    // The count field stays disabled while infinite looping is ticked, and it follows each toggle.
    connect(forever_, &QCheckBox::toggled, loops_, [this](bool on) { loops_->setEnabled(!on); });
    loopRow->addWidget(forever_);
    loopRow->addWidget(loops_);
    loopRow->addStretch();
    layout->addLayout(loopRow);

    layout->addWidget(new QLabel("Select a 'disposal method' (the way the frames are pasted).", this));
    disposal_ = new QButtonGroup(this);
    // The numbers here only name the buttons. Their ids in the group are their positions 0 to 3 in
    // this order, and disposalChoice uses those positions.
    const struct {
        int id;
        const char* text;
    } choices[] = {
        {1048, "Each frame is pasted as is."},
        {1050, "Each frame restores the area underneath to the background colour, before being pasted."},
        {1051, "Each frame restores the area underneath to whatever was previously there."},
        {1049, "Each frame is pasted with it's previous frames layered underneath."},
    };
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(choices[i].text, this);
        radio->setObjectName(QString("radio%1").arg(choices[i].id));
        disposal_->addButton(radio, i);
        layout->addWidget(radio);
    }
    // A stored choice outside 0 to 3 falls back to the first button.
    const int choice = values.disposalChoice >= 0 && values.disposalChoice <= 3 ? values.disposalChoice : 0;
    disposal_->button(choice)->setChecked(true);

    optimal_ = new QCheckBox("Use optimal compression (*see note).", this);
    optimal_->setObjectName("check1849");
    optimal_->setChecked(values.optimalCompression);
    layout->addWidget(optimal_);
    auto* note = new QLabel(
        "* Note: Select Pixmara's optimal GIF compression for GIFs used in websites or projects where file size is "
        "important. This will give a smaller file size without altering the appearance of the GIF when it is played. "
        "However it will alter the way the GIF looks when being edited. Therefore it is recommended that the GIF is "
        "saved with another option or using the PMX format, as a backup before saving using optimal compression.",
        this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("button1");
    ok->setDefault(true);
    // Clicking OK goes through the overridden accept, which copies the widgets into the values.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setMinimumWidth(520);
}

void GifSaveOptionsWindow::accept() {
    values_.loopForever = forever_->isChecked();
    values_.loopCount = loops_->text().toStdString();
    // One button is checked from construction on, and an exclusive group cannot be left with none,
    // so the id is always 0 to 3.
    values_.disposalChoice = disposal_->checkedId();
    values_.optimalCompression = optimal_->isChecked();
    QDialog::accept();
}

void registerGifSaveOptionsWindow(QtPrompter& prompter) {
    // A new dialog is built for each request and lives only for its own exec call.
    prompter.registerDialog<GifSaveOptionsDialog>([](QWidget* parent, GifSaveOptionsDialog& d) {
        GifSaveOptionsWindow window(d, parent);
        return window.exec() == QDialog::Accepted;
    });
}

}  // namespace pixmara::ui
