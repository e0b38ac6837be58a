/*
 * Builds the three Qt dialogs of the New command, each bound by reference to a plain values
 * struct: the window fills its controls from the struct when constructed, and writes the choices
 * back only when accepted, so Cancel leaves the struct as it was. registerNewDocumentWindows hands
 * the prompter a factory for each struct type that builds the window on the stack, runs it modally
 * and reports whether it was accepted. The file-type window writes its choice straight from its
 * button handlers instead of from an accept override.
 */
#include "image/ui/NewDocumentWindows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

namespace {

// The pictures of the "Select File Type" buttons: a framed picture, and a
// strip of three frames for an animation.
QPixmap fileTypePicture(bool animation) {
    QPixmap pixmap(64, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Draws one framed picture in r: sky fill, a one-pixel black border, a green triangle with its
    // apex a third of the way down and a yellow sun of radius 3 in the upper right quarter.
    auto frame = [&](QRect r, QColor sky) {
        p.fillRect(r, sky);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const QPoint a(r.left() + r.width() / 4, r.bottom() - 2), b(r.center().x(), r.top() + r.height() / 3),
            c(r.right() - 2, r.bottom() - 2);
        p.setBrush(QColor(40, 140, 60));
        p.drawPolygon(QPolygon({a, b, c}));
        p.setBrush(QColor(250, 210, 40));
        p.drawEllipse(QPoint(r.right() - r.width() / 4, r.top() + r.height() / 4), 3, 3);
    };
    if (animation) {
        // Three 20x24 frames side by side at x = 2, 22 and 42, their skies getting redder (red
        // 120, 160, 200) so the strip reads as a sequence.
        for (int i = 0; i < 3; ++i) frame(QRect(2 + i * 20, 12, 20, 24), QColor(120 + i * 40, 180, 240));
    } else {
        frame(QRect(6, 4, 52, 40), QColor(150, 200, 250));
    }
    return pixmap;
}

// Five labelled sizes, but six ids: the sixth radio has no text and stands for the custom width
// and height fields. The ids only become part of the radios' object names.
constexpr const char* kSizeTexts[] = {"320 X 200", "320 X 240", "320 X 256", "640 X 400", "640 X 480"};
constexpr int kSizeIds[] = {1048, 1049, 1050, 1051, 1057, 1052};

}  // namespace

NewImageWindow::NewImageWindow(NewImageDialog& values, QWidget* parent) : QDialog(parent), values_(values) {
    setWindowTitle(QString::fromStdString(values.caption));
    setObjectName("NewImageWindow");
    auto* layout = new QVBoxLayout(this);

    auto* sizeBox = new QGroupBox(tr("Size"), this);
    auto* sizeLayout = new QGridLayout(sizeBox);
    sizes_ = new QButtonGroup(this);
    // The button group id of each radio is its index 0..5, which is what sizeChoice is compared
    // against and stored as.
    for (int i = 0; i < 6; ++i) {
        auto* radio = new QRadioButton(i < 5 ? QString(kSizeTexts[i]) : QString(), sizeBox);
        radio->setObjectName(QString("size%1").arg(kSizeIds[i]));
        sizes_->addButton(radio, i);
        sizeLayout->addWidget(radio, i, 0);
    }
    width_ = new QLineEdit(QString::fromStdString(values.width), sizeBox);
    height_ = new QLineEdit(QString::fromStdString(values.height), sizeBox);
    width_->setObjectName("width1003");
    height_->setObjectName("height1004");
    auto* custom = new QHBoxLayout;
    custom->addWidget(width_);
    custom->addWidget(new QLabel("X", sizeBox));
    custom->addWidget(height_);
    // Row 5, column 1 puts the width and height fields beside the text-less sixth radio.
    sizeLayout->addLayout(custom, 5, 1);
    layout->addWidget(sizeBox);

    auto* colourBox = new QGroupBox(tr("Colours"), this);
    auto* colourLayout = new QVBoxLayout(colourBox);
    colours_ = new QButtonGroup(this);
    const char* colourTexts[] = {"256 Colour (8-bit)", "16 Colour (4-bit)", "2 Colour (1-bit)", "True Colour (24-bit)"};
    const int colourIds[] = {1602, 1654, 1655, 1603};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(colourTexts[i], colourBox);
        radio->setObjectName(QString("colour%1").arg(colourIds[i]));
        colours_->addButton(radio, i);
        colourLayout->addWidget(radio);
    }
    layout->addWidget(colourBox);

