/*
 * Turns one document frame's layer list and alpha channel into a widget-free State for the Image
 * Layers window, and carries out the window's actions on them. The model holds only a document
 * pointer and a frame index, and re-checks both against the open documents on every call, so a
 * closed document turns each action into a no-op. Selection changes go through choose(). It parks
 * the edited item's colours and Show state in the document and writes them back to that item when
 * it is left. Each successful action ends in changed(), which refreshes the compiled image and
 * notifies the views once.
 */
#include "layers/LayerEditorModel.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "layers/AlphaChannel.h"
#include "layers/CompiledImage.h"
#include "layers/LayerMessages.h"
#include "layers/LayerOperations.h"
#include "platform/Prompter.h"

namespace pixmara {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Out-of-range values are pinned rather than wrapped: 300 gives 255 and -5 gives 0.
uint8_t colourIndex(int value) { return uint8_t(std::clamp(value, 0, 255)); }

// The flag alone is not enough: an alpha channel counts only when its image exists too.
bool frameHasAlpha(const AnimFrame& f) { return f.hasAlpha && f.alpha; }
bool editingAlpha(const AnimFrame& f) { return frameHasAlpha(f) && f.editingAlpha; }

// The stored layerScroll is clamped to 0..count-1 each time it is read, so a value left from a
// longer layer list still gives a valid top slot; with no layers it is 0.
int visibleScroll(const CAnimDoc& doc, const AnimFrame& f) {
    return std::clamp(doc.layerScroll, 0, std::max(0, int(f.layers.size()) - 1));
}

// Standard text-to-integer conversion: optional sign, then digits; stops at
// the first other character; saturates.
long long parseInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // A sign counts only right after leading spaces: " -42x" gives -42, while "abc" or an empty
    // string gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return negative ? -value : value;
}

}  // namespace

void setForegroundIndex(CAnimDoc& doc, int index) {
    const uint8_t v = colourIndex(index);
    // Example: with foreground 5 and background 7, setting the foreground to 7 moves 5 into the
    // background, so the two indices are exchanged instead of becoming equal.
    if (v == doc.background) doc.background = doc.foreground;
    doc.foreground = v;
}

void setBackgroundIndex(CAnimDoc& doc, int index) {
    const uint8_t v = colourIndex(index);
    if (v == doc.foreground) doc.foreground = doc.background;
    doc.background = v;
}

LayerEditorModel::LayerEditorModel(LayerServices services) : services_(std::move(services)) {}

void LayerEditorModel::setDocument(CAnimDoc* doc, int frameIndex) {
    // Only a change of document cancels swap mode; a new frame index in the same document keeps
    // it.
    if (doc != doc_) swapMode_ = false;
    doc_ = doc;
    frameIndex_ = frameIndex;
}

CAnimDoc* LayerEditorModel::document() const {
    if (!doc_) return nullptr;
    const auto& open = CAnimDoc::openDocuments();
    // The stored pointer is only compared with the open list and is returned only once found
    // there, so a closed document's dangling pointer yields nullptr.
    return std::find(open.begin(), open.end(), doc_) != open.end() ? doc_ : nullptr;
}

AnimFrame* LayerEditorModel::frame() const {
    CAnimDoc* doc = document();
    if (!doc || frameIndex_ < 0 || size_t(frameIndex_) >= doc->frames.size()) return nullptr;
    return doc->frames[size_t(frameIndex_)].get();
}

bool LayerEditorModel::alphaSelected() const {
    const AnimFrame* f = frame();
    return f && editingAlpha(*f);
}

