/*
 * Builds and runs the Save As format dialog over a SaveAsFormatDialog record. It shows one radio
 * button per save format beside pictures of what that format can hold, a legend with a picture row
 * of what the document contains, the save-all and JPEG quality options, and a text panel. Each
 * change of the chosen format or of the save-all box runs applyRules, which asks the rule
 * functions whether saving is possible, fills the panel with their text and enables Next to match.
 * The record is written back only in accept, after the same check passes again.
 */
#include "formats/ui/SaveAsFormatWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "formats/ui/CapabilityPictures.h"
#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

namespace {

// Legend texts, one per capability and in capability order; a tooltip drops the first two
// characters, so "= Animation" becomes "Animation".
const char* const kLegend[kCapabilityCount] = {"= Animation", "= Alpha Channel", "= Layers", "= True Colour",
                                               "= Palette (256 Colours or less)"};

// A row of the five pictures, each crossed out where `present` says no.
QWidget* pictureRow(const Capabilities& present, const QString& name, QWidget* parent) {
    // The row is parented at once, so Qt deletes it with the dialog and the caller needs no
    // cleanup.
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (int c = 0; c < kCapabilityCount; ++c) {
        auto* picture = new QLabel(row);
        // Each picture is named after its row plus its capability number, e.g. "holds3_0" for the
        // first picture of a row named "holds3".
        picture->setObjectName(QString("%1_%2").arg(name).arg(c));
        picture->setPixmap(capabilityPicture(Capability(c), present[size_t(c)]));
        // The crossed-out state is also kept as a property, so it can be read back without
        // comparing pixmaps.
        picture->setProperty("present", present[size_t(c)]);
        picture->setToolTip(QString(kLegend[c]).mid(2));
        layout->addWidget(picture);
    }
    // The stretch packs the pictures to the left instead of spreading them over the row.
    layout->addStretch();
    return row;
}

}  // namespace