    // The "Layers" box exists but stays hidden, as in the original layout.
    auto* layers = new QCheckBox("Layers", this);
    layers->setObjectName("layers1644");
    layers->setVisible(false);
    layout->addWidget(layers);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Out-of-range stored choices fall back to a default, e.g. sizeChoice 7 checks button 3 ("640
    // X 400") and colours -1 checks button 0 (256 colour); without this button() would return
    // null.
    const int size = values.sizeChoice >= 0 && values.sizeChoice <= 5 ? values.sizeChoice : 3;
    sizes_->button(size)->setChecked(true);
    const int colours = values.colours >= 0 && values.colours <= 3 ? values.colours : 0;
    colours_->button(colours)->setChecked(true);
    // updateSizeFields is also called once directly, because setChecked above ran before this
    // connection existed.
    connect(sizes_, &QButtonGroup::idClicked, this, [this](int) { updateSizeFields(); });
    updateSizeFields();
}

void NewImageWindow::updateSizeFields() {
    // The fields can only be edited while the custom-size radio is checked; their text is still
    // written back on accept either way.
    const bool custom = sizes_->checkedId() == NewImageDialog::kCustomSize;
    width_->setEnabled(custom);
    height_->setEnabled(custom);
}

void NewImageWindow::accept() {
    // Width and height are stored as raw text, unvalidated, so the caller must parse them.
    values_.sizeChoice = sizes_->checkedId();
    values_.colours = colours_->checkedId();
    values_.width = width_->text().toStdString();
    values_.height = height_->text().toStdString();
    QDialog::accept();
}

NewAnimationWindow::NewAnimationWindow(NewAnimationDialog& values, QWidget* parent)
    : QDialog(parent), values_(values) {
    setWindowTitle("New Animation Sequence");
    setObjectName("NewAnimationWindow");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Please select the number of frames in the new animation:", this));
    auto* row = new QHBoxLayout;
    // An empty stored count shows 5.
    frames_ = new QLineEdit(QString::fromStdString(values.frames.empty() ? "5" : values.frames), this);
    frames_->setObjectName("frames1003");
    frames_->setMaxLength(256);
    auto* updown = new QSpinBox(this);  // the up-down control beside the field
    updown->setObjectName("updown1001");
    updown->setRange(1, 9999);
    // A non-numeric field gives toInt 0, which the clamp raises to 1.
    updown->setValue(std::clamp(frames_->text().toInt(), 1, 9999));
    updown->setFixedWidth(20);
    updown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // With its text transparent and a width of 20 only the spin box's arrows show, so it acts as
    // the up-down control of the line edit.
    updown->setStyleSheet("QSpinBox { color: transparent; }");
    // Each arrow step overwrites the field with the spin box value; typing in the field does not
    // move the spin box.
    connect(updown, &QSpinBox::valueChanged, this, [this](int v) { frames_->setText(QString::number(v)); });
    row->addWidget(frames_);
    row->addWidget(updown);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void NewAnimationWindow::accept() {
    values_.frames = frames_->text().toStdString();
    QDialog::accept();
}

SelectFileTypeWindow::SelectFileTypeWindow(SelectFileTypeDialog& values, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Select File Type");
    setObjectName("SelectFileTypeWindow");
    // The button that Return chooses is drawn as the one with the focus.
    setStyleSheet("QToolButton { border: 1px solid palette(mid); border-radius: 4px; padding: 4px; }"
                  "QToolButton:focus { border: 2px solid palette(highlight); }"
                  "QToolButton:hover { background: palette(midlight); }");
    auto* layout = new QHBoxLayout(this);
    const struct {
        const char* text;
        const char* name;
        int choice;
    } buttons[] = {{"Image", "image1053", 0}, {"Animation", "animation1058", 1}};
    for (const auto& b : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(b.name);
        button->setText(b.text);
        button->setIcon(QIcon(fileTypePicture(b.choice == 1)));
        button->setIconSize(QSize(64, 48));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumSize(110, 90);
        const int choice = b.choice;
        // values is captured by reference, so the struct must outlive the window; the modal exec
        // in registerNewDocumentWindows keeps it alive for the whole run.
        connect(button, &QToolButton::clicked, this, [this, &values, choice] {
            values.choice = choice;
            accept();
        });
        layout->addWidget(button);
        // "Image" is the default: it has the keyboard focus, and Return
        // (which a dialog's tool buttons do not take) chooses it.
        if (choice == 0) {
            button->setFocus();
            auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
            auto* keypadEnter = new QShortcut(QKeySequence(Qt::Key_Enter), this);
            for (QShortcut* key : {enter, keypadEnter})
                connect(key, &QShortcut::activated, this, [button] {
                    // Return clicks whichever tool button has the focus (Tab can move it to
                    // "Animation"), and falls back to the "Image" button when the focus is on
                    // anything else.
                    if (QWidget* focused = button->window()->focusWidget(); auto* b = qobject_cast<QToolButton*>(focused))
                        b->click();
                    else
                        button->click();
                });
        }
    }
}

// Each factory returns true only for QDialog::Accepted, whether OK was pressed or a file-type
// button called accept.
void registerNewDocumentWindows(QtPrompter& prompter) {
    prompter.registerDialog<NewImageDialog>([](QWidget* parent, NewImageDialog& d) {
        NewImageWindow window(d, parent);
        return window.exec() == QDialog::Accepted;
    });
    prompter.registerDialog<NewAnimationDialog>([](QWidget* parent, NewAnimationDialog& d) {
        NewAnimationWindow window(d, parent);
        return window.exec() == QDialog::Accepted;
    });
    prompter.registerDialog<SelectFileTypeDialog>([](QWidget* parent, SelectFileTypeDialog& d) {
        SelectFileTypeWindow window(d, parent);
        return window.exec() == QDialog::Accepted;
    });
}

}  // namespace pixmara::ui
