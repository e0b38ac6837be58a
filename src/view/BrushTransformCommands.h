#pragma once
// The commands of the brush transforms: the guards shared by all of them,
// the immediate flips, quarter turn, Double, Halve and Resize, starting the
// Stretch, Handle, Rotate Any Angle and Deform tools, and finishing Deform.
// Each acts on the brush set of the edited image's depth, on all its frames.

#include <string>

#include "brush/BrushTransform.h"

namespace pixmara {

class CAnimDoc;
class PainterState;
struct ToolSettings;
class SettingsStore;
struct BrushSet;

enum class BrushFlip { Horizontal, Vertical };

// The refusals, in order, each with its message; true when refused. Only
// the Text guard applies when `needsGrabbed` is false.
bool refuseBrushTransform(PainterState& state, bool needsGrabbed);

// "Flip Horizontally" (H), "Flip Vertically" (V), "Rotate 90° Clockwise" (N).
void flipBrushCommand(PainterState& state, BrushFlip flip);
void rotateBrush90Command(PainterState& state);
// "Double Size" (>), "Halve Size" (<; only for brushes of 2 x 2 or more).
void doubleBrushCommand(PainterState& state);
void halveBrushCommand(PainterState& state);
// "Resize": dialog 213, its values kept in section "Resize Brush".
void resizeBrushCommand(PainterState& state, SettingsStore& settings);

// ResizeBrush without the guards: the brush is saved as previous and every
// frame resampled to trunc(width) x trunc(height); the handle point scales.
// False when there is no brush of the edited depth or the size is refused.
bool resizeGrabbedBrush(PainterState& state, double width, double height);

// The sampling of the transforms for the edited depth: bilinear as the
// option says, the current transparent value, the brush palette.
BrushSampling brushSampling(const ToolSettings& settings, const CAnimDoc& doc, const BrushSet& set);
// Puts transformed pixels into a set (the brush preview must be off).
void replaceBrushPixels(BrushSet& set, BrushPixels&& pixels, int handleX, int handleY);

// The mouse tools. Each checks its guards first; false when refused.
bool startBrushStretch(PainterState& state);
bool startBrushHandle(PainterState& state);
bool startBrushRotate(PainterState& state);
// Deform: guards, the hint shown once ("Deform Right Click" in "Hints
// Done"), the tool chosen and a press simulated at the middle of the view.
bool startBrushDeform(PainterState& state, SettingsStore& settings);
// Ends a deform (right click or Enter): the image loses the overlay, the
// handle point goes to the middle and Paint becomes the current tool.
void finishBrushDeform(PainterState& state);
bool deformActive(const PainterState& state);

// The status text on tick `tick` of the deform timer: the normal text, and
// on ticks 6 to 10 of every 11 the part before "Colour" with the reminder.
std::string deformStatusText(const std::string& normal, int tick);

// The rotation the status line shows for a drag from press to cursor, in
// whole degrees (0 straight up, clockwise positive).
int brushRotationDegrees(int pressX, int pressY, int cursorX, int cursorY);

}  // namespace pixmara
