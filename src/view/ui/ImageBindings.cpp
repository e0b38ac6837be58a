/*
 * Wires the image commands into the command registry. Each binding looks up the active edit view
 * when it runs, not when it is bound, and hands that view's document to a command from the
 * process, geometry or depth-conversion code, together with a set of callbacks. Those callbacks
 * (WindowProcessHooks, GeometryServices and DepthConversionServices) are how the commands show
 * frames, ask for frame ranges, set the wait cursor and redraw views and the layer window without
 * using Qt themselves. installImageBindings is the entry point, and it also registers the windows
 * the commands prompt with.
 */
#include "view/ui/ImageBindings.h"

#include <QApplication>

#include "colour/DepthConversion.h"
#include "colour/ui/ConvertColoursWindow.h"
#include "image/ui/CommandContext.h"
#include "layers/CompiledImage.h"
#include "layers/ui/LayerWindow.h"
#include "platform/qt/CommandRegistry.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/QtPrompter.h"
#include "process/ProcessCommands.h"
#include "process/ui/ProcessWindows.h"
#include "process/ui/ResizeCropWindow.h"
#include "view/PainterState.h"
#include "view/PlaybackView.h"
#include "view/shapes/FrameRangeDialog.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"
#include "view/ui/PaintingWindows.h"

