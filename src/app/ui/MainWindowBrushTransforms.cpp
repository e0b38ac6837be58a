// The main window's brush transform commands ("&Brush" menu): flips, the
// quarter turn, Double, Halve, Resize, the Stretch, Handle, Rotate Any Angle
// and Deform tools, Enlarge and Shrink Brush Size, and the two brush
// options. While Deform is current a 200 ms timer blinks its reminder in
// the status bar; it stops as soon as the deform ends.

#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include "app/ui/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "brush/ui/ResizeBrushWindow.h"
#include "view/BrushTransformCommands.h"
#include "view/PainterState.h"
#include "view/tools/BrushDeformTool.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

namespace {
constexpr int kDeformTimerMs = 200;
constexpr int kBlinkCycle = 11;
}  // namespace

void MainWindow::registerBrushTransformCommands() {
    registerResizeBrushWindow(prompter_);
    PainterState& painter = painting_->painter();
    auto add = [this](int id, std::function<void()> run) { return commands_->bind(id, std::move(run)); };
    add(33503, [&painter] { flipBrushCommand(painter, BrushFlip::Horizontal); });
    add(33505, [&painter] { flipBrushCommand(painter, BrushFlip::Vertical); });
    add(33502, [&painter] { rotateBrush90Command(painter); });
    add(33532, [&painter] { doubleBrushCommand(painter); });
    add(33533, [&painter] { halveBrushCommand(painter); });
    add(33534, [this, &painter] { resizeBrushCommand(painter, settings_); });
    add(33552, [&painter] { painter.enlargeBrush(); });
    add(33553, [&painter] { painter.shrinkBrush(); });
    auto tool = [this](bool started) {
        if (started) syncToolButtons();
    };
    add(33529, [&painter, tool] { tool(startBrushStretch(painter)); });
    add(33530, [&painter, tool] { tool(startBrushHandle(painter)); });
    add(33531, [&painter, tool] { tool(startBrushRotate(painter)); });

    auto* timer = new QTimer(this);
    timer->setObjectName("deformTimer87");
    timer->setInterval(kDeformTimerMs);
    connect(timer, &QTimer::timeout, this, [this, timer, &painter] {
        auto* deform = dynamic_cast<BrushDeformTool*>(painter.currentTool());
        if (!deformActive(painter) || !deform) {
            timer->stop();
            return;
        }
        deform->ticks = (deform->ticks + 1) % kBlinkCycle;
        if (CBitmapEditView* view = painting_->activeView())
            statusBar()->showMessage(
                QString::fromStdString(deformStatusText(view->lastStatusText().toStdString(), deform->ticks)));
    });
    add(33628, [this, &painter, timer] {
        if (!startBrushDeform(painter, settings_)) return;
        syncToolButtons();
        if (CBitmapEditView* view = painting_->activeView()) view->update();
        timer->start();
    });

    // The two options flip with their check marks.
    QAction* bilinear = add(33625, [] {});
    bilinear->setChecked(painter.settings.brushBilinear);
    connect(bilinear, &QAction::toggled, this, [&painter](bool on) { painter.settings.brushBilinear = on; });
    QAction* antiAlias = add(33610, [] {});
    antiAlias->setChecked(painter.settings.brushAntiAlias);
    connect(antiAlias, &QAction::toggled, this, [&painter](bool on) { painter.settings.brushAntiAlias = on; });
}

void MainWindow::followBrushOptionsInMenu(QMenu* brush) {
    // The check marks follow the options also when something else changed them.
    connect(brush, &QMenu::aboutToShow, this, [this] {
        const PainterState& painter = painting_->painter();
        if (QAction* a = commands_->find(33625)) a->setChecked(painter.settings.brushBilinear);
        if (QAction* a = commands_->find(33610)) a->setChecked(painter.settings.brushAntiAlias);
    });
}

}  // namespace pixmara::ui
