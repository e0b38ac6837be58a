/*
 * Shows a ResizeCropDialog as a modal Qt window. The window holds no state of its own: each user
 * edit or click goes to the dialog's values or rules, and show() then copies the values and
 * enabled states back onto every control. The handlers listen to textEdited and clicked, which Qt
 * emits only for user actions, so show() setting texts and checks never calls them again. The
 * window works on a copy, which replaces the caller's dialog only on OK.
 */
#include "process/ui/ResizeCropWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Size and percentage edits take digits only; offset edits may start with '-' for padding offsets.
// Length caps come from the dialog's constants.
QLineEdit* numberEdit(QWidget* parent, const char* name, int length, bool negative) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    const QString pattern = negative ? QString("-?[0-9]*") : QString("[0-9]*");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setMaximumWidth(70);
    return edit;
}

class ResizeCropWindow : public QDialog {
public:
    // d_ refers to the working copy made in runResizeCropWindow, which outlives the window.
    ResizeCropWindow(ResizeCropDialog& values, QWidget* parent) : QDialog(parent), d_(values) {
        setObjectName("ResizeCropWindow");
        setWindowTitle(ResizeCropDialog::kName);
        auto* layout = new QVBoxLayout(this);

        // The old size text is set once; nothing changes it while the window is open.
        auto* oldSize = new QLabel(qs(d_.oldSizeText()), this);
        oldSize->setObjectName("oldSize1618");
        auto* sizeRow = new QHBoxLayout;
        sizeRow->addWidget(new QLabel("Current size:", this));
        sizeRow->addWidget(oldSize);
        sizeRow->addStretch();
        layout->addLayout(sizeRow);

        auto* sizeBox = new QGroupBox("Resize", this);
        auto* grid = new QGridLayout(sizeBox);
        pixels_ = new QRadioButton("New Size:", sizeBox);
        pixels_->setObjectName("newSize1832");
        width_ = numberEdit(sizeBox, "width1615", ResizeCropDialog::kSizeLength, false);
        height_ = numberEdit(sizeBox, "height1616", ResizeCropDialog::kSizeLength, false);
        aspect_ = new QCheckBox("Maintain aspect ratio", sizeBox);
        aspect_->setObjectName("aspect1634");
        percent_ = new QRadioButton("Size Percentage:", sizeBox);
        percent_->setObjectName("sizePercentage1833");
        percentage_ = numberEdit(sizeBox, "percentage1834", ResizeCropDialog::kPercentageLength, false);
        grid->addWidget(pixels_, 0, 0);
        grid->addWidget(width_, 0, 1);
        grid->addWidget(new QLabel("x", sizeBox), 0, 2);
        grid->addWidget(height_, 0, 3);
        grid->addWidget(aspect_, 1, 1, 1, 3);
        grid->addWidget(percent_, 2, 0);
        grid->addWidget(percentage_, 2, 1);
        grid->addWidget(new QLabel("%", sizeBox), 2, 2);
        layout->addWidget(sizeBox);

        resize_ = new QCheckBox("Resize image", this);
        resize_->setObjectName("resizeImage1774");
        layout->addWidget(resize_);
        filterBox_ = new QGroupBox(this);
        auto* filters = new QVBoxLayout(filterBox_);
        const char* filterNames[] = {"noFilter1862", "standardFilter1863", "alternativeFilter1864"};
        const QString filterTexts[] = {ResizeCropDialog::kNoFilterText, qs(d_.standardText()),
                                       qs(d_.alternativeText())};
        for (int i = 0; i < 3; ++i) {
            filter_[i] = new QRadioButton(filterTexts[i], filterBox_);
            filter_[i]->setObjectName(filterNames[i]);
            filters->addWidget(filter_[i]);
        }
        // Palette frames hide the filter choice, but the radios still exist and show() still
        // checks the one matching d_.filter.
        filterBox_->setVisible(d_.wording != ResizeCropDialog::FilterWording::Hidden);
        layout->addWidget(filterBox_);

        auto* cropBox = new QGroupBox("Crop", this);
        auto* cropLayout = new QHBoxLayout(cropBox);
        offsetX_ = numberEdit(cropBox, "offsetX1617", ResizeCropDialog::kOffsetLength, true);
        offsetY_ = numberEdit(cropBox, "offsetY1619", ResizeCropDialog::kOffsetLength, true);
        cropLayout->addWidget(new QLabel("Crop offset: (", cropBox));
        cropLayout->addWidget(offsetX_);
        cropLayout->addWidget(new QLabel(",", cropBox));
        cropLayout->addWidget(offsetY_);
        cropLayout->addWidget(new QLabel(")", cropBox));
        auto* anchors = new QGridLayout;
        for (int i = 0; i < 9; ++i) {
            anchor_[i] = new QToolButton(cropBox);
            // Button i sits at row i / 3, column i % 3. This is the same row-by-row order as
            // CropAnchor, so CropAnchor(i) names the button's position.
            anchor_[i]->setObjectName(QString("anchor%1").arg(1625 + i));
            anchor_[i]->setToolTip(ResizeCropDialog::kAnchorTips[i]);
            anchor_[i]->setFixedSize(22, 22);
            anchors->addWidget(anchor_[i], i / 3, i % 3);
            connect(anchor_[i], &QToolButton::clicked, this, [this, i] {
                // The offsets are computed from the size or percentage now in the edits, and
                // show() puts them into the offset edits.
                d_.anchorClicked(CropAnchor(i));
                show();
            });
        }
        cropLayout->addLayout(anchors);
        layout->addWidget(cropBox);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        // The first show() fills every control before any handler is connected.
        show();
        connect(width_, &QLineEdit::textEdited, this, [this](const QString& t) {
            // Typing a width may rewrite the height and enables the aspect box, so every control
            // is refreshed.
            d_.widthTyped(t.toStdString());
            show();
        });
        connect(height_, &QLineEdit::textEdited, this, [this](const QString& t) {
            d_.heightTyped(t.toStdString());
            show();
        });
        // These edits have no rule of their own; their text is only stored, to be read by
        // anchorClicked or settings().
        connect(percentage_, &QLineEdit::textEdited, this, [this](const QString& t) { d_.percentage = t.toStdString(); });
        connect(offsetX_, &QLineEdit::textEdited, this, [this](const QString& t) { d_.offsetX = t.toStdString(); });
        connect(offsetY_, &QLineEdit::textEdited, this, [this](const QString& t) { d_.offsetY = t.toStdString(); });
        // clicked carries the new check state. Switching on may make the other side follow the
        // side typed last.
        connect(aspect_, &QCheckBox::clicked, this, [this](bool on) {
            d_.aspectToggled(on);
            show();
        });
        connect(resize_, &QCheckBox::clicked, this, [this](bool on) {
            // Switching between resize and crop swaps which of the filter and crop controls are
            // enabled.
            d_.resizeImage = on;
            show();
        });
        connect(pixels_, &QRadioButton::clicked, this, [this] {
            d_.type = ResizeSettings::Pixels;
            show();
        });
        connect(percent_, &QRadioButton::clicked, this, [this] {
            d_.type = ResizeSettings::Percentage;
            show();
        });
        for (int i = 0; i < 3; ++i)
            connect(filter_[i], &QRadioButton::clicked, this, [this, i] { d_.filter = ResampleFilter(i); });
    }

private:
    // Puts the values and the enabled states of the rules on the controls.
    void show() {
        auto setText = [](QLineEdit* edit, const std::string& text) {
            // Text is set only when it differs, because setText moves the cursor to the end and
            // clears undo, which would disturb the edit being typed in.
            if (edit->text() != qs(text)) edit->setText(qs(text));
        };
        setText(width_, d_.width);
        setText(height_, d_.height);
        setText(percentage_, d_.percentage);
        setText(offsetX_, d_.offsetX);
        setText(offsetY_, d_.offsetY);
        pixels_->setChecked(d_.type == ResizeSettings::Pixels);
        percent_->setChecked(d_.type == ResizeSettings::Percentage);
        width_->setEnabled(d_.sizeEditsEnabled());
        height_->setEnabled(d_.sizeEditsEnabled());
        aspect_->setChecked(d_.aspectRatio);
        // The aspect box stays disabled in percentage mode and until a size has been typed.
        aspect_->setEnabled(d_.aspectBoxEnabled());
        percentage_->setEnabled(d_.percentageEnabled());
        resize_->setChecked(d_.resizeImage);
        for (int i = 0; i < 3; ++i) {
            filter_[i]->setChecked(int(d_.filter) == i);
            filter_[i]->setEnabled(d_.filtersEnabled());
        }
        offsetX_->setEnabled(d_.cropControlsEnabled());
        offsetY_->setEnabled(d_.cropControlsEnabled());
        for (auto* button : anchor_) button->setEnabled(d_.cropControlsEnabled());
    }

    ResizeCropDialog& d_;
    QRadioButton* pixels_;
    QRadioButton* percent_;
    QLineEdit* width_;
    QLineEdit* height_;
    QLineEdit* percentage_;
    QLineEdit* offsetX_;
    QLineEdit* offsetY_;
    QCheckBox* aspect_;
    QCheckBox* resize_;
    QGroupBox* filterBox_;
    QRadioButton* filter_[3];
    QToolButton* anchor_[9];
};

}  // namespace

bool runResizeCropWindow(ResizeCropDialog& dialog, QWidget* parent) {
    // Editing a copy means Cancel leaves the caller's dialog exactly as it was. OK copies
    // everything back, including aspectEnabled and lastEdited.
    ResizeCropDialog working = dialog;
    ResizeCropWindow window(working, parent);
    if (window.exec() != QDialog::Accepted) return false;
    dialog = working;
    return true;
}

void registerResizeCropWindow(QtPrompter& prompter) {
    // The lambda reorders the prompter's (parent, dialog) arguments for runResizeCropWindow.
    prompter.registerDialog<ResizeCropDialog>(
        [](QWidget* parent, ResizeCropDialog& d) { return runResizeCropWindow(d, parent); });
}

}  // namespace pixmara::ui
