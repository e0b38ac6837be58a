#pragma once
// The backup of a live adjustment dialog: a full copy of the edited image
// taken when the dialog opens. Every recomputation reads the backup and
// writes the image, so moving a slider back and forth never accumulates;
// restore() puts the exact image from before back.

#include "image/COXDIB.h"
#include "process/AdjustColourBalance.h"
#include "process/ProcessOperations.h"

namespace pixmara {

class LiveAdjustment {
public:
    explicit LiveAdjustment(COXDIB& image) : image_(image), backup_(image) {}

    void colourBalance(const ColourBalance& values);
    // Contrast, Intensity or Gamma with one slider value.
    void apply(ProcessOp op, int value);
    void restore() { image_.CopyFrom(backup_); }
    const COXDIB& backup() const { return backup_; }

private:
    COXDIB& image_;
    const COXDIB backup_;
};

}  // namespace pixmara
