/*
 * Runs the Colour Balance and single-value adjustment windows modally. Each slider move stores its
 * value in the dialog at once and asks a CoalescedRecompute for a later call of dialog.changed. OK
 * first runs any recomputation still pending, then accepts. The dialog's values already hold the
 * last slider positions when the window is cancelled; only the return value tells the caller
 * whether OK was pressed.
 */
#include "process/ui/LiveAdjustWindows.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "process/ui/SliderValueRow.h"

namespace pixmara::ui {

namespace {

// Calls `recompute` once the pending events are handled; requests made
// before then fold into that one call.
class CoalescedRecompute {
public:
    CoalescedRecompute(QWidget* owner, std::function<void()> recompute)
        : timer_(owner), recompute_(std::move(recompute)) {
        // A zero-interval single-shot timer fires once control returns to the event loop. Calling
        // start() on a running timer restarts it, so repeated requests fold into one timeout.
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, owner, [this] { recompute_(); });
    }
    void request() { timer_.start(); }
    // Runs a pending recomputation now (before OK closes the dialog).
    void flush() {
        // With no timer pending, the latest values were already passed on, so there is no second
        // call.
        if (!timer_.isActive()) return;
        timer_.stop();
        recompute_();
    }

private:
    QTimer timer_;
    std::function<void()> recompute_;
};

QDialogButtonBox* addButtons(QDialog& window, QVBoxLayout* layout, CoalescedRecompute& recompute) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("button1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("button2");
    // Flushing before accept makes the last move's recomputation run before the window closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, [&window, &recompute] {
        recompute.flush();
        window.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

}  // namespace

bool runColourBalanceWindow(ColourBalanceDialog& dialog, QWidget* parent) {
    QDialog window(parent);
    window.setObjectName("dialog211");
    window.setWindowTitle(ColourBalanceDialog::kName);
    auto* layout = new QVBoxLayout(&window);
    auto* group = new QGroupBox(ColourBalanceDialog::kGroup, &window);
    auto* grid = new QGridLayout(group);
    SliderValueRow* rows[3] = {new SliderValueRow(grid, 0, "R", 1607, 1610, group),
                               new SliderValueRow(grid, 1, "G", 1608, 1611, group),
                               new SliderValueRow(grid, 2, "B", 1609, 1612, group)};
    layout->addWidget(group);
    auto* lock = new QCheckBox(ColourBalanceDialog::kLockText, &window);
    lock->setObjectName("check1644");
    lock->setChecked(dialog.lock);
    layout->addWidget(lock);
    // The values are set before the valueChanged connections below, so filling the sliders
    // triggers no recompute.
    for (int i = 0; i < 3; ++i) rows[i]->setValue(i == 0 ? dialog.values.red : i == 1 ? dialog.values.green : dialog.values.blue);

    CoalescedRecompute recompute(&window, [&dialog] {
        if (dialog.changed) dialog.changed();
    });
    for (int i = 0; i < 3; ++i) {
        QObject::connect(rows[i], &SliderValueRow::valueChanged, &window, [&, i](int value) {
            ColourBalance v{rows[0]->value(), rows[1]->value(), rows[2]->value()};
            if (dialog.lock) {
                // dialog.values still holds the values from before this move. moveLockedSlider
                // takes them with the moved slider's index and new value, and all three rows then
                // show its result.
                v = moveLockedSlider(dialog.values, i, value);
                rows[0]->setValue(v.red);
                rows[1]->setValue(v.green);
                rows[2]->setValue(v.blue);
            }
            dialog.values = v;
            recompute.request();
        });
    }
    // A lock change only affects the next slider move.
    QObject::connect(lock, &QCheckBox::toggled, &window, [&dialog](bool on) { dialog.lock = on; });
    addButtons(window, layout, recompute);
    return window.exec() == QDialog::Accepted;
}

bool runAdjustValueWindow(AdjustValueDialog& dialog, QWidget* parent) {
    QDialog window(parent);
    // Contrast gets 290, Intensity 692, and any other op 291.
    const int id = dialog.op == ProcessOp::Contrast ? 290 : dialog.op == ProcessOp::Intensity ? 692 : 291;
    window.setObjectName(QString("dialog%1").arg(id));
    window.setWindowTitle(dialog.dialogName());
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QGridLayout;
    auto* row = new SliderValueRow(grid, 0, dialog.label(), 1607, 1610, &window);
    // The value is set before the connection below, so the initial value starts no recompute.
    row->setValue(dialog.value);
    layout->addLayout(grid);
    CoalescedRecompute recompute(&window, [&dialog] {
        if (dialog.changed) dialog.changed();
    });
    QObject::connect(row, &SliderValueRow::valueChanged, &window, [&](int value) {
        dialog.value = value;
        recompute.request();
    });
    addButtons(window, layout, recompute);
    return window.exec() == QDialog::Accepted;
}

}  // namespace pixmara::ui