namespace pixmara::ui {

namespace {

// The views' and windows' side of a command.
class WindowProcessHooks final : public ProcessHooks {
public:
    // Built on the stack for each command run, so the host reference never outlives the call.
    explicit WindowProcessHooks(PaintingHost& painting) : painting_(painting) {}
    void showFrame(CAnimDoc& doc) override {
        CBitmapEditView* view = painting_.activeView();
        // Only the active view follows the new frame, and only when it shows this document.
        if (view && &view->document() == &doc) view->showFrame(doc.currentFrame);
    }
    void imageChanged(CAnimDoc& doc) override {
        // Compiled images are dropped before the views redraw, so the views compose them again
        // from the changed frames.
        invalidateCompiledImages(doc);
        updateAllViews(doc, nullptr);
        painting_.layerWindow().refresh();
    }
    void paletteChanged(CAnimDoc&) override { painting_.windows().refresh(); }
    void beginWait() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // beginWait and endWait must come in pairs, because each restoreOverrideCursor removes one
    // cursor from Qt's override stack.
    void endWait() override { QApplication::restoreOverrideCursor(); }

private:
    PaintingHost& painting_;
};

void installProcessBindings(CommandContext& context, PaintingHost& painting) {
    registerProcessWindows(context.prompter());
    // One binding per row of the process table. The op is copied into the lambda, while context
    // and painting are captured by reference and must outlive the registry's bindings.
    for (const ProcessOperation& row : processOperations()) {
        const ProcessOp op = row.op;
        context.commands().bind(row.commandId, [&context, &painting, op] {
            CBitmapEditView* view = painting.activeView();
            // Nothing happens without an active view that is showing a frame.
            if (!view || !view->shownFrame()) return;
            painting.painter().previewOff();  // the brush preview must not be filtered into the picture
            WindowProcessHooks hooks(painting);
            ProcessContext process{view->document(), view->shownFrame(), context.prompter(),
                                   painting.painter().randomSource(), context.settings(), hooks};
            runProcessCommand(op, process);
        });
    }
}

void installGeometryBindings(CommandContext& context, PaintingHost& painting) {
    // add binds an id to a run that receives the active view's document, and does nothing when no
    // view is active.
    auto add = [&context, &painting](int id, std::function<void(CAnimDoc&)> run) {
        context.commands().bind(id, [&painting, run] {
            CBitmapEditView* view = painting.activeView();
            if (view) run(view->document());
        });
    };
    // The services are built anew for each run, so their callbacks capture the document the
    // command acts on.
    auto services = [&context, &painting](CAnimDoc& doc) { return geometryServicesInWindow(context, painting, doc); };
    add(33525, [services](CAnimDoc& doc) { resizeCropCommand(doc, false, services(doc)); });
    add(33654, [services](CAnimDoc& doc) { rotateClockwiseCommand(doc, services(doc)); });
    add(32887, [services](CAnimDoc& doc) { flipCommand(doc, FlipDirection::Horizontal, services(doc)); });
    add(32888, [services](CAnimDoc& doc) { flipCommand(doc, FlipDirection::Vertical, services(doc)); });
    registerResizeCropWindow(context.prompter());
}

}  // namespace

void installImageBindings(CommandContext& context, PaintingHost& painting) {
    registerConvertColoursWindow(context.prompter());
    installProcessBindings(context, painting);
    installGeometryBindings(context, painting);
    // This binding always passes false; the batch form is reached only through a direct call to
    // changeNumberOfColoursInWindow.
    context.commands().bind(33608, [&context, &painting] { changeNumberOfColoursInWindow(context, painting, false); });
}

GeometryServices geometryServicesInWindow(CommandContext& context, PaintingHost& painting, CAnimDoc& doc) {
    GeometryServices s;
    s.prompter = &context.prompter();
    s.progress = &context.progress();
    s.settings = &context.settings();
    // The frame count and batch flag come from the document. Cancel yields nullopt; otherwise the
    // current-only flag and the first and last frames are passed on as they are.
    s.chooseFrames = [&context, &doc](const std::string& title) -> std::optional<GeometryFrames> {
        FrameRangeDialog dialog(title, doc.frameCount, doc.isBatch);
        const auto choice = askFrameRange(context.prompter(), dialog);
        if (!choice) return std::nullopt;
        return GeometryFrames{choice->currentOnly, choice->range.first, choice->range.last};
    };
    // Geometry commands do not erase the brush preview themselves; they call this callback when
    // they need it.
    s.eraseToolPreview = [&painting] { painting.painter().previewOff(); };
    s.isUnloadedAviFrame = [](const AnimFrame& frame) { return frame.fromFile; };
    s.waitCursor = [](bool on) {
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    // All views of the changed document refresh, and so does the layer window. Clamping the frame
    // (when asked) and replaying the mouse happen only when the active view shows the changed
    // document.
    s.changed = [&context, &painting](CAnimDoc& changed, bool fitFrame) {
        context.refreshViews(changed);
        painting.layerWindow().refresh();
        CBitmapEditView* view = painting.activeView();
        if (view && &view->document() == &changed) {
            if (fitFrame) view->clampFrame();
            view->replayMouse();
        }
    };
    return s;
}

void changeNumberOfColoursInWindow(CommandContext& context, PaintingHost& painting, bool batch) {
    CBitmapEditView* view = painting.activeView();
    if (!view) return;
    CAnimDoc& doc = view->document();
    PainterState& painter = painting.painter();
    painter.previewOff();  // the converted picture must not keep the brush preview
    DepthConversionServices services;
    services.prompter = &context.prompter();
    services.progress = &context.progress();
    services.settings = &context.settings();
    // Same flow as the geometry frame choice, converted into the depth module's own result type.
    services.chooseFrameRange = [&context](CAnimDoc& d, const std::string& title) -> std::optional<DepthRangeChoice> {
        FrameRangeDialog dialog(title, d.frameCount, d.isBatch);
        const std::optional<FrameRangeChoice> choice = askFrameRange(context.prompter(), dialog);
        if (!choice) return std::nullopt;
        return DepthRangeChoice{choice->currentOnly, choice->range.first, choice->range.last};
    };
    services.showCurrentFrame = [&context](CAnimDoc& d) { context.refreshViews(d); };
    services.hideLayerEditor = [&painting] { painting.layerWindow().hide(); };
    services.waitCursor = [](bool busy) {
        if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    services.converted = [&painting, &painter](CAnimDoc& d) {
        // The tool is switched first, so that ensureBrush and toolsChanged below act on the final
        // tool.
        if (painter.currentId() == ToolId::RedEye) painter.chooseTool(ToolId::Paint);
        // Binding again lets the brush follow the new depth; a depth whose
        // brush set was never built gets the Single Pixel brush.
        painting.activateView(painting.activeView());
        painter.ensureBrush();
        painting.toolsChanged();
        painting.layerWindow().refresh();
        updateAllViews(d, nullptr);
    };
    // The services capture context, painting and painter by reference, so they are only valid
    // during this call.
    changeNumberOfColours(doc, batch, services);
}

}  // namespace pixmara::ui
