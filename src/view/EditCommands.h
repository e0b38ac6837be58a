#pragma once
// Undo, Redo and Clear Image as the program runs them: the menu commands
// and the one-shot tool-bar buttons, acting on the document of the active
// edit view (PainterState::doc), with PainterState kept in step (brush
// preview, brush depth, the frame it paints on).
//
// How a host wires it:
//   - Menu commands 57643 "&Undo\tCtrl+Z", 57644 "&Redo\tCtrl+Y" and
//     57632 "Clear\tBackspace": runCommand(id), or undo() / redo() /
//     clearImage(ClearSource::Menu).
//   - Tool-bar buttons 32800 (Undo), 32801 (Redo) and 32797 (Clear Image):
//     PainterState::chooseTool(id), which takes the preview off, calls
//     ToolCommands::runOneShot(id) and then invalidates the view and runs
//     Update all views; the host's runOneShot forwards to runOneShot(id)
//     here. runCommand() with a tool-bar id does the same through
//     PainterState. The tool in use stays current.
//   - The Backspace key is the tool-bar Clear Image: on a document of
//     several frames it asks for the range.
//   - EditHooks below: what the view and the tool windows do around the
//     commands.

#include "view/ToolId.h"
#include "view/shapes/ClearImage.h"
#include "image/Undo.h"

namespace pixmara {

class PainterState;

// Command ids of the Edit menu.
constexpr int kUndoCommand = 57643;
constexpr int kRedoCommand = 57644;
constexpr int kClearCommand = 57632;

// The view's and the tool windows' side. Every hook does nothing by
// default. The engine itself takes PainterState's brush preview off before
// an exchange or a clear, restarts it afterwards without restoring, rebinds
// PainterState to the document's current frame, and swaps Red Eye Filter
// for Paint when an undo leaves a palette image; the hooks do the rest:
//   UndoHooks::takePreviewOff  other previews on the image (the text preview)
//   UndoHooks::clampFrame      fit the frame window to a main image whose size changed
//   UndoHooks::exchanged       invalidate the view, mark the palette changed,
//                              repaint the palette editor and small palette
//                              window, close (true colour) or repaint the
//                              Colour Stencil window
//   ClearHooks::*              AVI frames not loaded, layer composition, and
//                              after a clear the repaint of the view, the
//                              animation editor and the layer editor
//   showFrame                  Show Frame: the active view shows the
//                              document's current frame and rebuilds its
//                              title (after every Undo and Redo)
class EditHooks : public UndoHooks, public ClearHooks {
public:
    virtual void showFrame(CAnimDoc&) {}
};

class EditCommands {
public:
    EditCommands(PainterState& state, platform::Prompter& prompter, EditHooks& hooks);

    UndoResult undo();
    UndoResult redo();
    // source Menu clears the current frame; ToolBar asks for the range on
    // a document of several frames.
    ClearResult clearImage(ClearSource source);

    // The one-shot tools Clear Image, Undo and Redo (32797, 32800, 32801);
    // false for any other id.
    bool runOneShot(ToolId id);
    // Any of the menu commands above or the three tool-bar ids; false for
    // other ids.
    bool runCommand(int commandId);

private:
    UndoResult exchange(bool backwards);
    void followCurrentFrame(CAnimDoc& doc);

    PainterState& state_;
    platform::Prompter& prompter_;
    EditHooks& hooks_;
};

}  // namespace pixmara
