#pragma once
// Where an image lies in an edit view's window and at which magnification,
// and every computation over that placement: window-to-image coordinates,
// clamping and centring, the Magnify tool's new zoom, scrolling by wheel and
// arrow keys, the choice between drawing the whole magnified image or only
// its visible part, the fitted size of Clamp Frame and the status line.

#include <cstdint>
#include <optional>
#include <string>

namespace pixmara {

struct ImagePoint {
    int x = 0, y = 0;
    bool operator==(const ImagePoint&) const = default;
};

// A rectangle in window or image pixels; right and bottom are exclusive.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelRect&) const = default;
};

// Real to integer by truncation toward zero, saturating at the int range
// (a wild zoom or origin must not overflow).
int truncToInt(double value);

// Image coordinates of window point (px, py): (p - origin) / zoom truncated
// toward zero, so window pixels less than one magnified pixel left of or
// above the image still map to column or row 0.
ImagePoint windowToImage(int px, int py, int originX, int originY, double zoom);

enum class ArrowKey { Left, Right, Up, Down };

// How a magnified picture is put on the window.
enum class DrawMode {
    Stretch,  // zoom <= 1: the whole image shrunk (or 1:1) into its rectangle
    Full,     // zoom > 1: the whole image magnified at the origin
    Partial,  // zoom > 1: only the part of the image the window shows
};

struct Viewport {
    int originX = 0, originY = 0;  // window position of image pixel (0,0)
    double zoom = 1.0;             // window pixels per image pixel
    double lastGoodZoom = 1.0;     // zoom of the last magnified draw that succeeded
    uint32_t lastFullStretchMs = 0;  // duration of the last full magnified draw

    ImagePoint toImage(int px, int py) const { return windowToImage(px, py, originX, originY, zoom); }

    // Keeps the image against the window's edges when it is larger than the
    // window (origin between clientSize - scaledSize and 0) and centres it
    // when it is smaller.
    void clampAndCentre(int imageWidth, int imageHeight, int clientWidth, int clientHeight);

    // Where the image lies in the window, in window pixels (truncated
    // scaled size), after clampAndCentre.
    PixelRect imageRectInWindow(int imageWidth, int imageHeight) const;

    // The wheel: a notch (120) moves the image down by 15 image pixels;
    // partial notches move nothing.
    void wheel(int delta);
    // Arrow keys: 8 image pixels (32 with Ctrl); Left and Up move the image
    // right and down.
    void arrowKey(ArrowKey key, bool ctrl);
    // A wheel or scroll-bar step in window pixels: a notch moves an eighth
    // of the window (at least one magnified pixel), so big pictures do not
    // take hundreds of notches to cross. Positive delta moves the image
    // right or down, as the wheel turned away from the user does.
    void scrollNotches(double notches, bool horizontal, int clientWidth, int clientHeight);
    // Changes the zoom keeping the image point under window point (px, py)
    // where it is.
    void zoomAround(double newZoom, int px, int py);

    // Which way a draw goes (see DrawMode); at zoom below 3 the remembered
    // full-draw duration is forgotten, so the partial way is chosen for
    // slowness only at 3x and more.
    DrawMode chooseDrawMode(int imageWidth, int imageHeight, int clientWidth, int clientHeight);

    // The image pixels a window rectangle shows (clipped to the image); an
    // image pixel is included when any part of it is visible.
    PixelRect visibleImageRect(const PixelRect& windowRect, int imageWidth, int imageHeight) const;
    // The window pixels an image rectangle covers (not clipped).
    PixelRect imageToWindowRect(const PixelRect& imageRect) const;
};

// The Magnify tool's computation, for a click or a dragged rectangle.
struct MagnifyRequest {
    double zoom = 1.0;          // current zoom; -1 asks for an unzoom (with the right button)
    bool leftButton = true;
    int magnifyType = 7;        // "Magnify Type" 0..7
    int magnifyFixed = 5;       // "Magnify Fixed"
    ImagePoint point;           // the clicked image point
    // A dragged rectangle in image pixels (right, bottom exclusive); empty
    // or absent for a plain click.
    std::optional<PixelRect> rectangle;
    int imageWidth = 1, imageHeight = 1;
    int clientWidth = 1, clientHeight = 1;
};

struct MagnifyResult {
    double zoom = 1.0;
    int originX = 0, originY = 0;
    ImagePoint centre;  // the image point brought to the middle of the window
};

MagnifyResult computeMagnify(const MagnifyRequest& request);

// Only the new zoom of a click (no rectangle) for a Magnify Type, before
// the left-button cap and right-button floor.
double clickZoom(double zoom, bool leftButton, int magnifyType, int magnifyFixed);

// The zoom at which the whole image fits the client area (magnifying small
// pictures as well as shrinking big ones).
double fitZoom(int imageWidth, int imageHeight, int clientWidth, int clientHeight);

// The next zoom up or down the ladder used by Ctrl+wheel (1/16 ... 1/2,
// 2/3, 1, 2, 3, 4, 6, 8, 12, 16, 24, 32); a zoom between two steps goes
// to the nearer one in the chosen direction.
double zoomLadderStep(double zoom, bool up);

// A scroll bar over one axis: the image spans scaledSize window pixels,
// the client clientSize. No bar is needed when the image fits.
struct ScrollAxis {
    bool needed = false;
    int maximum = 0;  // range 0..maximum
    int value = 0;    // -origin, clamped to the range
    int page = 0;
};
ScrollAxis scrollAxis(int imageSize, double zoom, int origin, int clientSize);

// Clamp Frame: the client size the child frame is fitted to, the image size
// but no more than the main window's client area less 90 pixels.
struct FittedSize {
    int width = 1, height = 1;
};
FittedSize clampFrameClientSize(int imageWidth, int imageHeight, int mainClientWidth, int mainClientHeight);

// What the status line shows. The colour is the one under the cursor
// (kept from the last pixel read while the cursor is off the image).
struct StatusInfo {
    int width = 0, height = 0;
    ImagePoint cursor;
    bool paletteImage = true;   // 8 bits or fewer
    int paletteIndex = 0;
    uint8_t red = 0, green = 0, blue = 0;
    double zoom = 1.0;
    bool buttonHeld = false;
    bool rotateTool = false;    // the internal brush-rotate tool
    int rotation = 0;
    ImagePoint pressPoint;
    enum class Brush { None, SingleFrame, Animated } brush = Brush::None;
};

class COXDIB;
// Reads the pixel at p into info's colour fields (palette index and its
// entry, or the true colour); false, leaving info unchanged, off the image.
bool readColourUnder(const COXDIB& image, ImagePoint p, StatusInfo& info);

// "Size: (%d x %d)    Coordinates: (%s x %s)" followed by the colour, the
// magnification, the drag or rotation and the brush kind.
std::string statusLineText(const StatusInfo& info);

}  // namespace pixmara