LayerEditorModel::State LayerEditorModel::state() const {
    State s;
    s.swapMode = swapMode_;
    const CAnimDoc* doc = document();
    const AnimFrame* f = frame();
    // Without a document or frame the State keeps its defaults: every control disabled and no slot
    // filled, with only swapMode copied.
    if (!doc || !f) return s;

    const int count = int(f->layers.size());
    const int scroll = visibleScroll(*doc, *f);
    const int lowest = lowestVisibleLayer(*f);
    // While the alpha channel is edited, current is -1, so no layer slot is outlined.
    const int current = editingAlpha(*f) ? -1 : effectiveCurrentLayer(*f);
    for (int k = 0; k < kSlots; ++k) {
        Slot& slot = s.layerSlots[size_t(k)];
        const int index = scroll + k;
        // The caption is filled even for a missing layer; captionVisible stays false for it.
        slot.caption = "Layer " + std::to_string(index + 1);
        if (index >= count) continue;
        const Layer& layer = f->layers[size_t(index)];
        slot.layerIndex = index;
        slot.captionVisible = true;
        slot.image = &layer.image;
        // The lowest visible layer's opacity does not count, and layer 0 is
        // always the picture: neither gets a Show box or an opacity edit.
        slot.showVisible = index != 0 && index != lowest;
        slot.showChecked = layer.visible;
        slot.opacityText = std::to_string(layer.opacity);
        slot.outlined = index == current;
    }
    // The scroll range runs to the last layer index: five layers give positions 0..4.
    s.scrollMaximum = std::max(0, count - 1);
    s.scrollPosition = scroll;
    s.newEnabled = true;
    // Matches deleteLayer's guard: a layer must remain, and the alpha channel must not be the
    // edited item.
    s.deleteEnabled = count > 1 && !editingAlpha(*f);
    s.swapEnabled = count > 1;
    const bool hasAlpha = frameHasAlpha(*f);
    s.alphaButtonEnabled = true;
    s.alphaButtonText = hasAlpha ? "Delete" : "Create";
    s.calculateEnabled = hasAlpha;
    s.alphaShowVisible = hasAlpha && !editingAlpha(*f);
    s.alphaShowChecked = hasAlpha && f->alphaShown;
    s.alphaOutlined = editingAlpha(*f);
    s.alphaImage = hasAlpha ? f->alpha.get() : nullptr;
    return s;
}

LayerServices LayerEditorModel::quiet() const {
    // The window tells the views once, after the whole action.
    LayerServices s = services_;
    // Helpers given this copy find no updateAllViews, which leaves the single notification to
    // changed().
    s.updateAllViews = nullptr;
    return s;
}

void LayerEditorModel::changed(AnimFrame& f) {
    // Callers must have checked document(), because it is dereferenced here without a test.
    CAnimDoc& doc = *document();
    invalidateCompiledImage(f);
    refreshCompiledImage(doc, f, quiet());
    services_.viewsChanged();
}

bool LayerEditorModel::newLayer() {
    CAnimDoc* doc = document();
    AnimFrame* f = frame();
    if (!doc || !f) return false;
    // Images of 8 bits or fewer cannot hold layers; the user is told and nothing changes.
    if (f->image.GetBitCount() <= 8) {
        services_.prompter->message(layertext::kNotAvailableCaption, layertext::kLayersNeedTrueColourText,
                                    Icon::Information);
        return false;
    }
    const bool plain = f->layers.empty();
    // A failed first addLayer has changed nothing, so the frame is left as it was.
    if (!addLayer(*doc, *f, quiet())) return false;
    // The first "New" gives the picture as layer 0 and a blank layer 1.
    if (plain) addLayer(*doc, *f, quiet());
    doc->setModified(true);
    // A layer is added to be painted on: it becomes the selected one, in
    // the bottom slot when it would be below the three shown.
    const int added = int(f->layers.size()) - 1;
    // Example: with four layers (added = 3) and scroll 0, 3 >= 0 + 3, so scroll becomes 1 and the
    // slots show layers 1 to 3, with the new one at the bottom.
    if (added >= visibleScroll(*doc, *f) + kSlots) doc->layerScroll = added - kSlots + 1;
    // choose() also ends any swap mode; the single view refresh follows in changed().
    choose(added, false);
    changed(*f);
    return true;
}

bool LayerEditorModel::deleteLayer() {
    CAnimDoc* doc = document();
    AnimFrame* f = frame();
    if (!doc || !f || f->layers.size() < 2 || editingAlpha(*f) || effectiveCurrentLayer(*f) < 0) return false;
    if (services_.prompter->ask(layertext::kConfirmDeleteCaption, layertext::kConfirmDeleteLayerText,
                                Buttons::YesNo) != Answer::Yes)
        return false;
    // The qualified name calls the free layer operation, not this method; that operation clamps a
    // currentLayer past the end to the last layer.
    pixmara::deleteLayer(*doc, *f, f->currentLayer);
    // The layer that is now current is the selected one: its transparent
    // colour is the background colour again.
    const int current = effectiveCurrentLayer(*f);
    // Deleting one of two layers with no alpha channel collapses the frame to the plain picture;
    // current is then -1 and the colours are left as they are.
    if (current >= 0) setBackgroundIndex(*doc, f->layers[size_t(current)].transparentIndex);
    changed(*f);
    return true;
}

