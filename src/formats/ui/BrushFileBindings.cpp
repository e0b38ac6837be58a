/*
 * Binds two commands: one loads a brush file into the painter's brush and, only on success, tells
 * the painting host its tools changed; the other saves the painter's brush. The lambdas hold
 * references, so the context and the host must outlive the bindings.
 */
#include "formats/ui/BrushFileBindings.h"

#include "formats/BrushFileDialogs.h"
#include "image/ui/CommandContext.h"
#include "platform/qt/CommandRegistry.h"
#include "platform/qt/QtPrompter.h"
#include "view/PainterState.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

void installBrushFileBindings(CommandContext& context, PaintingHost& painting) {
    PainterState& painter = painting.painter();
    context.commands().bind(33517, [&context, &painting, &painter] {
        if (loadBrushCommand(painter, context.prompter(), context.settings())) painting.toolsChanged();
        // The brush preview comes back at the cursor with the new brush.
        if (CBitmapEditView* view = painting.activeView()) {
            // The replay and repaint run even when the load fails or is cancelled.
            view->replayMouse();
            view->update();
        }
    });
    context.commands().bind(33518,
                            [&context, &painter] { saveBrushAsCommand(painter, context.prompter(), context.settings()); });
}

}  // namespace pixmara::ui
