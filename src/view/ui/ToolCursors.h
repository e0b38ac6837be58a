#pragma once
// The mouse cursors of the tools, drawn in code: one picture per cursor
// number that toolCursorResource() gives, with small badges for the
// symmetry, brush-effects and animated-brush variants. 0 (and any number
// without a picture) is the arrow.

#include <QCursor>
#include <QPixmap>

namespace pixmara::ui {

QCursor cursorFor(int cursorNumber);

// The picture and hotspot behind cursorFor; a null pixmap for the arrow.
QPixmap cursorPicture(int cursorNumber);
QPoint cursorHotspot(int cursorNumber);

}  // namespace pixmara::ui
