#pragma once
// PainterState: the one painting state of the program, shared by every
// view. It owns the current and previous Tool, the Brush and every tool
// setting, and runs the mouse protocol of Tool.h: the edit view calls
// down / move / up / still with image points and button flags.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "brush/Brush.h"
#include "view/BrushEffects.h"
#include "view/PaintHooks.h"
#include "view/RubberBand.h"
#include "view/Tool.h"

namespace pixmara {

class CAnimDoc;
class COXDIB;
class SettingsStore;
struct AnimFrame;
namespace platform {
class Prompter;
class Random;
}

enum class SymmetryEvent { Drag, End, Move };
enum SymmetryStyle : uint8_t { kSymmetryCyclic = 0, kSymmetryMirroredCyclic = 1, kSymmetryTile = 2 };

// Colour argument of a stroke segment that draws rubber-band contrast
// pixels instead of a palette index.
constexpr int kRubberBandMarker = -1;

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
    int originX = 0, originY = 0;
    double zoom = 1.0;
    std::string statusText;

    // ---- Outside services (not owned; any may be null). The undo
    // recorder starts as the document's own ring (DocumentUndoRecorder).
    UndoRecorder* undoRecorder = nullptr;
    ToolCommands* commands = nullptr;
    BrushAnimator* animator = nullptr;
    platform::Prompter* prompter = nullptr;
    // The spray's pseudo-random source; null uses the state's own
    // generator (seeded like the C library's, so runs repeat).
    platform::Random* random = nullptr;
    platform::Random& randomSource();
    // Part of other tools: the text stamp along a segment, the outline mask
    // of the shaped brush grab, the text preview.
    std::function<void(PainterState&, Point)> textStamp;
    std::function<void(Point)> outlineMark;
    std::function<void(PainterState&, Point)> textPreview;
    // The brush Resize operation of the brush transforms: resizes the
    // grabbed brush of the edited depth to the given size.
    std::function<void(PainterState&, int, int)> resizeBrush;

    // ---- Settings.
    bool symmetryOn = false, scrollPushOn = false, stencilOn = false, brushEffectsOn = false;
    int spraySize = 50, sprayDensity = 750;
    uint8_t symmetryStyle = kSymmetryMirroredCyclic;
    int symmetryPoints = 6, symmetryWidth = 320, symmetryHeight = 200;
    int circleMode = 0, squareMode = 1;
    int magnifyFixed = 5, magnifyType = 7;
    bool zoomOneShot = false;
    BrushEffectSettings effects;
    bool animatedBrush = false;
    int controlType = 0;  // 0 advance while pasting, 1 after each paste, 2 manual
    bool brushAntiAlias = false, brushBilinear = true;
    int redEyeSaturation = 50, redEyeColourRange = 50;

    // Reads and writes the "Preferences" entries (and "Anim Brush" /
    // "Control Type"); the effect settings go with the Brush Effects window.
    void loadSettings(SettingsStore& store);
    void saveSettings(SettingsStore& store) const;

    // ---- Brush and painting state.
    Brush brush;
    RubberBand rubberBand;
    EffectStroke effectStroke;
    bool outlineMode = false;
    bool lineGrabCollecting = false;  // a line-shaped brush grab is collecting points
    bool stencilPicking = false;      // the Colour Stencil window is open
    std::array<uint8_t, 256> stencilRedraw{};
    bool colourClashShown = false;
    int previewSkip = 0;  // hover events over a new document that show no preview
    // Conditions under which stamps do nothing (view not active, clipboard
    // copy pending, the click that activated the view).
    bool viewActive = true;
    bool clipboardCopyPending = false;
    int activationMoves = 2;
    uint64_t stampCount = 0;  // stamps put down so far

    // The part of the image that stamps, plain pixels and preview restores
    // changed since the view last asked, so a view can redraw only that.
    struct DirtyArea {
        int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
        bool any = false;
        void add(int l, int t, int r, int b);
    };
    DirtyArea dirty;
    // Hands the area over and starts a new one; false when nothing changed.
    bool takeDirty(DirtyArea& area);

    // ---- Tools.
    Tool* currentTool() { return current_.get(); }
    Tool* previousTool() { return previous_.get(); }
    ToolId currentId() const { return current_ ? current_->id() : ToolId::None; }
    // Tool-bar command 32775-32801 (and the keys that reach them). False
    // when the choice was refused or ignored.
    bool chooseTool(ToolId id);
    // Settings command (tool-bar id + 120).
    void settingsCommand(int commandId);
    // Right click on a tool-bar button: its settings command, where it has one.
    void rightClickToolButton(ToolId id);
    void returnToPreviousTool();

    // ---- Mouse protocol (image points; flags as in ButtonFlags).
    void down(unsigned flags, int x, int y);
    void move(unsigned flags, int x, int y);
    void up(unsigned flags, int x, int y);
    void still(int x, int y);
    // The hover every tool gets unless it has its own.
    void defaultHover(Tool& tool, Point p);
    // Runs a tool operation once per symmetric copy.
    void runSymmetry(Tool& tool, Point p, SymmetryEvent event);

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

    // ---- The stamping engine.
    bool canPaint() const;
    COXDIB* editedImage();
    bool editingTrueColour() const;
    // 2, 16 or 256 for palette images (the alpha channel counts as 256).
    int paletteColourCount() const;
    BrushSet& activeBrush() { return brush.set(editingTrueColour()); }
    // Puts the brush at (x, y) with the given buttons.
    void stamp(Point p, unsigned buttons);
    // A row of stamps or plain pixels from a to b. `colour` is a palette
    // index (true colour: the colour table entry) or kRubberBandMarker.
    void strokeSegment(Point a, Point b, int colour, bool useBrush);
    void previewAt(Point p);
    void previewOff();
    void startEffectStroke();
    void endEffectStroke();
    // Records an undo step of the edited image before a change; unchanged
    // tells that the change is known to leave the image as it is, so the
    // step needs no copy. The view is invalidated.
    void recordUndo(bool unchanged = false);
    // Colour reference (true colour) or index of the edited image at p.
    uint32_t colourAt(Point p);

private:
    void setTool(ToolId id);
    void constrainToImage(Point& p, unsigned flags);
    void scrollPush(Point& p, unsigned flags);
    void plainPixel(Point p, int colour);
    void restoreBacking(BrushSet& set, COXDIB& image);
    void takeBacking(BrushSet& set, COXDIB& image, Point p);
    bool stampRaw(Point p, unsigned buttons, bool allowEffect);

    std::unique_ptr<Tool> current_;
    std::unique_ptr<Tool> previous_;
    // A tool replaced while one of its own operations runs is kept here
    // until the next event, so it is never destroyed under its own feet.
    std::unique_ptr<Tool> retired_;
    std::unique_ptr<platform::Random> ownRandom_;
    bool boundTrueColour_ = false;
    bool boundOnce_ = false;
};

}  // namespace pixmara
