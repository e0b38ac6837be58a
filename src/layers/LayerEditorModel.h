#pragma once
// What the "Image Layers" window shows and does, without any widgets: the
// three layer layerSlots over the document's layerScroll, the alpha-channel
// section, which controls are shown and enabled, and every action the
// window's controls start. The Qt window draws a State and forwards clicks.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "image/CAnimDoc.h"
#include "layers/LayerServices.h"

namespace pixmara {

class LayerEditorModel {
public:
    static constexpr int kSlots = 3;

    struct Slot {
        int layerIndex = -1;          // layerScroll + slot; -1 when there is no such layer
        std::string caption;          // "Layer %d"
        bool captionVisible = false;  // caption and thumbnail exist only for a layer
        bool showVisible = false;     // Show box and opacity edit
        bool showChecked = false;
        std::string opacityText;
        bool outlined = false;  // the edited item
        const COXDIB* image = nullptr;
    };

    struct State {
        std::array<Slot, kSlots> layerSlots;
        int scrollMaximum = 0, scrollPage = 3, scrollPosition = 0;
        bool newEnabled = false, deleteEnabled = false, swapEnabled = false;
        std::string alphaButtonText = "Create";
        bool alphaButtonEnabled = false;
        bool calculateEnabled = false;
        bool alphaShowVisible = false, alphaShowChecked = false;
        bool alphaOutlined = false;
        const COXDIB* alphaImage = nullptr;  // shown as greys
        bool swapMode = false;
    };

    // services.prompter must be set; updateAllViews is called after every
    // change, after the compiled image has been refreshed.
    explicit LayerEditorModel(LayerServices services);

    // The window follows the active view: the document and its shown frame.
    void setDocument(CAnimDoc* doc, int frameIndex);
    CAnimDoc* document() const;  // nullptr once the document has been closed
    AnimFrame* frame() const;
    int frameIndex() const { return frameIndex_; }

    State state() const;

    // Controls. Each returns true when the document changed.
    bool newLayer();
    bool deleteLayer();  // asks "Confirm Delete" first
    void startSwap();
    void endSwap() { swapMode_ = false; }
    bool swapMode() const { return swapMode_; }
    bool selectSlot(int slot);  // 0..2, top slot first
    bool selectAlpha();
    bool setShow(int slot, bool show);
    bool setAlphaShown(bool show);
    // An opacity edit's new text; returns the text the edit must show
    // ("100" for anything above 100, "0" below 0, otherwise the text).
    std::string editOpacity(int slot, const std::string& text);
    bool createOrDeleteAlpha();  // the "Create" / "Delete" button
    bool calculateAlpha();
    void setScroll(int position);

    // True while the alpha channel is the edited image (the small palette
    // window is shown then).
    bool alphaSelected() const;

    LayerServices& services() { return services_; }

private:
    bool select(int layerIndex, bool alpha);
    // select without telling the views (the caller does, once).
    bool choose(int layerIndex, bool alpha);
    void changed(AnimFrame& frame);
    LayerServices quiet() const;
    void restoreForegroundAfterAlpha(CAnimDoc& doc);

    LayerServices services_;
    CAnimDoc* doc_ = nullptr;
    int frameIndex_ = 0;
    bool swapMode_ = false;
    // The foreground index the document had before the alpha channel was
    // selected, and the document it belongs to.
    std::optional<uint8_t> rememberedForeground_;
    const CAnimDoc* rememberedFor_ = nullptr;
};

// The colour references stay different: setting one to the other's index
// gives the other the old value.
void setForegroundIndex(CAnimDoc& doc, int index);
void setBackgroundIndex(CAnimDoc& doc, int index);

}  // namespace pixmara
