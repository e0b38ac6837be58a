#pragma once
// The frame-showing side of an edit view, without any window: which frame
// of its document the view shows (Show Frame), the window title that goes
// with it, and the registry of views per document that "update all views"
// walks. The edit view widget derives from it and supplies the hooks.

#include <cstdint>
#include <string>
#include <vector>

#include "image/CAnimDoc.h"

namespace pixmara {

// Windows that follow the document's frames: the animation editor with its
// thumbnails, the layer editor and the palette windows. The animation
// editor sets one with setAnimationEditorHooks; every call does nothing
// while none is set.
class AnimationEditorHooks {
public:
    virtual ~AnimationEditorHooks() = default;
    // Update all views: refresh the layer editor and the animation editor.
    virtual void refreshEditors(CAnimDoc&) {}
    // Show Frame: repaint the palette windows and the thumbnails.
    virtual void refreshForShownFrame(CAnimDoc&) {}
    // The editor-open state that play saves and restores.
    virtual bool editorOpen() const { return false; }
    virtual void setEditorOpen(bool) {}
    // Shows the editor again after play (when it exists) and repaints it.
    virtual void showEditorAgain() {}
    virtual void repaintEditor() {}
};
void setAnimationEditorHooks(AnimationEditorHooks* hooks);  // nullptr to forget
AnimationEditorHooks& animationEditorHooks();

// The commands of the "&Anim" menu, the Animation toolbar and their keys.
enum class FrameCommand {
    AddFrame = 32757,
    RemoveFrame = 33515,
    GoBack = 32881,
    Advance = 32880,
    GoToFrame = 32882,
    PlayLoop = 32883,
    PlayOnce = 32884,
    PlayPingPong = 32885,
    StopAnimation = 33524,  // the menu item
    StopKey = 33650,        // Space
    AnimationEditor = 32886,
};

class PlaybackView;

// What an edit view asks of the frame commands: run a command of the
// "&Anim" menu on it, take one timed playback step, and tell how long until
// the next step is due. The frame commands of the animation code serve it.
class FramePlayer {
public:
    virtual ~FramePlayer() = default;
    virtual void run(FrameCommand command, PlaybackView& view) = 0;
    virtual void step(PlaybackView& view) = 0;
    virtual uint32_t msUntilNextStep(const PlaybackState& playback) = 0;
};

class PlaybackView {
public:
    explicit PlaybackView(CAnimDoc& doc);
    virtual ~PlaybackView();
    PlaybackView(const PlaybackView&) = delete;
    PlaybackView& operator=(const PlaybackView&) = delete;

    CAnimDoc& document() const { return doc_; }
    AnimFrame* shownFrame() const { return shown_; }
    // The shown frame is about to go (or to move): the brush preview comes
    // off it while it still exists, and whoever paints on it lets go.
    void forgetShownFrame();

    // Makes frame index the one this view shows and rebuilds the document's
    // title; does nothing when the document has no such frame.
    void showFrame(int index);

    // The standard update: show the document's current frame and repaint.
    virtual void updateView();

    // Hooks the edit view supplies.
    virtual bool isActiveView() const { return false; }
    virtual void eraseToolPreview() {}
    // The active view's shown frame is the frame the tools paint on.
    virtual void paintFrameChanged(AnimFrame*) {}
    virtual void titleChanged(const std::string&) {}
    virtual void repaintView() {}
    virtual void refreshCursor() {}
    // Replays the cursor position to the tool so its preview reappears.
    virtual void replayMouse() {}
    // Playback started or stopped with this view as the playing view.
    virtual void playStateChanged() {}

    // Every view of a document, in creation order.
    static std::vector<PlaybackView*> viewsOf(const CAnimDoc& doc);

private:
    CAnimDoc& doc_;
    AnimFrame* shown_ = nullptr;
};

// The title for frame index of doc: batch, single picture or animation
// text, the colour depth of the frame and, while playing, the shown rate.
std::string frameTitle(const CAnimDoc& doc, int index, const AnimFrame& frame);
// A title as a window shows it: "*" before it while the document has
// unsaved changes, as desktop programs mark them.
std::string displayTitle(const CAnimDoc& doc, const std::string& title);

// Update all views: refresh the editors, then update every view of the
// document except the sender.
void updateAllViews(CAnimDoc& doc, PlaybackView* sender);

}  // namespace pixmara
