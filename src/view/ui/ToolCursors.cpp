/*
 * Turns a cursor number into a CursorShape (a base picture, a badge and a hotspot) through
 * shapeOf(), then paints that picture on a transparent 32-by-32 pixmap. Crosshair shapes also draw
 * a small emblem picked by the number itself, since many numbers share that base. Numbers that
 * shapeOf() does not list give the Arrow base, a null pixmap, and from cursorFor() the standard
 * arrow cursor. toolCursor() feeds the painter's current tool id and its variant flags through
 * toolCursorResource() to pick the number.
 */
#include "view/ui/ToolCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

#include "view/PainterState.h"

namespace pixmara::ui {

namespace {

// Every drawing routine below uses fixed coordinates inside this 32-by-32 square.
constexpr int kSize = 32;
// Hotspot of the crosshair and text cursors; the crosshair arms are centred on x 15 and y 15.
constexpr QPoint kCross(15, 15);

enum class Badge { None, Effects, Symmetry, Animated };

// Draws a figure twice: a wide white pen first, then a thin black one, so
// the cursor shows on dark and light pictures alike.
void outlined(QPainter& p, const std::function<void(QPainter&)>& draw, const QBrush& fill = Qt::NoBrush) {
    // The 3-pixel white pen reaches one pixel beyond each side of the 1-pixel black line drawn
    // over it, giving the light edge.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A filled figure is first filled white, then the second pass paints the real fill over it.
    p.setBrush(fill.style() == Qt::NoBrush ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
    draw(p);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    draw(p);
}

// A crosshair with its hotspot at kCross, leaving the centre pixel free.
void crosshair(QPainter& p) {
    outlined(p, [](QPainter& q) {
        // The arms stop at 11 and start again at 19, leaving a gap of seven pixels around (15, 15)
        // so the target pixel stays visible.
        q.drawLine(15, 3, 15, 11);
        q.drawLine(15, 19, 15, 27);
        q.drawLine(3, 15, 11, 15);
        q.drawLine(19, 15, 27, 15);
    });
}

// Emblems beside the crosshair, in its lower-right quarter.
const QRect kEmblem(19, 19, 11, 9);

void paintBrush(QPainter& p) {
    // Handle from the top right down to the ferrule, bristles to the tip at (2, 29).
    outlined(p, [](QPainter& q) { q.drawLine(28, 3, 16, 15); });
    outlined(p, [](QPainter& q) { q.drawPolygon(QPolygon({{13, 14}, {17, 18}, {9, 26}, {2, 29}, {5, 22}})); },
             QBrush(Qt::black));
}

void pipette(QPainter& p) {
    // The bulb sits at the top right and the tube runs down to its tip near (3, 29), the hotspot
    // given in shapeOf().
    outlined(p, [](QPainter& q) { q.drawEllipse(QPoint(25, 6), 4, 4); }, QBrush(Qt::black));
    outlined(p, [](QPainter& q) { q.drawPolygon(QPolygon({{19, 9}, {22, 12}, {6, 28}, {3, 29}, {3, 26}})); },
             QBrush(Qt::white));
}

void bucket(QPainter& p) {
    outlined(p, [](QPainter& q) { q.drawPolygon(QPolygon({{14, 6}, {27, 16}, {19, 27}, {7, 17}})); },
             QBrush(Qt::white));
    outlined(p, [](QPainter& q) { q.drawPolygon(QPolygon({{7, 17}, {14, 6}, {9, 8}, {4, 14}})); },
             QBrush(Qt::black));
    // The drip line ends at (4, 27), which is this cursor's hotspot.
    outlined(p, [](QPainter& q) { q.drawLine(4, 16, 4, 27); });
}

void magnifier(QPainter& p) {
    outlined(p, [](QPainter& q) { q.drawEllipse(QPoint(12, 12), 8, 8); });
    // The handle is drawn by hand because it needs wider pens (5 white, 3 black) than outlined()
    // uses.
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(19, 19, 28, 28);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(19, 19, 28, 28);
}

void sprayCan(QPainter& p) {
    for (const QPoint d : {QPoint(3, 5), QPoint(6, 3), QPoint(8, 7), QPoint(4, 9), QPoint(10, 4), QPoint(7, 11),
                           QPoint(11, 9), QPoint(2, 12)}) {
        // Each dot is a 2-by-2 white square with one black pixel at its top-left; the hotspot (7,
        // 7) lies inside this dot cloud.
        p.fillRect(QRect(d, QSize(2, 2)), Qt::white);
        p.fillRect(QRect(d, QSize(1, 1)), Qt::black);
    }
    outlined(p, [](QPainter& q) { q.drawRect(QRect(15, 15, 9, 14)); }, QBrush(Qt::black));
    outlined(p, [](QPainter& q) { q.drawRect(QRect(16, 11, 4, 3)); }, QBrush(Qt::white));
    outlined(p, [](QPainter& q) { q.drawLine(15, 12, 12, 12); });
}

void iBeam(QPainter& p) {
    outlined(p, [](QPainter& q) {
        q.drawLine(15, 5, 15, 25);
        q.drawLine(11, 4, 14, 4);
        q.drawLine(16, 4, 19, 4);
        q.drawLine(11, 26, 14, 26);
        q.drawLine(16, 26, 19, 26);
        q.drawLine(13, 15, 17, 15);
    });
}

void hand(QPainter& p) {
    outlined(p, [](QPainter& q) {
        QPainterPath path;
        path.addRoundedRect(QRectF(9, 14, 15, 13), 4, 4);
        // Four 3-pixel-wide fingers 4 pixels apart; the outer two start 3 pixels lower.
        // simplified() merges the overlapping shapes into one outline, so the palm and fingers
        // show no inner edges.
        for (int i = 0; i < 4; ++i) path.addRoundedRect(QRectF(9 + i * 4, 5 + (i == 0 || i == 3 ? 3 : 0), 3, 12), 1.5, 1.5);
        path.addRoundedRect(QRectF(3, 15, 8, 4), 2, 2);
        q.drawPath(path.simplified());
    }, QBrush(Qt::white));
}

void emblem(QPainter& p, int number) {
    const QRect r = kEmblem;
    switch (number) {
    // Numbers that share a case get the same emblem; shapeOf() adds the badge, so 129 and 151 both
    // draw a rectangle and only 151 also gets the Effects sparkle. adjusted(0, 0, -1, -1) keeps
    // the stroke inside the 11-by-9 area.
    case 129: case 151: outlined(p, [r](QPainter& q) { q.drawRect(r.adjusted(0, 0, -1, -1)); }); break;
    case 131: case 150: outlined(p, [r](QPainter& q) { q.drawEllipse(r.adjusted(0, 0, -1, -1)); }); break;
    case 125: case 153:
        outlined(p, [r](QPainter& q) {
            QPainterPath path(QPointF(r.left(), r.bottom()));
            // The control point lies 6 pixels above the emblem's top, so the curve arches above
            // the emblem area.
            path.quadTo(QPointF(r.center().x(), r.top() - 6), QPointF(r.right(), r.bottom()));
            q.drawPath(path);
        });
        break;
    case 123: case 152: case 292: outlined(p, [r](QPainter& q) { q.drawLine(r.bottomLeft(), r.topRight()); }); break;
    case 140:
        outlined(p, [r](QPainter& q) {
            // Two 3-pixel corner marks, top-left and bottom-right.
            q.drawLine(r.left(), r.top(), r.left() + 3, r.top());
            q.drawLine(r.left(), r.top(), r.left(), r.top() + 3);
            q.drawLine(r.right(), r.bottom(), r.right() - 3, r.bottom());
            q.drawLine(r.right(), r.bottom(), r.right(), r.bottom() - 3);
        });
        break;
    case 288:
        outlined(p, [r](QPainter& q) { q.drawEllipse(r.adjusted(0, 1, -1, -2)); }, QBrush(Qt::white));
        // The red dot is drawn with no pen, straight over the white oval.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 0, 0));
        p.drawEllipse(r.center() + QPoint(1, 0), 2, 2);
        break;
    case 138:
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // White underlay first, then a black dotted line over it, so the dots show on any
        // background.
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    case 296:
        outlined(p, [r](QPainter& q) { q.drawRect(r.adjusted(0, 0, -1, -1)); }, QBrush(Qt::white));
        p.fillRect(QRect(r.center() - QPoint(1, 1), QSize(3, 3)), Qt::black);
        break;
    case 142:
        outlined(p, [](QPainter& q) {
            // This emblem is centred on the crosshair itself, not in the emblem corner.
            q.drawEllipse(kCross, 7, 7);
            q.drawEllipse(kCross, 2, 2);
        });
        break;
    default: break;
    }
}

// Small marks for the variants, in the top-right corner (top-left for the
// brush, whose handle runs to the top right).
void badge(QPainter& p, Badge b, bool left) {
    if (b == Badge::None) return;
    // An 11-by-11 square at the top-left or at x 21 on the right.
    const QRect r = left ? QRect(0, 0, 11, 11) : QRect(21, 0, 11, 11);
    const QPointF c = QRectF(r).center();
    switch (b) {
    case Badge::Effects: {
        // A four-pointed yellow sparkle.
        QPolygonF star;
        for (int i = 0; i < 8; ++i) {
            // Eight points 45 degrees apart, alternating radii 5.2 and 1.8, give four long points:
            // up, right, down and left.
            const double radius = i % 2 ? 1.8 : 5.2;
            const double a = i * 3.14159265 / 4;
            star << c + QPointF(radius * std::sin(a), -radius * std::cos(a));
        }
        outlined(p, [&star](QPainter& q) { q.drawPolygon(star); }, QBrush(QColor(255, 210, 0)));
        break;
    }
    case Badge::Symmetry:
        // A six-spoked star on a white disc: the mirrored copies.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(c, 5.2, 5.2);
        for (int i = 0; i < 3; ++i) {
            const double a = i * 3.14159265 / 3;
            const QPointF d(4 * std::sin(a), 4 * std::cos(a));
            p.drawLine(c - d, c + d);
        }
        break;
    case Badge::Animated:
        // A film strip: a dark frame with perforations.
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(30, 30, 120));
        p.drawRect(r.adjusted(0, 1, -1, -2));
        // For the brush's left badge, r.right() is 10, so perforations fall at x 2, 5 and 8 along
        // the top and bottom.
        for (int x = r.left() + 2; x < r.right() - 1; x += 3) {
            p.fillRect(QRect(x, r.top() + 2, 1, 1), Qt::white);
            p.fillRect(QRect(x, r.bottom() - 3, 1, 1), Qt::white);
        }
        break;
    case Badge::None: break;
    }
}

struct CursorShape {
    enum Base { Arrow, Brush, Pipette, Bucket, Magnifier, Spray, Text, Hand, Cross } base = Arrow;
    Badge badge = Badge::None;
    QPoint hotspot{0, 0};
};

// The hotspot is the pixel the click acts on, such as the brush tip at (2, 29).
CursorShape shapeOf(int number) {
    switch (number) {
    case 120: return {CursorShape::Brush, Badge::None, {2, 29}};
    case 149: return {CursorShape::Brush, Badge::Effects, {2, 29}};
    case 293: return {CursorShape::Brush, Badge::Symmetry, {2, 29}};
    case 295: return {CursorShape::Brush, Badge::Animated, {2, 29}};
    case 122: return {CursorShape::Pipette, Badge::None, {3, 29}};
    case 134: return {CursorShape::Bucket, Badge::None, {4, 27}};
    case 133: return {CursorShape::Magnifier, Badge::None, {12, 12}};
    case 135: return {CursorShape::Spray, Badge::None, {7, 7}};
    case 294: return {CursorShape::Spray, Badge::Symmetry, {7, 7}};
    case 136: return {CursorShape::Text, Badge::None, kCross};
    case 144: return {CursorShape::Hand, Badge::None, {16, 16}};
    case 129: case 131: case 125: case 123: case 140: case 288: case 138: case 296: case 142:
        return {CursorShape::Cross, Badge::None, kCross};
    case 151: case 150: case 153: case 152: return {CursorShape::Cross, Badge::Effects, kCross};
    case 292: return {CursorShape::Cross, Badge::Symmetry, kCross};
    // The default shape is Arrow with no badge and a hotspot at (0, 0).
    default: return {};
    }
}

}  // namespace

QPixmap cursorPicture(int number) {
    const CursorShape shape = shapeOf(number);
    if (shape.base == CursorShape::Arrow) return {};
    QPixmap pixmap(kSize, kSize);
    // Starts transparent so only the drawn strokes appear in the cursor.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    switch (shape.base) {
    case CursorShape::Brush: paintBrush(p); break;
    case CursorShape::Pipette: pipette(p); break;
    case CursorShape::Bucket: bucket(p); break;
    case CursorShape::Magnifier: magnifier(p); break;
    case CursorShape::Spray: sprayCan(p); break;
    case CursorShape::Text: iBeam(p); break;
    case CursorShape::Hand: hand(p); break;
    case CursorShape::Cross:
        crosshair(p);
        // The emblem takes the number rather than the shape, because the Cross base covers many
        // numbers.
        emblem(p, number);
        break;
    case CursorShape::Arrow: break;
    }
    // Only the brush gets its badge on the left.
    badge(p, shape.badge, shape.base == CursorShape::Brush);
    return pixmap;
}

QPoint cursorHotspot(int number) { return shapeOf(number).hotspot; }

QCursor cursorFor(int number) {
    const QPixmap picture = cursorPicture(number);
    // A null picture means the arrow; the hotspot is not consulted.
    if (picture.isNull()) return QCursor(Qt::ArrowCursor);
    const QPoint hot = cursorHotspot(number);
    return QCursor(picture, hot.x(), hot.y());
}

CursorState cursorStateOf(const PainterState& state) {
    // The brush set follows whether true colour is being edited; the animated variant needs more
    // than one frame, so an animated brush with a single frame counts as not animated.
    const BrushSet& brush = state.brush.set(state.editingTrueColour());
    const ToolSettings& s = state.settings;
    return {s.symmetryOn, s.brushEffectsOn, s.animatedBrush && brush.frames.size() > 1};
}

QCursor toolCursor(const PainterState& state) {
    // toolCursorResource() turns the tool id and the three variant flags into the cursor number
    // drawn here.
    return cursorFor(toolCursorResource(state.currentId(), cursorStateOf(state)));
}

}  // namespace pixmara::ui
