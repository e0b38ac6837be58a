#include "platform/qt/ToolWindowPlacement.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace pixmara::ui {

namespace {

// r moved the least distance that brings it inside bounds (its top-left
// corner wins when it is larger than bounds).
QRect clampInto(QRect r, const QRect& bounds) {
    r.moveLeft(std::max(bounds.left(), std::min(r.left(), bounds.right() - r.width() + 1)));
    r.moveTop(std::max(bounds.top(), std::min(r.top(), bounds.bottom() - r.height() + 1)));
    return r;
}

int distance(const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) + std::abs(a.top() - b.top());
}

}  // namespace

QPoint placeToolWindow(const QRect& wanted, const QRect& bounds, const QRect& avoid) {
    const QRect start = bounds.isEmpty() ? wanted : clampInto(wanted, bounds);
    if (avoid.isEmpty() || !start.intersects(avoid)) return start.topLeft();

    // Beside the document window on each of its four sides, as near the
    // wanted place as the side allows; the nearest one that fits wins.
    QRect right = start, below = start, left = start, above = start;
    right.moveLeft(avoid.right() + 1);
    below.moveTop(avoid.bottom() + 1);
    left.moveRight(avoid.left() - 1);
    above.moveBottom(avoid.top() - 1);
    const std::array<QRect, 4> sides = {right, below, left, above};
    QRect best;
    for (QRect side : sides) {
        if (!bounds.isEmpty()) {
            if (side.width() > bounds.width() || side.height() > bounds.height()) continue;
            // Slide along the side into the bounds; a slide across the
            // document window itself does not count.
            side = clampInto(side, bounds);
        }
        if (side.intersects(avoid)) continue;
        if (best.isNull() || distance(side, wanted) < distance(best, wanted)) best = side;
    }
    if (!best.isNull()) return best.topLeft();

    // The document fills the room: keep its title bar and top-left corner,
    // where a picture starts, in sight by going to the far bottom-right.
    if (bounds.isEmpty()) return start.topLeft();
    QRect corner = start;
    corner.moveBottomRight(bounds.bottomRight());
    return clampInto(corner, bounds).topLeft();
}

QRect activeDocumentWindowRect(const QWidget* mainWindow) {
    if (!mainWindow) return {};
    const auto* area = mainWindow->findChild<QMdiArea*>();
    const QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    if (!sub) return {};
    // Only the part of the document window that shows inside the area.
    const QRect inArea = sub->geometry().intersected(area->viewport()->rect());
    return QRect(area->viewport()->mapToGlobal(inArea.topLeft()), inArea.size());
}

QRect toolWindowBounds(const QWidget* mainWindow, const QSize& size) {
    const QScreen* screen = mainWindow && mainWindow->screen() ? mainWindow->screen() : QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->availableGeometry() : QRect();
    if (!mainWindow) return desk;
    // The documents' area, so the menus and tool bars stay in sight, when
    // the window fits in it; else the whole main window.
    if (const auto* area = mainWindow->findChild<QMdiArea*>()) {
        const QRect inside(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
        if (size.width() <= inside.width() && size.height() <= inside.height()) return inside;
    }
    const QRect frame = mainWindow->frameGeometry();
    return desk.isEmpty() ? frame : frame.intersected(desk);
}

void moveToolWindow(QWidget* window, const QPoint& wantedTopLeft, const QWidget* mainWindow) {
    // Before it was first shown the frame is not known yet: the window
    // manager's borders are guessed from the main window's.
    QSize frameSize = window->frameGeometry().size();
    if (!window->isVisible() && mainWindow) {
        const QSize border = mainWindow->frameGeometry().size() - mainWindow->geometry().size();
        frameSize = window->size() + border;
    }
    const QRect wanted(wantedTopLeft, frameSize);
    window->move(placeToolWindow(wanted, toolWindowBounds(mainWindow, frameSize), activeDocumentWindowRect(mainWindow)));
}

}  // namespace pixmara::ui
