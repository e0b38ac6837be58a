/*
 * Binds the Brush menu's command ids in the CommandRegistry to actions on the PainterState held by
 * PaintingHost. installBrushBindings runs installTransforms and then
 * installGrabsAndAnimatedBrushes. The lambdas capture context, painting and painter by reference,
 * so all three must outlive the bindings. One timer owned by the registry blinks the Deform
 * reminder in the status bar while a BrushDeformTool is current. followBrushOptions keeps the two
 * option check marks in step with the painter settings each time the Brush menu opens.
 */
#include "view/ui/BrushBindings.h"

#include <QMenu>
#include <QTimer>

#include "brush/BrushImage.h"
#include "brush/ui/ResizeBrushWindow.h"
#include "image/NewDocument.h"
#include "image/ui/CommandContext.h"
#include "platform/qt/CommandRegistry.h"
#include "platform/qt/QtPrompter.h"
#include "view/AnimatedBrushCommands.h"
#include "view/BrushGrabCommands.h"
#include "view/BrushTransformCommands.h"
#include "view/PainterState.h"
#include "view/tools/BrushDeformTool.h"
#include "view/ui/AnimatedBrushSettingsWindow.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

namespace {

constexpr int kDeformTimerMs = 200;
// The blink phase counts 0 to 10 and then wraps back to 0.
constexpr int kBlinkCycle = 11;

void installTransforms(CommandContext& context, PaintingHost& painting) {
    registerResizeBrushWindow(context.prompter());
    CommandRegistry& commands = context.commands();
    PainterState& painter = painting.painter();
    commands.bind(33503, [&painter] { flipBrushCommand(painter, BrushFlip::Horizontal); });
    commands.bind(33505, [&painter] { flipBrushCommand(painter, BrushFlip::Vertical); });
    commands.bind(33502, [&painter] { rotateBrush90Command(painter); });
    commands.bind(33532, [&painter] { doubleBrushCommand(painter); });
    commands.bind(33533, [&painter] { halveBrushCommand(painter); });
    commands.bind(33534, [&context, &painter] { resizeBrushCommand(painter, context.settings()); });
    commands.bind(33552, [&painter] { painter.enlargeBrush(); });
    commands.bind(33553, [&painter] { painter.shrinkBrush(); });
    // The start functions report whether a tool was started, and only then is the host told that
    // the tools changed.
    auto tool = [&painting](bool started) {
        if (started) painting.toolsChanged();
    };
    commands.bind(33529, [&painter, tool] { tool(startBrushStretch(painter)); });
    commands.bind(33530, [&painter, tool] { tool(startBrushHandle(painter)); });
    commands.bind(33531, [&painter, tool] { tool(startBrushRotate(painter)); });

    // Parented to the registry, so it lives as long as the bindings, and every Deform start reuses
    // this one timer.
    auto* timer = new QTimer(&commands);
    timer->setObjectName("deformTimer87");
    timer->setInterval(kDeformTimerMs);
    QObject::connect(timer, &QTimer::timeout, &commands, [&context, &painting, timer, &painter] {
        auto* deform = dynamic_cast<BrushDeformTool*>(painter.currentTool());
        // The timer stops itself once deform is no longer active or the current tool is not a
        // BrushDeformTool, so no separate stop call is needed when the deform ends.
        if (!deformActive(painter) || !deform) {
            timer->stop();
            return;
        }
        // For example, ticks 10 becomes 0 and the blink cycle starts over.
        deform->ticks = (deform->ticks + 1) % kBlinkCycle;
        if (CBitmapEditView* view = painting.activeView())
            context.showStatus(
                QString::fromStdString(deformStatusText(view->lastStatusText().toStdString(), deform->ticks)));
    });
    commands.bind(33628, [&context, &painting, &painter, timer] {
        // When the deform cannot start, nothing changes and the timer stays off.
        if (!startBrushDeform(painter, context.settings())) return;
        painting.toolsChanged();
        if (CBitmapEditView* view = painting.activeView()) view->update();
        timer->start();
    });

    // The two options flip with their check marks.
    QAction* bilinear = commands.bind(33625, [] {});
    bilinear->setChecked(painter.settings.brushBilinear);
    QObject::connect(bilinear, &QAction::toggled, &commands, [&painter](bool on) { painter.settings.brushBilinear = on; });
    QAction* antiAlias = commands.bind(33610, [] {});
    antiAlias->setChecked(painter.settings.brushAntiAlias);
    QObject::connect(antiAlias, &QAction::toggled, &commands,
                     [&painter](bool on) { painter.settings.brushAntiAlias = on; });
}

void installGrabsAndAnimatedBrushes(CommandContext& context, PaintingHost& painting) {
    registerAnimatedBrushSettingsWindow(context.prompter());
    CommandRegistry& commands = context.commands();
    PainterState& painter = painting.painter();
    // The brush preview comes back at the cursor once the brush changed.
    auto redrawPreview = [&painting] {
        if (CBitmapEditView* view = painting.activeView()) {
            view->replayMouse();
            view->update();
        }
    };
    commands.bind(33662, [&painter, redrawPreview] {
        copyWholeImageIntoBrush(painter);
        redrawPreview();
    });
    commands.bind(33620, [&context, &painting, &painter] {
        CBitmapEditView* view = painting.activeView();
        // A new image needs a shown frame, because its edited image is passed along with the
        // brush.
        if (!view || !view->shownFrame()) return;
        NewDocumentContext newContext = context.newDocumentContext();
        auto doc = makeNewImageFromBrush(painter.brush, view->shownFrame()->editedImage(), newContext);
        if (!doc) return;
        painter.tools.previewSkip = 10;
        context.adoptDocument(std::move(doc));
    });
    QAction* animated = commands.bind(33543, [&commands, &painting, &painter] {
        // The check mark is set from toggleAnimatedBrushes' result rather than from the action's
        // own toggle.
        commands.find(33543)->setChecked(toggleAnimatedBrushes(painter));
        painting.toolsChanged();
    });
    animated->setChecked(painter.settings.animatedBrush);
    commands.bind(33539, [&context, &painter] {
        animatedBrushSettingsCommand(painter, context.prompter(), context.settings());
    });
    commands.bind(33540, [&painter, redrawPreview] {
        nextBrushFrame(painter);
        redrawPreview();
    });
    commands.bind(33541, [&painter, redrawPreview] {
        previousBrushFrame(painter);
        redrawPreview();
    });
    commands.bind(33542, [&painter, redrawPreview] {
        firstBrushFrame(painter);
        redrawPreview();
    });
}

}  // namespace

void installBrushBindings(CommandContext& context, PaintingHost& painting) {
    installTransforms(context, painting);
    installGrabsAndAnimatedBrushes(context, painting);
}

// find can return null, in which case that mark is skipped. The marks are re-read from
// painter.settings on every opening of the menu.
void followBrushOptions(CommandContext& context, PaintingHost& painting, QMenu* brushMenu) {
    CommandRegistry& commands = context.commands();
    QObject::connect(brushMenu, &QMenu::aboutToShow, &commands, [&commands, &painting] {
        const PainterState& painter = painting.painter();
        if (QAction* a = commands.find(33625)) a->setChecked(painter.settings.brushBilinear);
        if (QAction* a = commands.find(33610)) a->setChecked(painter.settings.brushAntiAlias);
    });
}

}  // namespace pixmara::ui
