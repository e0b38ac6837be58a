/*
 * Shows ResizeBrushDialog's values in a Qt dialog and feeds the user's edits back into them.
 * Typing a width or height, or toggling the aspect box, calls the dialog's rule, then showValues
 * rewrites every control from the values so a followed side appears at once. The radio buttons
 * change only the type and which controls are enabled. runResizeBrushWindow works on a copy, so
 * Cancel leaves the caller's values as they were. registerResizeBrushWindow installs that function
 * with the prompter for ResizeBrushDialog.
 */
#include "brush/ui/ResizeBrushWindow.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The validator accepts only digits, including an empty field, and the length caps the number of
// characters. The validator is parented to the edit, so it is deleted along with it.
QLineEdit* numberEdit(QWidget* parent, const char* name, int length) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    edit->setMaximumWidth(70);
    return edit;
}

// d_ is a reference, so the values must outlive the window. runResizeBrushWindow declares its copy
// before the window to keep that order.
class ResizeBrushWindow : public QDialog {
public:
    ResizeBrushWindow(ResizeBrushDialog& values, QWidget* parent) : QDialog(parent), d_(values) {
        setObjectName("ResizeBrushWindow");
        setWindowTitle(ResizeBrushDialog::kName);
        auto* layout = new QVBoxLayout(this);
        auto* grid = new QGridLayout;
        layout->addLayout(grid);
        grid->addWidget(new QLabel("Old Size:", this), 0, 0);
        auto* oldSize = new QLabel(qs(d_.oldSizeText()), this);
        oldSize->setObjectName("oldSize1638");
        grid->addWidget(oldSize, 0, 1, 1, 3);

        size_ = new QRadioButton("New Size:", this);
        size_->setObjectName("newSize1832");
        width_ = numberEdit(this, "width1636", ResizeBrushDialog::kSizeLength);
        height_ = numberEdit(this, "height1635", ResizeBrushDialog::kSizeLength);
        grid->addWidget(size_, 1, 0);
        grid->addWidget(width_, 1, 1);
        grid->addWidget(new QLabel("x", this), 1, 2);
        grid->addWidget(height_, 1, 3);
        aspect_ = new QCheckBox("Maintain aspect ratio", this);
        aspect_->setObjectName("aspect1637");
        grid->addWidget(aspect_, 2, 1, 1, 3);
        percent_ = new QRadioButton("Size Percentage:", this);
        percent_->setObjectName("percentage1833");
        percentage_ = numberEdit(this, "percentage1834", ResizeBrushDialog::kPercentageLength);
        grid->addWidget(percent_, 3, 0);
        grid->addWidget(percentage_, 3, 1);
        grid->addWidget(new QLabel("%", this), 3, 2);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        // Fills the controls before any handler is connected, so loading the values cannot trigger
        // the rules.
        showValues();
        // Only the size radio is connected. Because the two radios are exclusive, checking the
        // percentage radio unchecks this one, which sends false here and sets the type to
        // Percentage.
        connect(size_, &QRadioButton::toggled, this, [this](bool on) {
            d_.type = on ? ResizeBrushDialog::Size : ResizeBrushDialog::Percentage;
            showEnabled();
        });
        // textEdited fires only when the user types and not on setText, so the follow-up
        // showValues does not call the rule again.
        connect(width_, &QLineEdit::textEdited, this, [this](const QString& t) {
            d_.widthTyped(t.toStdString());
            showValues();
        });
        connect(height_, &QLineEdit::textEdited, this, [this](const QString& t) {
            d_.heightTyped(t.toStdString());
            showValues();
        });
        connect(aspect_, &QCheckBox::toggled, this, [this](bool on) {
            d_.aspectToggled(on);
            showValues();
        });
        // The percentage is stored as typed, with no rule and no redraw.
        connect(percentage_, &QLineEdit::textEdited, this,
                [this](const QString& t) { d_.percentage = t.toStdString(); });
    }

private:
    void showValues() {
        // The blockers stop the setChecked calls below from re-entering the toggled handlers,
        // which would otherwise rewrite the type or rerun aspectToggled.
        const QSignalBlocker a(size_), b(percent_), c(aspect_);
        size_->setChecked(d_.type == ResizeBrushDialog::Size);
        percent_->setChecked(d_.type == ResizeBrushDialog::Percentage);
        // A field is rewritten only when its text differs, so the field being typed in is not
        // reset and keeps its cursor.
        if (width_->text() != qs(d_.width)) width_->setText(qs(d_.width));
        if (height_->text() != qs(d_.height)) height_->setText(qs(d_.height));
        if (percentage_->text() != qs(d_.percentage)) percentage_->setText(qs(d_.percentage));
        aspect_->setChecked(d_.aspectRatio);
        showEnabled();
    }
    // The width, height and aspect box follow the size radio; the percentage field follows the
    // percentage radio.
    void showEnabled() {
        width_->setEnabled(d_.sizeEditsEnabled());
        height_->setEnabled(d_.sizeEditsEnabled());
        aspect_->setEnabled(d_.sizeEditsEnabled());
        percentage_->setEnabled(d_.percentageEnabled());
    }

    ResizeBrushDialog& d_;
    QRadioButton* size_;
    QRadioButton* percent_;
    QLineEdit* width_;
    QLineEdit* height_;
    QLineEdit* percentage_;
    QCheckBox* aspect_;
};

}  // namespace

// Returns true only on OK, after copying the edited values into dialog. Cancel or closing the
// window returns false and leaves dialog unchanged.
bool runResizeBrushWindow(ResizeBrushDialog& dialog, QWidget* parent) {
    ResizeBrushDialog working = dialog;
    ResizeBrushWindow window(working, parent);
    if (window.exec() != QDialog::Accepted) return false;
    dialog = working;
    return true;
}

void registerResizeBrushWindow(QtPrompter& prompter) {
    prompter.registerDialog<ResizeBrushDialog>(
        [](QWidget* parent, ResizeBrushDialog& d) { return runResizeBrushWindow(d, parent); });
}

}  // namespace pixmara::ui
