#pragma once
// The "GIF Save Options" dialog's values and what they mean for the
// encoder (which does the optimal compression itself: CodecFile::reduceFrames).

#include <string>

#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

struct GifSaveOptionsDialog : platform::HumbleDialog {
    const char* dialogName() const override { return "GIF Save Options"; }
    std::string loopCount = "1";   // edit 1190
    bool loopForever = false;      // "Loop for infinity"
    // Radio index in the order shown: 0 "pasted as is", 1 "restores ... to
    // the background colour", 2 "restores ... to whatever was previously
    // there", 3 "pasted with it's previous frames layered underneath".
    int disposalChoice = 0;
    bool optimalCompression = false;  // "Use optimal compression (*see note)."
};

// GIF disposal code written for a radio index (0, 2, 3, 1).
int gifDisposalCode(int disposalChoice);
// The loop count to write: 0 for endless, otherwise the edit's number, at least 1.
int gifLoopCount(const GifSaveOptionsDialog& dialog);

// Shows the dialog with the disposal choice from "GIF Settings"/"Disposal
// Method" and stores the choice back on OK. False when it was closed
// without OK.
bool askGifSaveOptions(platform::Prompter& prompter, SettingsStore& settings, GifSaveOptionsDialog& dialog);

}  // namespace pixmara
