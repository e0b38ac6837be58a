#include "view/PlaybackView.h"

#include <algorithm>
#include <cstdio>

#include "platform/FileIO.h"
#include "view/FrameShowHook.h"

namespace pixmara {

namespace {
std::vector<PlaybackView*>& registry() {
    static std::vector<PlaybackView*> views;
    return views;
}

AnimationEditorHooks*& editorHooks() {
    static AnimationEditorHooks* hooks = nullptr;
    return hooks;
}

AnimationEditorHooks& noHooks() {
    static AnimationEditorHooks none;
    return none;
}
}  // namespace

void setAnimationEditorHooks(AnimationEditorHooks* hooks) { editorHooks() = hooks; }
AnimationEditorHooks& animationEditorHooks() { return editorHooks() ? *editorHooks() : noHooks(); }

namespace {
// The modified flag changed: every view of the document shows its title again.
void announceModified(CAnimDoc& doc) {
    for (PlaybackView* v : PlaybackView::viewsOf(doc)) v->titleChanged(doc.title);
}
}  // namespace

PlaybackView::PlaybackView(CAnimDoc& doc) : doc_(doc) {
    registry().push_back(this);
    CAnimDoc::setModifiedObserver(&announceModified);
}

PlaybackView::~PlaybackView() {
    auto& views = registry();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    if (doc_.playback.playingView == this) doc_.playback.playingView = nullptr;
}

std::vector<PlaybackView*> PlaybackView::viewsOf(const CAnimDoc& doc) {
    std::vector<PlaybackView*> out;
    for (PlaybackView* v : registry())
        if (&v->doc_ == &doc) out.push_back(v);
    return out;
}

void PlaybackView::showFrame(int index) {
    AnimFrame* frame = doc_.FrameAt(index);
    if (!frame) return;
    // The brush preview comes off whether or not this view has the keyboard
    // focus: a preview left in the frame being left would stay in its
    // pixels, since the painter forgets its backing when the frame changes.
    eraseToolPreview();
    runFrameShowHook(doc_, *frame);
    shown_ = frame;
    // Always announced: whoever paints decides whether this is its view. A
    // painter left on a frame that was just removed would point at freed memory.
    paintFrameChanged(frame);
    doc_.title = frameTitle(doc_, index, *frame);
    for (PlaybackView* v : viewsOf(doc_)) v->titleChanged(doc_.title);
    animationEditorHooks().refreshForShownFrame(doc_);
}

void PlaybackView::forgetShownFrame() {
    if (!shown_) return;
    eraseToolPreview();
    shown_ = nullptr;
    paintFrameChanged(nullptr);
}

void PlaybackView::updateView() {
    showFrame(doc_.currentFrame);
    repaintView();
}

std::string displayTitle(const CAnimDoc& doc, const std::string& title) {
    return doc.isModified() ? "*" + title : title;
}

std::string frameTitle(const CAnimDoc& doc, int index, const AnimFrame& frame) {
    char buf[64];
    std::string title;
    if (doc.isBatch) {
        std::snprintf(buf, sizeof buf, "Batch Convert: Image %d of %d", index + 1, doc.frameCount);
        title = buf;
    } else if (doc.frameCount < 2) {
        // A document never saved has only the name it was given.
        title = isUntitledPath(doc.path) ? platform::fileNameOf(doc.path) : doc.path;
    } else {
        std::string name = platform::fileNameOf(doc.path);
        const auto dot = name.rfind('.');
        if (dot != std::string::npos) name.erase(dot);
        std::snprintf(buf, sizeof buf, ": Frame %d of %d", index + 1, doc.frameCount);
        title = "Animation " + name + buf;
    }
    const int bits = frame.depth ? frame.depth : frame.image.GetBitCount();
    if (bits > 8) title += " (True Colour)";
    else if (bits == 4) title += " (16 Colours)";
    else if (bits == 1) title += " (2 Colours)";
    else if (bits == 8) title += " (256 Colours)";
    if (doc.playback.playing) {
        std::snprintf(buf, sizeof buf, " [%.2f FPS]", double(doc.playback.shownFramesPerSecond));
        title += buf;
    }
    return title;
}

void updateAllViews(CAnimDoc& doc, PlaybackView* sender) {
    animationEditorHooks().refreshEditors(doc);
    for (PlaybackView* v : PlaybackView::viewsOf(doc))
        if (v != sender) v->updateView();
}

}  // namespace pixmara
