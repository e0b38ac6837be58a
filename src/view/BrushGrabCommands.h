#pragma once
// The brush grabbing commands of the painter: the grab tools' end of a
// grab, and "Copy Whole Image Into Brush".

#include "brush/BrushGrab.h"
#include "view/Tool.h"

namespace pixmara {

class GrabMask;
class PainterState;

// The grab options the painter's settings give.
GrabOptions grabOptionsOf(const PainterState& state, bool interactive);

// The end of a grab with a grab tool: grabs the rectangle between a and b
// (inclusive) of the shown frame, then makes Paint the current tool. A grab
// ended with the right button also cuts: the grabbed shape is stamped with
// the right button at the rectangle's far corner with the handle at (0, 0),
// so it covers exactly the grabbed pixels and leaves the background colour.
void grabBrushFromTool(PainterState& state, unsigned buttons, Point a, Point b, const GrabMask* mask);

// "Copy Whole Image Into Brush" (Ctrl+A): the whole edited image, one frame,
// no tool change and no cut.
bool copyWholeImageIntoBrush(PainterState& state);

}  // namespace pixmara
