#pragma once
// The mouse cursors of the tools, drawn in code: one picture per cursor
// number that toolCursorResource() gives, with small badges for the
// symmetry, brush-effects and animated-brush variants. 0 (and any number
// without a picture) is the arrow.

#include <QCursor>
#include <QPixmap>

#include "view/ToolCursor.h"

namespace pixmara {
class PainterState;
}

namespace pixmara::ui {

QCursor cursorFor(int cursorNumber);

// The variants in force for the current tool: symmetry, brush effects, and
// animated brushes in use with a brush of more than one frame.
CursorState cursorStateOf(const PainterState& state);
// The current tool's cursor (the view shows the arrow instead while its
// document plays).
QCursor toolCursor(const PainterState& state);

// The picture and hotspot behind cursorFor; a null pixmap for the arrow.
QPixmap cursorPicture(int cursorNumber);
QPoint cursorHotspot(int cursorNumber);

}  // namespace pixmara::ui
