#pragma once
// The unsaved-changes question asked before a document closes.

#include <functional>

#include "image/CAnimDoc.h"
#include "platform/Prompter.h"

namespace pixmara {

struct SaveFlows {
    std::function<bool()> save;    // Save in place
    std::function<bool()> saveAs;  // Save As
};

// True when the document may close: unmodified, or the user answered No,
// or Yes and the save went through. Cancel, or a failed save, keeps it open.
bool SaveModified(CAnimDoc& doc, platform::Prompter& prompter, const SaveFlows& flows);

}  // namespace pixmara
