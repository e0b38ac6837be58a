#pragma once
// PainterState: the one painting state of the program, shared by every
// view. It binds the active view and what it shows, holds the Brush and
// the outside services, and owns the three parts that do the work:
//   settings  the tool settings (ToolSettings.h)
//   engine    the stamping engine (StampEngine.h)
//   tools     the tool dispatcher and the mouse protocol (ToolDispatcher.h)
// Colour picking and the brush commands live here too, as they act on the
// brush and the document together.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "brush/Brush.h"
#include "view/PaintHooks.h"
#include "view/StampEngine.h"
#include "view/ToolContext.h"
#include "view/ToolDispatcher.h"
#include "view/ToolSettings.h"

namespace pixmara {

class CAnimDoc;
class COXDIB;
struct AnimFrame;
namespace platform {
class Prompter;
class Random;
class TextRasteriser;
}

class PainterState {
public:
    PainterState();
    ~PainterState();
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

    // ---- The active view and what it shows. Switching between a palette
    // and a true-colour image swaps the brush mode and shape of each depth.
    // The view takes the preview off (previewOff) when it loses the focus,
    // before another view binds.
    void bind(CAnimDoc* document, AnimFrame* shownFrame, ViewLink* activeView);
    CAnimDoc* doc = nullptr;
    AnimFrame* frame = nullptr;
    ViewLink* view = nullptr;
    std::string statusText;

    // ---- Outside services (not owned; any may be null). The undo
    // recorder starts as the document's own ring (DocumentUndoRecorder).
    UndoRecorder* undoRecorder = nullptr;
    ToolCommands* commands = nullptr;
    BrushAnimator* animator = nullptr;
    platform::Prompter* prompter = nullptr;
    PaintObserver* observer = nullptr;
    // The spray's pseudo-random source; null uses the state's own
    // generator (seeded like the C library's, so runs repeat).
    platform::Random* random = nullptr;
    platform::Random& randomSource();
    // Draws the Text tool's text; without one the text stamp stays empty.
    platform::TextRasteriser* textRasteriser = nullptr;
    // Part of other tools: the text preview, and the brush Resize
    // operation of the brush transforms (resizes the grabbed brush of the
    // edited depth to the given size).
    std::function<void(PainterState&, Point)> textPreview;
    std::function<void(PainterState&, int, int)> resizeBrush;

    // ---- The three parts.
    ToolSettings settings;
    Brush brush;
    StampEngine engine{settings, brush};
    ToolDispatcher tools{*this};

    // ---- Painting state shared with the tool windows.
    bool lineGrabCollecting = false;  // a line-shaped brush grab is collecting points
    bool stencilPicking = false;      // the Colour Stencil window is open
    std::array<uint8_t, 256> stencilRedraw{};
    bool colourClashShown = false;

    // ---- Shorthands for the parts, used all over.
    bool chooseTool(ToolId id) { return tools.chooseTool(id); }
    ToolId currentId() const { return tools.currentId(); }
    Tool* currentTool() { return tools.currentTool(); }
    Tool* previousTool() { return tools.previousTool(); }
    COXDIB* editedImage() { return engine.editedImage(); }
    bool editingTrueColour() const { return engine.editingTrueColour(); }
    int paletteColourCount() const { return engine.paletteColourCount(); }
    BrushSet& activeBrush() { return brush.set(editingTrueColour()); }
    void previewOff() { engine.previewOff(); }

    // Records an undo step of the edited image before a change; unchanged
    // tells that the change is known to leave the image as it is, so the
    // step needs no copy.
    void recordUndo(bool unchanged = false);
    // The undo step of a stroke the engine paints: the recorder keeps only
    // what the engine reports changing, until endStrokeUndo.
    void recordStrokeUndo();
    void endStrokeUndo() { engine.endUndoCapture(); }

    // ---- Colours. "C" / "Shift+C" and the Pick Up A Colour click.
    void pickColourUnderCursor(bool background, Point p);
    void pickColour(Point p, bool background);
    // After the foreground or background changed: the brush follows.
    void coloursChanged();

    // ---- Brush commands.
    void chooseShape(int buttonId);
    void useSinglePixelBrush();
    void restorePreviousBrush();
    void singleColour();
    // "Enlarge Brush Size" / "Shrink Brush Size": the grabbed brush grows or
    // shrinks by 2 pixels each way (shrinking stops below 3 pixels).
    void enlargeBrush();
    void shrinkBrush();
    void buildCustomBrush(const ToolRect& rect);
    // Builds the Single Pixel brush for the edited depth if that set was never built.
    void ensureBrush();

private:
    std::unique_ptr<platform::Random> ownRandom_;
    bool boundTrueColour_ = false;
    bool boundOnce_ = false;
};

}  // namespace pixmara
