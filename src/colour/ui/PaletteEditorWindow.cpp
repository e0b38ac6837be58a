/*
 * Lays out the palette editor's widgets at fixed positions and connects each one to
 * PaletteEditorModel, which holds the target, the mode, the current entry and range, and the undo
 * ring. Each user action calls a model method and then refreshControls (sliders, edits and labels)
 * or refresh (the controls plus a repaint). The model's own callbacks are forwarded to the
 * window's std::function members. refreshControls blocks slider signals and skips the focused
 * edit, so its updates do not feed back into the model. Edit keys are claimed during
 * ShortcutOverride, so they reach the model before the main window's shortcuts.
 */
#include "colour/ui/PaletteEditorWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include "colour/PaletteColourSpace.h"
#include "colour/PaletteGrid.h"
#include "colour/ui/PaletteSwatches.h"
#include "image/CAnimDoc.h"

namespace pixmara::ui {

namespace {

// Entries keep red in the low byte, then green, then blue, and the top byte is ignored: 0x00FF8000
// gives red 0, green 0x80 and blue 0xFF.
QColor qColour(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace

PaletteEditorWindow::PaletteEditorWindow(platform::Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Tool), prompter_(prompter) {
    setObjectName("PaletteEditor152");
    setWindowTitle("Palette");
    setModal(false);
    setMouseTracking(true);
    setFixedSize(374, 400);
    // A click on the grid takes the keyboard from the edits, so that Copy,
    // Cut and Undo reach the editor rather than an edit's own text.
    setFocusPolicy(Qt::ClickFocus);

    rgb_ = new QRadioButton("RGB", this);
    rgb_->setObjectName("radio1083");
    rgb_->setGeometry(58, 6, 56, 18);
    hsv_ = new QRadioButton("HSV", this);
    hsv_->setObjectName("radio1084");
    hsv_->setGeometry(58, 28, 56, 18);
    rgb_->setChecked(true);
    // Only the RGB button is connected. It toggles once per switch, on or off, so each change of
    // mode calls setMode exactly once.
    connect(rgb_, &QRadioButton::toggled, this, [this](bool on) {
        model_.setMode(on ? PaletteEditorModel::Mode::Rgb : PaletteEditorModel::Mode::Hsv);
        refreshControls();
    });
    // controls_ is the set hidden while the target is an alpha channel. The OK button is never
    // added to it, so OK stays visible.
    controls_ << rgb_ << hsv_;
    for (int k = 0; k < 3; ++k) {
        labels_[size_t(k)] = new QLabel(this);
        labels_[size_t(k)]->setObjectName(QString("label%1").arg(1085 + k));
        labels_[size_t(k)]->setGeometry(120, 6 + 22 * k, 12, 18);
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QString("slider%1").arg(1077 + k));
        slider->setGeometry(134, 6 + 22 * k, 180, 18);
        sliders_[size_t(k)] = slider;
        // refreshControls blocks this slider's signals while writing values back, so the refresh
        // does not call setChannel again.
        connect(slider, &QSlider::valueChanged, this, [this, k](int value) {
            model_.setChannel(k, value);
            refreshControls();
        });
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("edit%1").arg(1080 + k));
        edit->setGeometry(320, 6 + 22 * k, 44, 20);
        edits_[size_t(k)] = edit;
        // textEdited fires only for the user's typing, not for setText, so refreshControls
        // rewriting the edits never reaches channelEdited.
        connect(edit, &QLineEdit::textEdited, this, [this, k](const QString& text) { channelEdited(k, text); });
        controls_ << labels_[size_t(k)] << slider << edit;
    }
    index_ = new QLabel(this);
    index_->setObjectName("label1091");
    index_->setGeometry(10, 72, 80, 16);
    hover_ = new QLabel(this);
    hover_->setObjectName("label1090");
    hover_->setGeometry(100, 72, 120, 16);
    alphaLabel_ = new QLabel("Alpha Channel", this);
    alphaLabel_->setObjectName("label1790");
    alphaLabel_->setGeometry(140, 28, 120, 18);

