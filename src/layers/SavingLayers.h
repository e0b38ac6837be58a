#pragma once
// Saving a frame whose layers are all hidden: layer 0 is shown for the
// save, so the picture written is not the last compiled image by chance,
// and hidden again afterwards.

#include "image/CAnimDoc.h"
#include "layers/LayerServices.h"

namespace pixmara {

class FirstLayerShownForSaving {
public:
    // prompter may be null: a batch save tells the user only while its
    // first image is processed.
    FirstLayerShownForSaving(const CAnimDoc& doc, AnimFrame& frame, platform::Prompter* prompter);
    ~FirstLayerShownForSaving();
    FirstLayerShownForSaving(const FirstLayerShownForSaving&) = delete;
    FirstLayerShownForSaving& operator=(const FirstLayerShownForSaving&) = delete;

    // True when layer 0 had to be shown.
    bool applied() const { return applied_; }

private:
    AnimFrame& frame_;
    bool applied_ = false;
};

}  // namespace pixmara
