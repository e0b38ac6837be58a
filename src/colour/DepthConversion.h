#pragma once
// "Change Number Of Colours" (33608) and "Batch Change Number Of Colours"
// (33655): one routine with a batch flag. It refuses AVI documents read on
// the fly and the alpha-channel plane, does nothing while playing, asks for
// the frame range (not in batch), checks layers and alpha channels, asks
// for the target depth and method, records undo for a single frame only,
// and converts every frame of the range that is not yet at the target.

#include <functional>
#include <optional>
#include <string>

#include "image/CAnimDoc.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

// What the frame range dialog decided: the current frame only, or a
// confirmed range (0-based, first <= last).
struct DepthRangeChoice {
    bool currentOnly = true;
    int first = 0, last = 0;
};

// The rest of the program's side of the conversion. Unset functions do
// nothing; the two movie questions answer from the frames' fromFile flags
// unless a caller puts its own in.
struct DepthConversionServices {
    platform::Prompter* prompter = nullptr;
    platform::Progress* progress = nullptr;
    SettingsStore* settings = nullptr;  // the "Dither" preference; 0 without it
    // The frame range dialog with the given title; nothing for Cancel.
    std::function<std::optional<DepthRangeChoice>(CAnimDoc&, const std::string& title)> chooseFrameRange;
    // The document's frames are read from an AVI file on demand.
    // (Its current frame is still read from the movie file: then the whole
    // conversion is refused.)
    std::function<bool(const CAnimDoc&)> aviOnDemand = [](const CAnimDoc& d) {
        return d.currentFrame >= 0 && d.currentFrame < int(d.frames.size()) && d.frames[size_t(d.currentFrame)]->fromFile;
    };
    // An AVI frame not loaded yet.
    std::function<bool(const AnimFrame&)> unloadedAviFrame = [](const AnimFrame& f) { return f.fromFile; };
    // Show Frame for the document's current frame.
    std::function<void(CAnimDoc&)> showCurrentFrame;
    // Hide the layer editor window when it is open.
    std::function<void()> hideLayerEditor;
    std::function<void(bool busy)> waitCursor;
    // After converting: the tool and brush fall-backs, the palette windows
    // redrawn, the colour picker bar closed.
    std::function<void(CAnimDoc&)> converted;
};

enum class DepthConversionResult { Refused, Cancelled, Converted };

inline constexpr const char* kChangeColoursTitle = "Change Number of Colours";

DepthConversionResult changeNumberOfColours(CAnimDoc& doc, bool batch, const DepthConversionServices& services);

// The depth a frame's pixels are at: 24 for a true-colour buffer, else the
// frame's palette depth.
int frameColourDepth(const AnimFrame& frame);

}  // namespace pixmara