    // With autoDefault off, Enter does not press whichever of these buttons has focus.
    auto button = [this](const char* text, int id, int x, int y, auto action) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString("button%1").arg(id));
        b->setAutoDefault(false);
        b->setGeometry(x, y, 84, 26);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    controls_ << button("Copy", 1177, 11, 334, [this] { model_.copy(); refresh(); })
              << button("Swap", 1180, 99, 334, [this] { model_.swap(); refresh(); })
              << button("Spread", 1181, 187, 334, [this] { model_.spread(); refresh(); });
    exclude_ = button("Exclude", 1613, 275, 334, [this] {
        model_.exclude(prompter_);
        refresh();
    });
    controls_ << exclude_ << button("Undo", 1179, 11, 366, [this] { model_.undo(); refresh(); })
              << button("Redo", 1725, 99, 366, [this] { model_.redo(); refresh(); });
    // accept() ends in done(), which closes the model.
    button("OK", 2, 275, 366, [this] { accept(); });

    model_.referencesChanged = [this] {
        if (referencesChanged) referencesChanged();
    };
    // This repaints only the editor; the program's views redraw through coloursEdited.
    model_.coloursChanged = [this] {
        if (coloursEdited) coloursEdited();
        update();
    };
    model_.previewOff = [this] {
        if (previewOff) previewOff();
    };
}

void PaletteEditorWindow::openFor(const PaletteTarget& target) {
    // The RGB radio is reset with its signals blocked, so the reset does not call setMode on the
    // freshly opened model.
    model_.open(target.doc, target.frame);
    {
        const QSignalBlocker block(rgb_);
        rgb_->setChecked(true);
    }
    refresh();
}

void PaletteEditorWindow::follow(const PaletteTarget& target) {
    model_.follow(target.doc, target.frame);
    refresh();
}

void PaletteEditorWindow::selectIndex(int index) {
    // Negative indices and indices from validCount() up are ignored.
    if (!model_.target().valid() || index < 0 || index >= model_.validCount()) return;
    // The same as a click, without touching the references or the ring.
    model_.follow(model_.target().doc, model_.target().frame);
    model_.selectCurrent(index);
    refresh();
}

void PaletteEditorWindow::refresh() {
    refreshControls();
    update();
}

void PaletteEditorWindow::refreshControls() {
    // An alpha channel hides every editing control and shows only the "Alpha Channel" label; the
    // grid and OK stay.
    const bool alpha = model_.target().valid() && model_.target().alphaPlane();
    for (QWidget* w : controls_) w->setVisible(!alpha);
    alphaLabel_->setVisible(alpha);
    exclude_->setEnabled(model_.excludeEnabled());
    const auto values = model_.channelValues();
    const auto maxima = model_.channelMaxima();
    const auto names = model_.channelLabels();
    for (int k = 0; k < 3; ++k) {
        labels_[size_t(k)]->setText(names[size_t(k)]);
        // The blocker covers both setRange and setValue, and either can emit valueChanged, so the
        // model is not written back with its own values.
        const QSignalBlocker block(sliders_[size_t(k)]);
        sliders_[size_t(k)]->setRange(0, maxima[size_t(k)]);
        sliders_[size_t(k)]->setValue(values[size_t(k)]);
        // The focused edit is left to channelEdited, which rewrites its text only when the typed
        // value was clamped.
        if (!edits_[size_t(k)]->hasFocus()) edits_[size_t(k)]->setText(QString::number(values[size_t(k)]));
    }
    index_->setText(QString::fromStdString(model_.indexText()));
}

void PaletteEditorWindow::channelEdited(int channel, const QString& text) {
    // Values are forced into range as they are typed.
    bool ok = false;
    // Text that does not parse, such as an empty edit or a lone "-", is ignored and the model is
    // left unchanged.
    const int typed = text.toInt(&ok);
    if (!ok) return;
    const int value = model_.clampTyped(channel, typed);
    // For example, if clampTyped returns 255 for a typed 300, the edit is rewritten to show 255
    // and the model gets 255.
    if (value != typed) edits_[size_t(channel)]->setText(QString::number(value));
    model_.setChannel(channel, value);
    refreshControls();
}

int PaletteEditorWindow::indexAt(QPoint p) const {
    return paletteGridIndexAt(kPaletteEditorGrid, p.x(), p.y(), model_.validCount());
}

bool PaletteEditorWindow::onHueStrip(QPoint p) const {
    // The edges are included on both axes.
    return p.x() >= PaletteEditorModel::kHueStripLeft && p.x() <= PaletteEditorModel::kHueStripRight &&
           p.y() >= PaletteEditorModel::kHueStripTop && p.y() <= PaletteEditorModel::kHueStripBottom;
}

void PaletteEditorWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const PaletteTarget& target = model_.target();
    if (target.valid() && target.doc) {
        // The foreground framed by the background.
        painter.fillRect(QRect(10, 8, 40, 40), qColour(target.colour(target.doc->background)));
        painter.fillRect(QRect(18, 16, 24, 24), qColour(target.colour(target.doc->foreground)));
    }
    // The hue strip is drawn unless the target is an alpha channel, and it is also drawn with no
    // target. Each column takes the hue the model gives its x, clamped to 0 to 360 before
    // conversion.
    if (!target.valid() || !target.alphaPlane()) {
        for (int x = PaletteEditorModel::kHueStripLeft; x <= PaletteEditorModel::kHueStripRight; ++x) {
            painter.setPen(qColour(hueColour(std::clamp(PaletteEditorModel::hueStripDrawnHue(x), 0, 360))));
            painter.drawLine(x, PaletteEditorModel::kHueStripTop, x, PaletteEditorModel::kHueStripBottom);
        }
    }
    // rangeFirst and rangeLast come from the model; drawPaletteSwatches outlines the range only
    // when the two differ.
    drawPaletteSwatches(painter, kPaletteEditorGrid, target, model_.currentIndex(), model_.rangeFirst(),
                        model_.rangeLast());
}

void PaletteEditorWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    // Presses do nothing on an alpha channel or without a valid target, even though the grid is
    // still drawn.
    if (!model_.target().valid() || model_.target().alphaPlane()) return;
    setFocus();
    // Only the left button drags the hue strip; a right click on the strip falls through to the
    // grid test.
    if (event->button() == Qt::LeftButton && onHueStrip(p)) {
        draggingHue_ = true;
        model_.pressHueStrip(p.x());
        refreshControls();
        return;
    }
    const int index = indexAt(p);
    if (index < 0) return;
    draggingGrid_ = true;
    // The flag is true for the left button and false for the right.
    model_.pressCell(index, event->button() == Qt::LeftButton);
    refresh();
}

void PaletteEditorWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const int index = indexAt(p);
    // The hover text is updated on every move, with -1 passed while the pointer is off the grid.
    hover_->setText(QString::fromStdString(model_.hoverText(index)));
    if (draggingHue_ && (event->buttons() & Qt::LeftButton)) {
        model_.dragHueStrip(p.x());
        refreshControls();
    } else if (draggingGrid_ && (event->buttons() & (Qt::LeftButton | Qt::RightButton)) && index >= 0) {
        model_.dragToCell(index);
        refresh();
    }
}

// Releasing any button ends both kinds of drag.
void PaletteEditorWindow::mouseReleaseEvent(QMouseEvent*) { draggingHue_ = draggingGrid_ = false; }

bool PaletteEditorWindow::editKey(QKeyEvent* event, bool run) {
    // The standard edit commands inside the editor: Copy copies, Cut swaps,
    // Undo undoes; Paste does nothing. They win over the main window's keys.
    std::function<void()> action;
    // Paste gets an empty action, so it is still claimed and never reaches the main window.
    if (event->matches(QKeySequence::Copy)) action = [this] { model_.copy(); };
    else if (event->matches(QKeySequence::Cut)) action = [this] { model_.swap(); };
    else if (event->matches(QKeySequence::Undo)) action = [this] { model_.undo(); };
    else if (event->matches(QKeySequence::Paste)) action = [] {};
    else return false;
    // With run false only the match is reported, which is all ShortcutOverride needs.
    if (run) {
        action();
        refresh();
    }
    return true;
}

bool PaletteEditorWindow::event(QEvent* event) {
    // Accepting the override keeps Qt from firing a main-window shortcut for the key; the key then
    // arrives as a key press, and keyPressEvent carries it out.
    if (event->type() == QEvent::ShortcutOverride && editKey(static_cast<QKeyEvent*>(event), false)) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void PaletteEditorWindow::keyPressEvent(QKeyEvent* event) {
    if (editKey(event, true)) return;
    QDialog::keyPressEvent(event);
}

void PaletteEditorWindow::leaveEvent(QEvent* event) {
    hover_->clear();
    // As in the bar, focus goes back only while this window is active.
    if (isActiveWindow() && returnFocus) returnFocus();
    QDialog::leaveEvent(event);
}

void PaletteEditorWindow::done(int result) {
    // OK, closing and Escape all end here, so the model is closed every time the editor finishes.
    model_.close();
    QDialog::done(result);
}

}  // namespace pixmara::ui
