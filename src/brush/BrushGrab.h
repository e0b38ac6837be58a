#pragma once
// Grabbing a brush from the picture: a rectangle of the edited image (or a
// shape inside it, through a grab mask) becomes the brush of the picture's
// kind, taken from one frame or, for an animated brush, from consecutive
// frames of the document.

#include <cstdint>

namespace pixmara {

class Brush;
class CAnimDoc;
class GrabMask;
struct AnimFrame;
namespace platform {
class Prompter;
}

inline constexpr const char* kMixedAnimationCaption = "Mixed Animation";
inline constexpr const char* kMixedTrueColourGrabText =
    "There are 256 Colour images in this animation, the True Colour brush grab will ignore these.";
inline constexpr const char* kMixedPaletteGrabText =
    "There are True Colour images in this animation, the 256 Colour brush grab will ignore these.";

// Largest number of frames a brush holds.
inline constexpr int kMaxBrushFrames = 2048;

// What a grab reads besides the picture.
struct GrabOptions {
    bool interactive = true;    // a grab tool (false: Copy Whole Image Into Brush, always one frame)
    bool animated = false;      // "Use Animated Brushes"
    int requestedFrames = 0;    // "Requested size"; 0 or less: the document's frame count
    bool stencilOn = false;     // protected colours of a 256-colour grab become transparent
    const GrabMask* mask = nullptr;  // shaped grab: cells outside the shape become transparent
};

// The rectangle two inclusive corners span, cut to the image: left and top
// inclusive, right and bottom exclusive.
struct GrabRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return width() < 1 || height() < 1; }
};
GrabRect grabRectOf(int ax, int ay, int bx, int by, int imageWidth, int imageHeight);

struct GrabResult {
    bool grabbed = false;
    bool trueColour = false;
    GrabRect rect;
    int frames = 0;
};

// GrabRectangle: grabs the rectangle between the corners (both inclusive)
// of `frame`'s edited image into the brush set of its kind. A rectangle of
// no size leaves the brush (and its previous brush) as it was; otherwise a
// grabbed brush in use is first saved as the previous one. Frames of the
// other kind met by an animated grab are skipped, with one message.
GrabResult grabRectangle(CAnimDoc& doc, AnimFrame& frame, Brush& brush, int ax, int ay, int bx, int by,
                         const GrabOptions& options, platform::Prompter* prompter);

// How many document frames an animated grab visits.
int grabFrameCount(const CAnimDoc& doc, const GrabOptions& options);

}  // namespace pixmara
