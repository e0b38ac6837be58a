#pragma once
// The whole-image geometry commands of the edit view: Resize/Crop (also
// over every image of a batch), Rotate 90 Degrees Clockwise and the two
// flips. Each chooses its frames, refuses AVI frames still read from the
// file, records an undo step only where one can follow the change, shows
// progress and tells the views.

#include <functional>
#include <optional>
#include <string>

#include "platform/Progress.h"
#include "platform/Prompter.h"

namespace pixmara {

class CAnimDoc;
class SettingsStore;
struct AnimFrame;

// The frames a command works on, 0-based and inclusive.
struct GeometryFrames {
    bool currentOnly = true;
    int first = 0, last = 0;
};

// What the commands need from the rest of the program.
struct GeometryServices {
    platform::Prompter* prompter = nullptr;
    platform::Progress* progress = nullptr;
    SettingsStore* settings = nullptr;  // the "Resize" values
    // The frame range dialog with a title; nothing on Cancel. A range it
    // returns has been confirmed by the user as not undoable.
    std::function<std::optional<GeometryFrames>(const std::string& title)> chooseFrames;
    // An AVI frame read from its file on the fly and not loaded yet.
    std::function<bool(const AnimFrame&)> isUnloadedAviFrame;
    std::function<void()> eraseToolPreview;
    // After a change: show the current frame again, update every view; with
    // fitFrame also fit the frame window around the image; then replay the
    // mouse position to the tool.
    std::function<void(CAnimDoc&, bool fitFrame)> changed;
    std::function<void(bool on)> waitCursor;
};

enum class GeometryResult { Ignored, Cancelled, Refused, Failed, Done };

// Resize/Crop. allImages: the batch variant, every image without the range dialog.
GeometryResult resizeCropCommand(CAnimDoc& doc, bool allImages, const GeometryServices& services);
GeometryResult rotateClockwiseCommand(CAnimDoc& doc, const GeometryServices& services);
enum class FlipDirection { Horizontal, Vertical };
GeometryResult flipCommand(CAnimDoc& doc, FlipDirection direction, const GeometryServices& services);

}  // namespace pixmara