void LayerEditorModel::startSwap() {
    const AnimFrame* f = frame();
    // This only arms swap mode; the exchange itself happens in choose() at the next layer
    // selection.
    if (f && f->layers.size() > 1) swapMode_ = true;
}

bool LayerEditorModel::selectSlot(int slot) {
    const CAnimDoc* doc = document();
    const AnimFrame* f = frame();
    if (!doc || !f || slot < 0 || slot >= kSlots) return false;
    // choose() rejects an index past the last layer, so clicking an empty slot does nothing.
    return select(visibleScroll(*doc, *f) + slot, false);
}

bool LayerEditorModel::selectAlpha() { return select(-1, true); }

void LayerEditorModel::restoreForegroundAfterAlpha(CAnimDoc& doc) {
    // The remembered index is applied only to the document it came from. It is dropped in every
    // case, so it cannot carry over into a later selection.
    if (rememberedForeground_ && rememberedFor_ == &doc) setForegroundIndex(doc, *rememberedForeground_);
    rememberedForeground_.reset();
    rememberedFor_ = nullptr;
}

bool LayerEditorModel::select(int layerIndex, bool alpha) {
    if (!choose(layerIndex, alpha)) return false;
    changed(*frame());
    return true;
}

bool LayerEditorModel::choose(int layerIndex, bool alpha) {
    CAnimDoc* doc = document();
    AnimFrame* f = frame();
    if (!doc || !f) return false;
    // Any choice consumes swap mode, even one refused below.
    const bool swapping = swapMode_;
    swapMode_ = false;
    // Below 24 bits nothing can be selected. A message appears only when an existing alpha channel
    // was asked for; a layer request fails silently.
    if (f->image.GetBitCount() <= 23) {
        if (alpha && frameHasAlpha(*f))
            services_.prompter->message(layertext::kNotAvailableCaption, layertext::kPaletteAlphaNotEditableText,
                                        Icon::Information);
        return false;
    }
    if (alpha ? !frameHasAlpha(*f) : (layerIndex < 0 || layerIndex >= int(f->layers.size()))) return false;

    const bool wasEditingAlpha = editingAlpha(*f);
    const int previous = wasEditingAlpha ? -1 : effectiveCurrentLayer(*f);
    // The previous and chosen layers exchange images, so the picture that was being edited moves
    // to layerIndex and stays selected there.
    if (swapping && !alpha && previous >= 0) swapLayers(*doc, *f, previous, layerIndex);

    // Leaving an item keeps its colours, then its own Show state comes back.
    if (wasEditingAlpha) {
        f->alphaForeground = doc->foreground;
        f->alphaBackground = doc->background;
        f->alphaShown = doc->savedShow;
    } else if (previous >= 0) {
        Layer& left = f->layers[size_t(previous)];
        left.transparentIndex = doc->background;
        // While an item is edited it is forced visible, and savedShow holds its real Show state.
        // For example, a hidden layer 2 shows while it is edited and hides again when layer 1 is
        // chosen.
        left.visible = doc->savedShow;
    }

    if (alpha) {
        f->editingAlpha = true;
        f->currentLayer = -1;
        // The foreground is remembered only when coming from a layer, so re-selecting the alpha
        // channel does not replace the remembered colour with a grey level.
        if (!wasEditingAlpha) {
            rememberedForeground_ = doc->foreground;
            rememberedFor_ = doc;
        }
        setForegroundIndex(*doc, f->alphaForeground);
        setBackgroundIndex(*doc, f->alphaBackground);
        doc->savedShow = f->alphaShown;
        f->alphaShown = true;
    } else {
        Layer& chosen = f->layers[size_t(layerIndex)];
        f->currentLayer = layerIndex;
        f->editingAlpha = false;
        // Going back to a layer restores the foreground from before the alpha channel was
        // selected; the background becomes the layer's transparent colour.
        if (wasEditingAlpha) restoreForegroundAfterAlpha(*doc);
        setBackgroundIndex(*doc, chosen.transparentIndex);
        doc->savedShow = chosen.visible;
        chosen.visible = true;
    }
    doc->setModified(true);
    return true;
}

