/*
 * Wires the animation features into the main window through the command context. The Go to Frame
 * dialog is registered with the prompter, the frame actions are adopted by the command table under
 * their ids, and the Space key action is added to the window. It also creates the animation
 * editor, registers it as a tool window and gives it the hooks that supply and cache thumbnails of
 * movie frames. The onion skin controller is created here, and its two actions are adopted. The
 * returned pointers are owned by the main window through Qt parenting.
 */
#include "anim/ui/AnimBindings.h"

#include <QWidget>
#include <memory>

#include "anim/AviDocument.h"
#include "anim/PlaybackCommands.h"
#include "anim/ui/AnimActions.h"
#include "anim/ui/AnimationEditorWindow.h"
#include "anim/ui/GoToFrameWindow.h"
#include "anim/ui/OnionSkinController.h"
#include "image/ui/CommandContext.h"
#include "platform/qt/CommandRegistry.h"
#include "platform/qt/QtPrompter.h"
#include "view/ui/CBitmapEditView.h"

namespace pixmara::ui {

namespace {
constexpr int kCmdOnionSkin = 34960;
constexpr int kCmdOnionSkinSettings = 34961;
}  // namespace

AnimWindows installAnimBindings(CommandContext& context) {
    CommandRegistry& commands = context.commands();
    AnimWindows parts;
    // Whenever a command runs a GoToFrameDialog, the prompter shows it with this window.
    context.prompter().registerDialog<GoToFrameDialog>(
        [](QWidget* parent, GoToFrameDialog& d) { return runGoToFrameWindow(d, parent); });
    // Frame and playback commands act on the active view.
    parts.actions = new CAnimActions(&context.window());
    // Separators carry no command and are skipped; each other action is adopted under the command
    // id held in its data.
    for (QAction* a : parts.actions->menuActions())
        if (!a->isSeparator()) commands.adopt(a->data().toInt(), a);
    // Added to the window itself, so Space reaches the Stop command with no menu item of its own.
    context.window().addActions(parts.actions->keyActions());

    auto* editor = new AnimationEditorWindow(context.settings(), &context.window());
    parts.editor = editor;
    context.registerToolWindow(editor);
    // Movie frames still in the file hold no pixels: their thumbnails come
    // from the movie's second decoder, made once and kept.
    editor->frameImage = [decoded = std::make_shared<COXDIB>()](AnimFrame& frame) -> const COXDIB* {
        if (!frame.fromFile || !frame.editedImage().IsEmpty()) return &frame.editedImage();
        for (const CAnimDoc* doc : CAnimDoc::openDocuments())
            for (size_t i = 0; i < doc->frames.size(); ++i)
                if (doc->frames[i].get() == &frame) {
                    *decoded = decodeThumbnail(*doc, int(i));
                    return decoded.get();
                }
        return &frame.editedImage();
    };
    // Only these decoded thumbnails are cached by the editor, since decoding them again is the
    // costly path.
    editor->keepThumbnail = [](const AnimFrame& frame) { return frame.fromFile && frame.editedImage().IsEmpty(); };
    // The Animation Editor command toggles the editor: it closes the editor if visible, otherwise
    // opens it for the requesting view.
    QObject::connect(parts.actions, &CAnimActions::animationEditorRequested, editor, [editor](CBitmapEditView* view) {
        // The command closes the editor again when it is showing.
        if (editor->isVisible()) editor->close();
        else editor->openFor(view);
    });

    registerOnionSkinWindow(context.prompter());
    parts.onionSkin = new OnionSkinController(context.settings(), context.prompter(), &context.window());
    commands.adopt(kCmdOnionSkin, parts.onionSkin->toggleAction());
    commands.adopt(kCmdOnionSkinSettings, parts.onionSkin->settingsAction());
    return parts;
}

}  // namespace pixmara::ui