SaveAsFormatWindow::SaveAsFormatWindow(SaveAsFormatDialog& values, QWidget* parent)
    : QDialog(parent), values_(values) {
    setObjectName("SaveAsFormatWindow");
    // The title comes from the document facts, not from a fixed string.
    setWindowTitle(QString::fromStdString(saveAsCaption(values.facts)));

    auto* columns = new QHBoxLayout;
    columns->addWidget(makeFormatGroup());
    auto* right = new QVBoxLayout;
    right->addWidget(makeInformationGroup());
    right->addWidget(makeOptionsGroup());
    right->addWidget(makeFileFormatInformationGroup(), 1);
    columns->addLayout(right, 1);

    next_ = new QPushButton(tr("Next >>"), this);
    next_->setObjectName("next");
    next_->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cancel");
    connect(next_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(next_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // The initial format is checked before the toggle handler below is connected, so this does not
    // run applyRules; the explicit call at the end does that once.
    formats_->button(initialSaveFormat(values.facts, values.format))->setChecked(true);
    // Toggling also covers choosing with the arrow keys.
    connect(formats_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // idToggled fires for the button losing its check as well as the one gaining it; reacting
        // only to the checked one runs the rules once per change.
        if (checked) applyRules();
    });
    // The save-all choice changes what checkSaveAs reports, so the rules run again on every
    // toggle.
    connect(saveAll_, &QCheckBox::toggled, this, [this](bool) { applyRules(); });
    applyRules();
}

QWidget* SaveAsFormatWindow::makeFormatGroup() {
    auto* group = new QGroupBox("Choose File Format ", this);
    auto* grid = new QGridLayout(group);
    formats_ = new QButtonGroup(this);
    for (int format = 0; format < kSaveFormatCount; ++format) {
        const FileFormat& info = saveFormatInfo(format);
        auto* radio = new QRadioButton(info.name, group);
        radio->setObjectName(QString("format%1").arg(info.saveAsControlId));
        // The button id is the format index, so checkedId() gives the format directly.
        formats_->addButton(radio, format);
        QWidget* pictures = pictureRow(info.holds, QString("holds%1").arg(info.saveAsControlId), group);
        grid->addWidget(radio, format, 0);
        grid->addWidget(pictures, format, 1);
        // A format that is not offered keeps its button and pictures but hides both. AVI also
        // needs aviAvailable.
        const bool offered =
            formatOffered(values_.facts, format) && (format != kFormatAvi || values_.aviAvailable);
        radio->setVisible(offered);
        pictures->setVisible(offered);
    }
    // An empty stretching row under the last format keeps the visible rows packed at the top.
    grid->setRowStretch(kSaveFormatCount, 1);
    return group;
}

QWidget* SaveAsFormatWindow::makeInformationGroup() {
    auto* group = new QGroupBox("Information", this);
    auto* layout = new QVBoxLayout(group);
    auto* legend = new QGridLayout;
    for (int c = 0; c < kCapabilityCount; ++c) {
        auto* picture = new QLabel(group);
        picture->setPixmap(capabilityPicture(Capability(c), true));
        legend->addWidget(picture, c, 0);
        legend->addWidget(new QLabel(kLegend[c], group), c, 1);
    }
    legend->setColumnStretch(1, 1);
    layout->addLayout(legend);
    auto* contents = new QHBoxLayout;
    auto* line = new QLabel(QString::fromStdString(contentsLine(values_.facts)), group);
    line->setObjectName("contentsLine");
    contents->addWidget(line);
    // The row shows what the document itself contains, using the same pictures as the format rows
    // so the two can be compared.
    contents->addWidget(pictureRow(documentContents(values_.facts), "contains", group), 1);
    layout->addLayout(contents);
    return group;
}

QWidget* SaveAsFormatWindow::makeOptionsGroup() {
    auto* group = new QGroupBox("Options", this);
    auto* layout = new QVBoxLayout(group);
    saveAll_ = new QCheckBox("Save all anim frames seperately", group);
    saveAll_->setObjectName("saveAll1819");
    // The box starts from the record's saved choice. applyRules may disable it without changing
    // its checked state.
    saveAll_->setChecked(values_.saveAll);
    layout->addWidget(saveAll_);

    jpegOptions_ = new QWidget(group);
    jpegOptions_->setObjectName("jpegOptions");
    auto* jpeg = new QHBoxLayout(jpegOptions_);
    jpeg->setContentsMargins(0, 0, 0, 0);
    customJpeg_ = new QCheckBox("Custom JPG Compression", jpegOptions_);
    customJpeg_->setObjectName("customJpeg1836");
    customJpeg_->setChecked(values_.customJpeg);
    auto* qualityLabel = new QLabel("Image quality:", jpegOptions_);
    quality_ = new QLineEdit(QString::fromStdString(values_.quality), jpegOptions_);
    quality_->setObjectName("quality1839");
    // The validator accepts only whole numbers from 0 to 100. Together with the three-character
    // limit this keeps "100" as the longest text.
    quality_->setValidator(new QIntValidator(0, 100, quality_));
    quality_->setMaxLength(3);
    // The box is sized to four digits plus a margin, wide enough for "100" whatever the font.
    quality_->setFixedWidth(quality_->fontMetrics().horizontalAdvance("0000") + 12);
    qualityLabel->setBuddy(quality_);
    jpeg->addWidget(customJpeg_);
    jpeg->addSpacing(12);
    jpeg->addWidget(qualityLabel);
    jpeg->addWidget(quality_);
    jpeg->addWidget(new QLabel("%", jpegOptions_));
    jpeg->addStretch();
    layout->addWidget(jpegOptions_);
    return group;
}

QWidget* SaveAsFormatWindow::makeFileFormatInformationGroup() {
    auto* group = new QGroupBox("File Format Information", this);
    auto* layout = new QVBoxLayout(group);
    info_ = new QLabel(group);
    info_->setObjectName("info1805");
    info_->setWordWrap(true);
    info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The minimum size keeps the panel from collapsing when the rule text is short or empty.
    info_->setMinimumSize(320, 96);
    layout->addWidget(info_, 1);
    return group;
}

// checkedId() returns -1 while no button is checked; accept refuses that case.
int SaveAsFormatWindow::chosenFormat() const { return formats_->checkedId(); }

// A checked but disabled box counts as off. Its check is kept for when a later format enables it
// again.
bool SaveAsFormatWindow::effectiveSaveAll() const { return saveAll_->isChecked() && saveAll_->isEnabled(); }

void SaveAsFormatWindow::applyRules() {
    const int format = chosenFormat();
    // Saving frames separately needs both the frame-by-frame ability from the record and the
    // rules' consent for this format.
    saveAll_->setEnabled(values_.frameByFrameAvailable && saveAllEnabled(values_.facts, format));
    jpegOptions_->setVisible(customJpegShown(format));
    // The check uses the effective save-all value, so a disabled box never makes a format look
    // possible or impossible.
    const SaveAsCheck check = checkSaveAs(values_.facts, format, effectiveSaveAll());
    info_->setText(QString::fromStdString(check.text));
    // Next is disabled whenever the rules say the chosen format cannot be used.
    next_->setEnabled(check.possible);
}

void SaveAsFormatWindow::accept() {
    const int format = chosenFormat();
    // The check runs again here because accept can be reached without a fresh applyRules. On
    // failure the dialog stays open and the record is left untouched.
    if (format < 0 || !checkSaveAs(values_.facts, format, effectiveSaveAll()).possible) return;
    values_.format = format;
    values_.saveAll = effectiveSaveAll();
    values_.customJpeg = customJpeg_->isChecked();
    // The quality is stored as typed text; the validator has only bounded what could be typed.
    values_.quality = quality_->text().toStdString();
    QDialog::accept();
}

void registerSaveAsFormatWindow(QtPrompter& prompter) {
    // The window lives only for this call. The record is filled by accept, and the return value
    // tells the prompter whether Next was chosen.
    prompter.registerDialog<SaveAsFormatDialog>([](QWidget* parent, SaveAsFormatDialog& values) {
        SaveAsFormatWindow window(values, parent);
        return window.exec() == QDialog::Accepted;
    });
}

}  // namespace pixmara::ui
