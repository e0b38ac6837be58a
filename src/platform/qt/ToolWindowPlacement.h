#pragma once
// Where a tool window (layer editor, animation editor, brush selector,
// palette windows) opens: at the place it asks for, moved so that it keeps
// inside the main window and, where there is room, clear of the document
// window the user is working in, picture and title bar alike.

#include <QRect>

class QWidget;

namespace pixmara::ui {

// wanted: the window's frame rectangle at the place it asks for. bounds: the
// rectangle it must stay inside (the main window). avoid: the active
// document window's frame, empty when there is none. Returns the top-left
// corner of the frame.
QPoint placeToolWindow(const QRect& wanted, const QRect& bounds, const QRect& avoid);

// The active document window of the main window as a rectangle on the
// screen, frame and title bar included; empty when none is open.
QRect activeDocumentWindowRect(const QWidget* mainWindow);

// The rectangle on the screen that a tool window of that frame size keeps
// inside: the main window's document area when it fits there, else the
// main window's frame, within the screen's free area.
QRect toolWindowBounds(const QWidget* mainWindow, const QSize& size);

// Moves `window` (already sized) from its wanted top-left corner (frame
// coordinates on the screen) to its place beside the active document.
void moveToolWindow(QWidget* window, const QPoint& wantedTopLeft, const QWidget* mainWindow);

}  // namespace pixmara::ui
