/*
 * Builds the "Image Layers" tool window at a fixed size, in layout units, and passes each user
 * action to the LayerEditorModel. refresh takes a State snapshot from the model and writes it into
 * every control. The model's updateAllViews hook is routed to afterAction, so a change the model
 * makes refreshes the window and emits documentChanged. refreshing_ is set while refresh runs, so
 * the signals that controls emit as their values are set do not reach the model.
 */
#include "layers/ui/LayerWindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <string>

#include "layers/ui/LayerThumbnail.h"
#include "platform/Prompter.h"
#include "platform/qt/ToolWindowPlacement.h"

namespace pixmara::ui {

namespace {

// Positions are given in the window's layout units; one unit is this many
// pixels.
constexpr double kUnit = 1.5;
// Turns left, top, right and bottom layout coordinates into an x, y, width, height rectangle in
// pixels; e.g. units(4, 222, 50, 238) gives (6, 333, 69, 24).
QRect units(int left, int top, int right, int bottom) {
    return QRect(int(left * kUnit), int(top * kUnit), int((right - left) * kUnit), int((bottom - top) * kUnit));
}

// Slot rows from top to bottom. The numbers in the id tables become part of the controls' object
// names.
constexpr int kSlotTop[LayerEditorModel::kSlots] = {6, 77, 147};
constexpr int kSlotBottom[LayerEditorModel::kSlots] = {76, 146, 216};
constexpr int kCaptionIds[LayerEditorModel::kSlots] = {1786, 1785, 1784};
constexpr int kShowIds[LayerEditorModel::kSlots] = {1780, 1781, 1782};
constexpr int kOpacityIds[LayerEditorModel::kSlots] = {1842, 1841, 1843};

// Only the prompter is set here; the constructor and setEraseToolPreview fill in the callbacks
// afterwards.
LayerServices servicesFor(platform::Prompter& prompter) {
    LayerServices s;
    s.prompter = &prompter;
    return s;
}

}  // namespace

LayerWindow::LayerWindow(platform::Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Tool), model_(servicesFor(prompter)) {
    setObjectName("LayerWindow");
    setWindowTitle("Image Layers");
    setModal(false);
    // The hook captures this; it lives in model_, which is a member and goes away with the window.
    model_.services().updateAllViews = [this] { afterAction(); };
    build();
    // Must follow build, because refresh writes to the controls that build creates.
    refresh();
}

LayerWindow::~LayerWindow() = default;

void LayerWindow::build() {
    // 156 by 344 units, which is 234 by 516 pixels.
    setFixedSize(units(0, 0, 156, 344).size());
    for (int k = 0; k < LayerEditorModel::kSlots; ++k) {
        SlotControls& c = slots_[size_t(k)];
        const int top = kSlotTop[k];
        c.caption = new QLabel(this);
        c.caption->setObjectName(QString("caption%1").arg(kCaptionIds[k]));
        c.caption->setGeometry(units(4, top + 2, 60, top + 14));
        c.thumbnail = new LayerThumbnail(this);
        c.thumbnail->setObjectName(QString("slot%1").arg(k + 1));
        c.thumbnail->setGeometry(units(65, top, 135, kSlotBottom[k]));
        // Each slot's index is captured by value, so each control reports its own slot.
        c.thumbnail->onClick = [this, k] { clickSlot(k); };
        c.show = new QCheckBox("Show", this);
        c.show->setObjectName(QString("show%1").arg(kShowIds[k]));
        c.show->setGeometry(units(4, top + 18, 60, top + 30));
        connect(c.show, &QCheckBox::toggled, this, [this, k](bool on) {
            // Without the guard, setChecked in refresh would write the shown value back into the
            // model.
            if (!refreshing_) model_.setShow(k, on);
        });
        c.opacity = new QLineEdit(this);
        c.opacity->setObjectName(QString("opacity%1").arg(kOpacityIds[k]));
        c.opacity->setGeometry(units(4, top + 34, 34, top + 46));
        // Digits only; empty text is accepted too.
        c.opacity->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), c.opacity));
        // textEdited comes only from the user, not from setText. The model's text replaces the box
        // only when it differs, so ordinary typing is left undisturbed.
        connect(c.opacity, &QLineEdit::textEdited, this, [this, k](const QString& text) {
            const std::string shown = model_.editOpacity(k, text.toStdString());
            if (QString::fromStdString(shown) != text) slots_[size_t(k)].opacity->setText(QString::fromStdString(shown));
        });
        // Enter commits the typed value (it already counts as typed); it
        // must not press a button of this window.
        connect(c.opacity, &QLineEdit::returnPressed, this, [this, k] {
            SlotControls& slot = slots_[size_t(k)];
            const std::string shown = model_.editOpacity(k, slot.opacity->text().toStdString());
            // Unlike plain typing, Enter always puts the model's text into the box.
            slot.opacity->setText(QString::fromStdString(shown));
        });
        c.percent = new QLabel("%", this);
        c.percent->setGeometry(units(36, top + 34, 44, top + 46));
    }
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName("scroll1788");
    scroll_->setGeometry(units(139, 6, 151, 216));
    scroll_->setSingleStep(1);
    scroll_->setPageStep(3);
    // Empty at first; refresh sets the real range, page and position from the model state.
    scroll_->setRange(0, 0);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (refreshing_) return;
        model_.setScroll(value);
        refresh();
    });

    // Each button is built here without default behaviour, so Enter in an opacity box cannot press
    // it.
    auto button = [this](const char* text, const char* name, QRect where) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(where);
        // No default button: Enter in an opacity box must not add a layer.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    new_ = button("New", "new1787", units(4, 222, 50, 238));
    delete_ = button("Delete", "delete1789", units(54, 222, 100, 238));
    swap_ = button("Swap", "swap1791", units(104, 222, 151, 238));
    connect(new_, &QPushButton::clicked, this, [this] { model_.newLayer(); });
    connect(delete_, &QPushButton::clicked, this, [this] { model_.deleteLayer(); });
    connect(swap_, &QPushButton::clicked, this, [this] {
        // New and Delete leave the repaint to the model's updateAllViews hook. Starting a swap
        // refreshes here, so the swap cursor and outlines appear.
        model_.startSwap();
        refresh();
    });

    alphaLabel_ = new QLabel("Alpha Chnl", this);
    alphaLabel_->setObjectName("alphaLabel1790");
    alphaLabel_->setGeometry(units(4, 250, 60, 262));
    alphaThumbnail_ = new LayerThumbnail(this);
    alphaThumbnail_->setObjectName("alphaSlot");
    alphaThumbnail_->setGeometry(units(65, 269, 135, 338));
    alphaThumbnail_->onClick = [this] { clickAlpha(); };
    alphaShow_ = new QCheckBox("Show", this);
    alphaShow_->setObjectName("alphaShow1783");
    alphaShow_->setGeometry(units(4, 271, 60, 283));
    connect(alphaShow_, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_) model_.setAlphaShown(on);
    });
    // The text shown later comes from the state in refresh; "Create" is only the starting text.
    alphaButton_ = button("Create", "alphaButton1054", units(4, 290, 60, 306));
    calculate_ = button("Calculate", "calculate1055", units(4, 312, 60, 328));
    connect(alphaButton_, &QPushButton::clicked, this, [this] { model_.createOrDeleteAlpha(); });
    connect(calculate_, &QPushButton::clicked, this, [this] { model_.calculateAlpha(); });
}

