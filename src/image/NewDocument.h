#pragma once
// Building a new document of a given kind from the New dialogs.

#include "image/CAnimDoc.h"

namespace pixmara {

class SettingsStore;
namespace platform {
class Prompter;
}

// What the command that starts a new document asks for.
enum NewDocumentKind {
    kNewImage = 0,
    kNewAnimation = 1,
    kNewComposed = 2,
    kNewFromBrush = 7,
    kNewFromClipboard = 8,
    kNewDuplicate = 9,
    kNewBatch = 10,
};

// The two run-long counters of untitled names.
struct UntitledCounters {
    int pictures = 1;
    int animations = 1;
};

struct NewDocumentContext {
    SettingsStore& settings;
    platform::Prompter& prompter;
    UntitledCounters& counters;
    const AnimFrame* paintFrame = nullptr;  // the frame the tools paint on (duplicate)
};

// Fills an empty document; false when the user cancelled or the values
// cannot make an image (the caller then discards the document).
bool BuildNewDocument(CAnimDoc& doc, int kind, NewDocumentContext& context);

// Asks "Select File Type"; returns the kind to build, or -1 when closed.
int AskNewDocumentKind(platform::Prompter& prompter);

}  // namespace pixmara
