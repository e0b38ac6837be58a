/*
 * Binds the batch commands to the command registry. Every handler captures the context, the
 * painting host or the viewer by reference, so those must outlive the registry's bindings.
 * Documents made from files go through addMadeDocument. The batch-only commands first find the
 * active view's batch document through the batchDocument lambda, while the sprite sheet export
 * uses whatever document the active view holds.
 */
#include "batch/ui/BatchBindings.h"

#include <QAction>
#include <memory>
#include <optional>

#include "anim/ui/AnimationEditorWindow.h"
#include "batch/BatchDocument.h"
#include "batch/ComposeSequence.h"
#include "batch/FramesSave.h"
#include "batch/SpriteSheet.h"
#include "batch/ui/BatchWindows.h"
#include "batch/ui/BrowserWindows.h"
#include "batch/ui/SpriteSheetWindow.h"
#include "formats/FileCommands.h"
#include "image/ui/CommandContext.h"
#include "layers/ui/LayerWindow.h"
#include "platform/qt/CommandRegistry.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/QtPrompter.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/ImageBindings.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

namespace {

constexpr int kCmdComposeSequence = 32756;
constexpr int kCmdExportSpriteSheet = 34962;

// A new document made from files: its window opens and the layer editor
// follows it.
void addMadeDocument(CommandContext& context, PaintingHost& painting, std::unique_ptr<CAnimDoc> doc) {
    // A null document means the maker produced nothing, and then nothing changes.
    if (!doc) return;
    context.adoptDocument(std::move(doc));
    // The layer window is refreshed after adoption so it follows the new document.
    painting.layerWindow().refresh();
}

void installBrowse(CommandContext& context) {
    registerBrowserWindows(context.prompter());
    // This flag is shared between the handler's copies, so a second trigger while the modal
    // browser is open does nothing. It is reset after the browser closes and before the chosen
    // file opens.
    auto browsing = std::make_shared<bool>(false);
    QAction* browse = context.commands().bind(32751, [&context, browsing] {
        if (*browsing) return;  // the browser is already in front
        *browsing = true;
        const std::optional<std::string> chosen =
            runImageBrowser(&context.window(), context.settings(), context.prompter());
        *browsing = false;
        if (chosen) context.openFile(*chosen);
    });
    // From the tool windows too, not only while the main window is active.
    browse->setShortcutContext(Qt::ApplicationShortcut);
}

}  // namespace

std::function<bool(CAnimDoc&, const std::string&)> framesSaverInWindow(CommandContext& context) {
    // The views are refreshed whatever the save returned.
    return [&context](CAnimDoc& doc, const std::string& extension) {
        FramesSaveContext save{context.prompter(), context.progress(), context.settings()};
        const bool saved = saveFramesSeparately(doc, extension, save);
        context.refreshViews(doc);  // the frames took their new names
        return saved;
    };
}

void installBatchBindings(CommandContext& context, PaintingHost& painting, AnimationEditorWindow& viewer) {
    CommandRegistry& commands = context.commands();
    registerBatchWindows(context.prompter());
    commands.bind(33643, [&context, &painting] {
        addMadeDocument(context, painting, batchConvertFiles(context.prompter(), context.progress(), context.settings()));
    });
    // Returns null unless there is an active view whose document is a batch, so the commands that
    // use it do nothing otherwise.
    auto batchDocument = [&painting]() -> CAnimDoc* {
        CBitmapEditView* view = painting.activeView();
        return view && view->document().isBatch ? &view->document() : nullptr;
    };
    commands.bind(33648, [&context, &painting, batchDocument] {
        CAnimDoc* doc = batchDocument();
        if (!doc) return;
        painting.painter().previewOff();  // the saved pictures must not keep the brush preview
        // File commands reach back into the window through these: open a path, refresh a
        // document's views, and save frames one file each.
        FileCommandContext file{context.prompter(),
                                context.progress(),
                                context.settings(),
                                [&context](const std::string& path) { return context.openFile(path) != nullptr; },
                                [&context](CAnimDoc& d) { context.refreshViews(d); },
                                framesSaverInWindow(context)};
        saveAsCommand(*doc, file);
    });
    commands.bind(33656, [&context, &painting, batchDocument] {
        if (CAnimDoc* doc = batchDocument()) resizeCropCommand(*doc, true, geometryServicesInWindow(context, painting, *doc));
    });
    // The colour depth change with its batch switch; the image viewer is the
    // animation editor window in its viewer form.
    commands.bind(33655, [&context, &painting] { changeNumberOfColoursInWindow(context, painting, true); });
    commands.bind(33649, [&painting, &viewer] {
        CBitmapEditView* view = painting.activeView();
        if (view && view->document().isBatch) viewer.openFor(view);
    });
    installBrowse(context);

    commands.bind(kCmdComposeSequence, [&context, &painting] {
        addMadeDocument(context, painting,
                        composeAnimationSequence(context.prompter(), context.progress(), context.settings()));
    });
    registerSpriteSheetWindow(context.prompter());
    // Unlike the batch commands above, this needs no batch document: the document of any active
    // view is exported.
    commands.bind(kCmdExportSpriteSheet, [&context, &painting] {
        if (CBitmapEditView* view = painting.activeView())
            exportSpriteSheetCommand(view->document(), context.prompter(), context.settings());
    });
}

}  // namespace pixmara::ui