void LayerWindow::setDocument(CAnimDoc* doc, int frameIndex) {
    model_.setDocument(doc, frameIndex);
    refresh();
}

void LayerWindow::setEraseToolPreview(std::function<void()> erase) {
    // Stored in the model's own services, the copy the model uses.
    model_.services().eraseToolPreview = std::move(erase);
}

void LayerWindow::placeBeside(const QWidget* mainWindow) {
    // With no main window, the window is centred on the primary screen, or on a fixed point when
    // there is no screen.
    if (!mainWindow) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QRect placed = frameGeometry();
        placed.moveCenter(screen ? screen->availableGeometry().center() : QPoint(512, 384));
        move(placed.topLeft());
        return;
    }
    // Centred on the main window, then with its right edge 90 pixels left
    // of the main window's; moved from there, inside the main window, to
    // where it leaves the picture being worked on in sight.
    const QRect main = mainWindow->frameGeometry();
    const QSize size = frameGeometry().size();
    // frameGeometry's right() is left + width - 1; e.g. main right 1919 and width 234 give x =
    // 1596, so the window's right edge is 1829, which is 90 pixels left of the main window's.
    const QPoint wanted(main.right() - 90 - size.width() + 1, main.center().y() - size.height() / 2);
    moveToolWindow(this, wanted, mainWindow);
}