bool LayerEditorModel::setShow(int slot, bool show) {
    CAnimDoc* doc = document();
    AnimFrame* f = frame();
    if (!doc || !f || slot < 0 || slot >= kSlots) return false;
    const int index = visibleScroll(*doc, *f) + slot;
    if (index >= int(f->layers.size())) return false;
    // The selected layer can be hidden here too; choose() makes it visible again only when it is
    // next selected.
    f->layers[size_t(index)].visible = show;
    // The user's choice for the selected layer is what it returns to when
    // another item is selected.
    if (!editingAlpha(*f) && index == effectiveCurrentLayer(*f)) doc->savedShow = show;
    doc->setModified(true);
    changed(*f);
    return true;
}

bool LayerEditorModel::setAlphaShown(bool show) {
    CAnimDoc* doc = document();
    AnimFrame* f = frame();
    if (!doc || !f || !frameHasAlpha(*f)) return false;
    f->alphaShown = show;
    // Only while the alpha channel is edited does its Show box become the value restored on
    // leaving it.
    if (editingAlpha(*f)) doc->savedShow = show;
    doc->setModified(true);
    changed(*f);
    return true;
}

std::string LayerEditorModel::editOpacity(int slot, const std::string& text) {
    CAnimDoc* doc = document();
    AnimFrame* f = frame();
    const long long value = parseInteger(text);
    // The shown text follows the parsed value: "150" shows "100" and "-3" shows "0", while "42abc"
    // keeps its text and stores an opacity of 42.
    const std::string shown = value > 100 ? "100" : value < 0 ? "0" : text;
    // The corrected text is returned even when no layer stands behind the slot.
    if (!doc || !f || slot < 0 || slot >= kSlots) return shown;
    const int index = visibleScroll(*doc, *f) + slot;
    if (index >= int(f->layers.size())) return shown;
    f->layers[size_t(index)].opacity = int(std::clamp<long long>(value, 0, 100));
    doc->setModified(true);
    changed(*f);
    return shown;
}

bool LayerEditorModel::createOrDeleteAlpha() {
    CAnimDoc* doc = document();
    AnimFrame* f = frame();
    if (!doc || !f) return false;
    if (!frameHasAlpha(*f)) {
        // Creating needs no confirmation; only deleting asks first.
        if (!createAlphaChannel(*doc, *f, quiet())) return false;
        changed(*f);
        return true;
    }
    if (services_.prompter->ask(layertext::kConfirmDeleteCaption, layertext::kConfirmDeleteAlphaText,
                                Buttons::YesNo) != Answer::Yes)
        return false;
    const bool wasEditing = editingAlpha(*f);
    deleteAlphaChannel(*doc, *f, quiet());
    if (wasEditing) {
        // Painting leaves the grey levels behind with the alpha channel.
        restoreForegroundAfterAlpha(*doc);
        const int current = effectiveCurrentLayer(*f);
        // The background returns to the transparent colour of the layer now edited.
        if (current >= 0) setBackgroundIndex(*doc, f->layers[size_t(current)].transparentIndex);
    }
    changed(*f);
    return true;
}

bool LayerEditorModel::calculateAlpha() {
    CAnimDoc* doc = document();
    AnimFrame* f = frame();
    // A failed calculation returns false before any refresh.
    if (!doc || !f || !calculateAlphaChannel(*doc, *f, quiet())) return false;
    changed(*f);
    return true;
}

void LayerEditorModel::setScroll(int position) {
    CAnimDoc* doc = document();
    AnimFrame* f = frame();
    if (!doc || !f) return;
    // This uses the same clamp as visibleScroll; the document is not marked modified and no views
    // are told.
    doc->layerScroll = std::clamp(position, 0, std::max(0, int(f->layers.size()) - 1));
}

}  // namespace pixmara
