/*
 * Implements the non-modal Brush Effects tool window. The constructor loads values_ from the
 * settings store and the PainterState, then builds the type radio buttons, the All brush check
 * with its opacity slider, the direction buttons and the From and To percent edits. It sets every
 * control from values_ before connecting them, so loading fires no change. After that, each user
 * change updates values_ and pushes it into PainterState through changed(), and updateEnabling
 * applies BrushEffectsWindow's enabling rules. The destructor saves values_, and reject switches
 * effects off and hides the window.
 */
#include "view/ui/BrushEffectsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include "view/PainterState.h"

namespace pixmara::ui {

namespace {
// The button's group id is the value passed in, so idClicked delivers the value directly, while
// the object name carries the control id.
QRadioButton* radio(QWidget* parent, QButtonGroup* group, const char* text, int controlId, int value) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString("radio%1").arg(controlId));
    group->addButton(r, value);
    return r;
}
}  // namespace

BrushEffectsDialog::BrushEffectsDialog(PainterState& state, SettingsStore& store, QWidget* parent)
    : QDialog(parent, Qt::Tool), state_(state), store_(store) {
    setWindowTitle("Brush Effects");
    setObjectName("BrushEffectsWindow");
    setModal(false);
    // values_ must be filled before any widget below reads its starting state from it.
    values_.create(store_, state_);

    auto* layout = new QVBoxLayout(this);
    types_ = new QButtonGroup(this);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(radio(this, types_, "None", 1825, 0));
    typeRow->addWidget(radio(this, types_, "Smooth/Blur", 1048, 1));
    typeRow->addWidget(radio(this, types_, "Transparency/Tint", 1049, 2));
    layout->addLayout(typeRow);

    auto* opacityRow = new QHBoxLayout;
    allBrush_ = new QCheckBox("All brush", this);
    allBrush_->setObjectName("check1644");
    opacity_ = new QSlider(Qt::Horizontal, this);
    opacity_->setObjectName("slider1651");
    opacity_->setRange(0, 100);
    opacityText_ = new QLabel(this);
    opacityText_->setObjectName("text1653");
    // The label's minimum width fits its widest text, "100% opaque", plus 4 pixels, so the row
    // keeps its width as the slider moves.
    opacityText_->setMinimumWidth(opacityText_->fontMetrics().horizontalAdvance("100% opaque") + 4);
    opacityRow->addWidget(allBrush_);
    opacityRow->addWidget(opacity_, 1);
    opacityRow->addWidget(opacityText_);
    layout->addLayout(opacityRow);

    directions_ = new QButtonGroup(this);
    auto* directionGrid = new QGridLayout;
    directionGrid->addWidget(radio(this, directions_, "Left to right", 1740, 0), 0, 0);
    directionGrid->addWidget(radio(this, directions_, "Right to left", 1741, 1), 0, 1);
    directionGrid->addWidget(radio(this, directions_, "Top to Bottom", 1739, 2), 1, 0);
    directionGrid->addWidget(radio(this, directions_, "Bottom to top", 1742, 3), 1, 1);
    directionGrid->addWidget(radio(this, directions_, "Centre outwards", 1743, 4), 2, 0);
    layout->addLayout(directionGrid);

    auto* fromRow = new QHBoxLayout;
    auto edit = [this](int id, const std::string& text) {
        auto* e = new QLineEdit(QString::fromStdString(text), this);
        e->setObjectName(QString("edit%1").arg(id));
        e->setMaxLength(3);
        // Only digits, at most three, can be typed. percentText then decides what is kept of them.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
        e->setFixedWidth(e->fontMetrics().horizontalAdvance("00000") + 8);
        return e;
    };
    auto label = [this](const char* text) {
        auto* l = new QLabel(text, this);
        fromToLabels_.append(l);
        return l;
    };
    from_ = edit(1003, values_.from);
    to_ = edit(1004, values_.to);
    fromRow->addWidget(label("From"));
    fromRow->addWidget(from_);
    fromRow->addWidget(label("%  to"));
    fromRow->addWidget(to_);
    fromRow->addWidget(label("% opaque"));
    fromRow->addStretch(1);
    layout->addLayout(fromRow);

    // fxType and direction double as the group ids, 0 to 2 and 0 to 4. These values are set before
    // the connects below, so setChecked and setValue here reach no handler.
    types_->button(values_.fxType)->setChecked(true);
    directions_->button(values_.direction)->setChecked(true);
    allBrush_->setChecked(values_.allBrush);
    opacity_->setValue(values_.opacity);
    opacityText_->setText(QString::fromStdString(values_.opacityText()));
    updateEnabling();

    // idClicked fires only on user clicks. chooseType applies the new type to the painter state
    // itself, so this handler only refreshes the enabling.
    connect(types_, &QButtonGroup::idClicked, this, [this](int type) {
        values_.chooseType(state_, type);
        updateEnabling();
    });
    connect(directions_, &QButtonGroup::idClicked, this, [this](int direction) {
        values_.direction = direction;
        changed();
    });
    // All brush changes which controls are enabled as well as the effect, so it updates both.
    connect(allBrush_, &QCheckBox::toggled, this, [this](bool on) {
        values_.allBrush = on;
        updateEnabling();
        changed();
    });
    connect(opacity_, &QSlider::valueChanged, this, [this](int v) {
        values_.opacity = v;
        opacityText_->setText(QString::fromStdString(values_.opacityText()));
        changed();
    });
    // The text is replaced only when percentText changed it. setText does not emit textEdited, so
    // the rewrite does not call this handler again.
    auto typed = [this](QLineEdit* e, std::string& value) {
        const std::string limited = BrushEffectsWindow::percentText(e->text().toStdString());
        if (limited != e->text().toStdString()) e->setText(QString::fromStdString(limited));
        value = limited;
        changed();
    };
    connect(from_, &QLineEdit::textEdited, this, [this, typed] { typed(from_, values_.from); });
    connect(to_, &QLineEdit::textEdited, this, [this, typed] { typed(to_, values_.to); });
}

// The values reach the settings store only here, when the window is destroyed.
BrushEffectsDialog::~BrushEffectsDialog() { values_.save(store_); }

void BrushEffectsDialog::updateEnabling() {
    const bool transparency = values_.transparencyControlsEnabled();
    allBrush_->setEnabled(transparency);
    opacity_->setEnabled(values_.sliderEnabled());
    opacityText_->setEnabled(values_.sliderEnabled());
    const bool directions = values_.directionsEnabled();
    for (QAbstractButton* b : directions_->buttons()) b->setEnabled(directions);
    from_->setEnabled(directions);
    to_->setEnabled(directions);
    for (QWidget* l : fromToLabels_) l->setEnabled(directions);
}

void BrushEffectsDialog::changed() { values_.changed(state_); }

// Effects are switched back on directly, and the window keeps the values it had when hidden.
void BrushEffectsDialog::showAgain() {
    state_.settings.brushEffectsOn = true;
    show();
    raise();
}

// BrushEffectsWindow::close switches effects off in the painter state before the window hides.
void BrushEffectsDialog::reject() {
    BrushEffectsWindow::close(state_);
    hide();
    QDialog::reject();
}

// When the pointer leaves this window while it is active, focus goes back to the target widget, so
// keys reach it without a click. The QPointer becomes null if that widget is destroyed.
void BrushEffectsDialog::leaveEvent(QEvent* event) {
    if (isActiveWindow() && focusTarget_) {
        focusTarget_->activateWindow();
        focusTarget_->setFocus();
    }
    QDialog::leaveEvent(event);
}

}  // namespace pixmara::ui