void LayerWindow::clickSlot(int slot) {
    model_.selectSlot(slot);
    refresh();  // swap mode may have ended without a change
}

void LayerWindow::clickAlpha() {
    model_.selectAlpha();
    refresh();
}

void LayerWindow::afterAction() {
    refresh();
    emit documentChanged();
}

void LayerWindow::leaveEvent(QEvent* event) {
    QDialog::leaveEvent(event);
    // Acts only while this window is active: leaving ends a pending swap and sends focus back to
    // the view.
    if (!isActiveWindow()) return;
    if (model_.swapMode()) {
        model_.endSwap();
        refresh();
    }
    emit returnFocusToView();
}

void LayerWindow::refresh() {
    // Held for the whole update, and cleared before alphaSelectionChanged is emitted, so that
    // signal's handlers run with the window in its normal state.
    refreshing_ = true;
    const LayerEditorModel::State s = model_.state();
    for (int k = 0; k < LayerEditorModel::kSlots; ++k) {
        const auto& slot = s.layerSlots[size_t(k)];
        SlotControls& c = slots_[size_t(k)];
        c.caption->setText(QString::fromStdString(slot.caption));
        c.caption->setVisible(slot.captionVisible);
        // The thumbnail appears and disappears together with its caption.
        c.thumbnail->setVisible(slot.captionVisible);
        c.thumbnail->setImage(slot.image);
        c.thumbnail->setOutlined(slot.outlined);
        c.show->setVisible(slot.showVisible);
        c.show->setChecked(slot.showChecked);
        c.opacity->setVisible(slot.showVisible);
        c.percent->setVisible(slot.showVisible);
        // While the user types, text that already means the layer's opacity
        // ("" for 0, "07" for 7) stays as typed.
        const bool typedSame = c.opacity->hasFocus() && slot.layerIndex >= 0 &&
                               c.opacity->text().toInt() == QString::fromStdString(slot.opacityText).toInt();
        if (!typedSame) c.opacity->setText(QString::fromStdString(slot.opacityText));
    }
    {
        // Setting the range can clamp the value and emit valueChanged. Blocking it keeps refresh
        // from changing the model's scroll or running itself again.
        const QSignalBlocker block(scroll_);
        scroll_->setRange(0, s.scrollMaximum);
        scroll_->setPageStep(s.scrollPage);
        scroll_->setValue(s.scrollPosition);
    }
    new_->setEnabled(s.newEnabled);
    delete_->setEnabled(s.deleteEnabled);
    swap_->setEnabled(s.swapEnabled);
    alphaButton_->setText(QString::fromStdString(s.alphaButtonText));
    alphaButton_->setEnabled(s.alphaButtonEnabled);
    calculate_->setEnabled(s.calculateEnabled);
    alphaShow_->setVisible(s.alphaShowVisible);
    alphaShow_->setChecked(s.alphaShowChecked);
    alphaThumbnail_->setImage(s.alphaImage);
    alphaThumbnail_->setOutlined(s.alphaOutlined);
    // A vertical resize cursor over the window marks swap mode.
    setCursor(s.swapMode ? Qt::SizeVerCursor : Qt::ArrowCursor);
    refreshing_ = false;

    const bool alphaSelected = model_.alphaSelected();
    // Emitted only on a change, so listeners see each transition once; the stored flag starts
    // false.
    if (alphaSelected != alphaWasSelected_) {
        alphaWasSelected_ = alphaSelected;
        emit alphaSelectionChanged(alphaSelected);
    }
}

}  // namespace pixmara::ui
