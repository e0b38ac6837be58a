/*
 * Carries out the frame and playback commands on a document through the view that issued them. run
 * checks frameCommandEnabled, then dispatches. Frame edits change doc.frames, renumber them, reset
 * rangeLast to frameCount and show the new current frame. The play commands set the document's
 * shared PlaybackState, whose position is a 1-based fractional frame number. On each tick of the
 * playing view, step turns the clock's elapsed milliseconds into frame steps. showStep then shows
 * the frame at that position without moving currentFrame, and each play change ends in
 * applyEditorRule, which records or restores the animation editor's open state.
 */
#include "anim/PlaybackCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "anim/AviDocument.h"
#include "image/Undo.h"
#include "settings/SettingsStore.h"

namespace pixmara {

bool frameCommandEnabled(const CAnimDoc& doc, FrameCommand command) {
    // Every command not listed below, including Remove Frame and Go to Frame, needs a real
    // sequence: a batch, or a document with fewer than two frames, disables it.
    const bool sequence = !doc.isBatch && doc.frameCount >= 2;
    switch (command) {
        case FrameCommand::AddFrame:
        // Add Frame stays enabled even in a batch (addFrame returns on a batch itself), and the
        // Space stop key is never disabled.
        case FrameCommand::StopKey: return true;
        // The editor cannot be opened on a batch or while the document plays.
        case FrameCommand::AnimationEditor: return !doc.isBatch && !doc.playback.playing;
        default: return sequence;
    }
}

float framesPerSecondSetting(SettingsStore& settings) {
    // An absent key yields the empty default, which converts to 0 and so to the 2.0 rate below.
    const std::string text = settings.getString("Animation Controls", "Frames Per Second", "");
    // Standard text-to-number conversion (leading blanks, optional sign, the
    // longest number prefix), independent of the user's locale.
    size_t i = text.find_first_not_of(" \t\r\n\f\v");
    double value = 0.0;
    if (i != std::string::npos) {
        // std::from_chars rejects a leading '+', so it is skipped here: " +12.5" reads as 12.5,
        // while "abc" fails and leaves 0.
        if (text[i] == '+') ++i;
        const auto res = std::from_chars(text.data() + i, text.data() + text.size(), value);
        if (res.ec != std::errc() || !std::isfinite(value)) value = 0.0;
    }
    const float rate = float(value);
    // Only 0 (absent, empty, unreadable or a literal 0) and a float overflow fall back to 2.0; a
    // negative value passes through, and msUntilNextStep and step then treat it as a stalled rate.
    return rate == 0.0f || !std::isfinite(rate) ? 2.0f : rate;
}

void initPlaybackState(CAnimDoc& doc, SettingsStore& settings) {
    // A movie or animated GIF plays at the rate its file gives: the loader
    // left a rate other than a new document's.
    const float loadedRate = doc.playback.framesPerSecond;
    // A file whose rate equals a new document's default rate cannot be told apart, so it takes the
    // setting instead.
    const bool rateFromFile = doc.loadedFromFile && loadedRate != PlaybackState{}.framesPerSecond;
    // Everything else in the playback state starts fresh; only the rate is carried over.
    doc.playback = PlaybackState{};
    doc.playback.framesPerSecond = rateFromFile ? loadedRate : framesPerSecondSetting(settings);
    doc.playback.rangeLast = doc.frameCount;
}

std::string copyFrameName(const std::string& name) {
    static const std::string kCopy = "_Copy";
    // "walk_Copy.bmp" reads no digits, so n goes 0, then 1, then 2, giving "walk_Copy2.bmp";
    // "walk_Copy2.bmp" gives "walk_Copy3.bmp".
    const auto at = name.find(kCopy);
    if (at != std::string::npos) {
        const size_t digits = at + kCopy.size();
        long long n = 0;
        // Parsing stops at the first non-digit, or once n reaches a billion, so a long digit run
        // cannot overflow n.
        for (size_t i = digits; i < name.size() && name[i] >= '0' && name[i] <= '9' && n < 1000000000; ++i)
            n = n * 10 + (name[i] - '0');
        ++n;
        if (n == 1) n = 2;
        // Anything after the digits, such as the old extension, is dropped and replaced by ".bmp".
        return name.substr(0, digits) + std::to_string(n) + ".bmp";
    }
    const auto dot = name.rfind('.');
    // Without "_Copy" the extension after the last dot is dropped: "walk.bmp" becomes
    // "walk_Copy.bmp".
    return (dot == std::string::npos ? std::string() : name.substr(0, dot)) + "_Copy.bmp";
}

namespace {
// The step's timing: the period in double precision and its whole
// milliseconds (kept within the 32-bit clock's range).
struct Period {
    // Fractional period, used to turn elapsed time into a fractional number of steps.
    double ms;
    // Whole part of the period; a step waits until elapsed time is strictly greater than this.
    uint32_t wholeMs;
};
// Starts or ends play. The playback step clears `stepping` on each tick,
// but it runs only while the document plays: ending play clears it here,
// or the tools would go on treating every hover as a play step and never
// show the brush preview again.
void setPlaying(PlaybackState& pb, bool playing) {
    pb.playing = playing;
    if (!playing) pb.stepping = false;
}

Period periodOf(float framesPerSecond) {
    const double period = 1000.0 / double(framesPerSecond);
    // The cap keeps the uint32_t conversion in range for very small positive rates.
    return {period, uint32_t(std::min(period, 1.0e9))};
}
}  // namespace

uint32_t msUntilNextStep(const PlaybackState& pb, uint32_t now) {
    // A zero, negative or NaN rate never advances, so the caller only re-checks every 100 ms.
    if (!(pb.framesPerSecond > 0)) return 100;
    const Period p = periodOf(pb.framesPerSecond);
    // Unsigned subtraction, so the result stays right across a wrap of the 32-bit clock.
    const uint32_t elapsed = now - uint32_t(pb.lastTick);
    const uint64_t due = uint64_t(p.wholeMs) + 1;  // strictly more than a whole period
    // At 10 fps the period is 100 ms and due is 101; 40 ms after the last tick the answer is 61.
    return elapsed >= due ? 1 : uint32_t(std::max<uint64_t>(1, due - elapsed));
}

uint32_t FrameCommands::msUntilNextStep(const PlaybackState& playback) {
    return pixmara::msUntilNextStep(playback, clock_.milliseconds());
}

void FrameCommands::addFrame(PlaybackView& view) {
    CAnimDoc& doc = view.document();
    if (doc.isBatch) return;
    AnimFrame* current = doc.FrameAt(doc.currentFrame);
    if (!current) return;
    doc.setModified(true);
    view.eraseToolPreview();
    auto frame = std::make_unique<AnimFrame>();
    // The copy's pixels are its own, so edits to one frame leave the other alone.
    current->image.CopyTo(frame->image);
    // The copy keeps the nominal depth of its source: a 16- or 2-colour
    // frame is held in an 8-bit buffer, and its copy has the same colours.
    frame->depth = current->depth ? current->depth : uint8_t(frame->image.GetBitCount());
    frame->width = current->width;
    frame->height = current->height;
    frame->name = copyFrameName(current->name);
    // A copy in a movie document has no place in the movie's file.
    frame->inserted = aviSourceOf(doc) != nullptr;
    // The copy goes right after the current frame and becomes the current frame.
    const int at = doc.currentFrame + 1;
    doc.frames.insert(doc.frames.begin() + at, std::move(frame));
    doc.renumberFrames();
    // The play range follows the frame count after every insertion.
    doc.playback.rangeLast = doc.frameCount;
    doc.currentFrame = at;
    view.showFrame(at);
    animationEditorHooks().repaintEditor();
    view.repaintView();
}

bool FrameCommands::removeFrame(PlaybackView& view) {
    CAnimDoc& doc = view.document();
    doc.setModified(true);
    view.eraseToolPreview();
    view.repaintView();
    // The last remaining frame is never removed; the user gets a message instead.
    if (doc.frames.size() < 2) {
        prompter_.message("Cannot Remove",
                          doc.isBatch ? "Cannot remove, as this is the only image in the batch."
                                      : "Cannot remove, as this is the only frame in the animation.",
                          platform::Icon::Information);
        return false;
    }
    const platform::Answer answer =
        doc.isBatch ? prompter_.ask("Remove Image", "Are you sure you want to remove this image from the batch?",
                                    platform::Buttons::YesNo, platform::Icon::Question)
                    : prompter_.ask("Remove Frame", "Are you sure you want to remove this frame from the animation?",
                                    platform::Buttons::YesNo, platform::Icon::Question);
    if (answer != platform::Answer::Yes) return false;
    // The clamp keeps the index valid even if currentFrame is out of range.
    const int at = std::clamp(doc.currentFrame, 0, int(doc.frames.size()) - 1);
    const AnimFrame* removed = doc.frames[size_t(at)].get();
    // Views that show the frame must let go of it before it is freed.
    std::vector<PlaybackView*> showing;
    for (PlaybackView* v : PlaybackView::viewsOf(doc)) {
        if (v->shownFrame() == removed) {
            v->forgetShownFrame();
            showing.push_back(v);
        }
    }
    // Its undo steps go with it; a frame added later may take its memory.
    forgetUndoStepsOf(doc, *removed);
    // The movie document is told before the frame's memory is freed by the erase below.
    aviFrameRemoved(doc, *removed);
    doc.frames.erase(doc.frames.begin() + at);
    doc.renumberFrames();
    doc.playback.rangeLast = doc.frameCount;
    // Removing the last frame makes the new last frame current; otherwise the following frame
    // moves into the same index and becomes current.
    if (at >= doc.frameCount) doc.currentFrame = doc.frameCount - 1;
    view.forgetShownFrame();
    view.showFrame(doc.currentFrame);
    // The acting view has already shown its new frame; the other views that lost theirs are
    // updated here.
    for (PlaybackView* v : showing)
        if (v != &view) v->updateView();
    view.repaintView();
    return true;
}

void FrameCommands::afterFrameChange(PlaybackView& view) {
    CAnimDoc& doc = view.document();
    view.showFrame(doc.currentFrame);
    // The acting view is passed so that updateAllViews can leave it out, since it was just shown.
    updateAllViews(doc, &view);
    view.repaintView();
}

void FrameCommands::goBack(PlaybackView& view) {
    CAnimDoc& doc = view.document();
    // Stepping back from the first frame wraps to the last: with 5 frames, frame 0 goes to 4.
    doc.currentFrame = doc.currentFrame <= 0 ? doc.frameCount - 1 : doc.currentFrame - 1;
    afterFrameChange(view);
}

void FrameCommands::advance(PlaybackView& view) {
    CAnimDoc& doc = view.document();
    // Advancing from the last frame wraps to frame 0.
    doc.currentFrame = doc.currentFrame >= doc.frameCount - 1 ? 0 : doc.currentFrame + 1;
    afterFrameChange(view);
}

void FrameCommands::goToFrame(PlaybackView& view) {
    CAnimDoc& doc = view.document();
    view.eraseToolPreview();
    GoToFrameDialog dialog;
    dialog.number = std::to_string(doc.currentFrame + 1);
    dialog.frameCount = doc.frameCount;
    if (prompter_.run(dialog)) {
        const long long n = textToInt(dialog.number);
        // The typed number is 1-based and clamped: "0" gives frame 0, and "99" with 5 frames gives
        // frame 4.
        doc.currentFrame = int(std::clamp<long long>(n - 1, 0, doc.frameCount - 1));
        view.showFrame(doc.currentFrame);
        updateAllViews(doc, &view);
    }
    view.repaintView();
    view.replayMouse();
}

void FrameCommands::applyEditorRule(CAnimDoc& doc) {
    PlaybackState& pb = doc.playback;
    AnimationEditorHooks& editor = animationEditorHooks();
    if (pb.playing) {
        // While playing, only record whether the editor was open; the editor hides itself while
        // the document plays.
        pb.editorWasOpen = editor.editorOpen();
        return;
    }
    // Restore only what play hid: an editor opened while nothing played
    // keeps its state when Stop is pressed.
    if (pb.editorWasOpen) {
        editor.setEditorOpen(true);
        editor.showEditorAgain();
    }
    pb.editorWasOpen = false;
    editor.repaintEditor();
}

void FrameCommands::playRepeating(PlaybackView& view, PlayMode mode) {
    CAnimDoc& doc = view.document();
    PlaybackState& pb = doc.playback;
    pb.rangeLast = doc.frameCount;
    pb.shownFramesPerSecond = 0.0f;
    // Pressing the current mode's button toggles play on or off.
    if (pb.mode == mode) {
        setPlaying(pb, !pb.playing);
    } else if (pb.playing) {
        // Switching mode during play keeps the position and playing view; the next step uses the
        // new mode.
        pb.mode = mode;
        return;
    } else {
        setPlaying(pb, true);
    }
    // Timing restarts now, so time spent stopped does not count as elapsed.
    pb.lastTick = clock_.milliseconds();
    pb.playingView = &view;
    pb.mode = mode;
    // Position is 1-based: current frame 0 starts at position 1.0.
    pb.position = float(doc.currentFrame + 1);
    view.showFrame(doc.currentFrame);
    updateAllViews(doc, &view);
    view.refreshCursor();
    view.repaintView();
    applyEditorRule(doc);
    animationEditorHooks().repaintEditor();
    view.playStateChanged();
}

void FrameCommands::playOnce(PlaybackView& view) {
    CAnimDoc& doc = view.document();
    PlaybackState& pb = doc.playback;
    pb.rangeLast = doc.frameCount;
    pb.shownFramesPerSecond = 0.0f;
    // Switching to Once while another mode plays restarts at the range's start and shows that
    // frame at once.
    if (pb.mode != PlayMode::Once && pb.playing) {
        pb.mode = PlayMode::Once;
        pb.position = float(pb.rangeFirst);
        pb.lastTick = clock_.milliseconds();
        showStep(view);
        return;
    }
    bool switchedOff = false;
    if (pb.mode == PlayMode::Once) {
        // A second press of Play Once stops play; switchedOff then shows the document's current
        // frame again instead of a play step.
        switchedOff = pb.playing;
        setPlaying(pb, !pb.playing);
    } else {
        setPlaying(pb, true);
    }
    pb.lastTick = clock_.milliseconds();
    pb.playingView = &view;
    pb.mode = PlayMode::Once;
    pb.position = float(pb.rangeFirst);
    if (switchedOff) {
        view.showFrame(doc.currentFrame);
        updateAllViews(doc, &view);
    } else {
        showStep(view);
    }
    view.refreshCursor();
    view.repaintView();
    applyEditorRule(doc);
    animationEditorHooks().repaintEditor();
    view.playStateChanged();
}

void FrameCommands::stop(PlaybackView& view) {
    CAnimDoc& doc = view.document();
    PlaybackState& pb = doc.playback;
    setPlaying(pb, false);
    pb.playingView = &view;
    // Mode returns to Loop, so a later Play Loop press toggles play on, while Play Once and
    // Ping-Pong start as fresh modes.
    pb.mode = PlayMode::Loop;
    view.showFrame(doc.currentFrame);
    updateAllViews(doc, &view);
    view.refreshCursor();
    view.repaintView();
    applyEditorRule(doc);
    view.playStateChanged();
}

void FrameCommands::showStep(PlaybackView& view) {
    CAnimDoc& doc = view.document();
    const int kept = doc.currentFrame;
    // currentFrame is set only while the views draw and then restored, so play never changes the
    // document's current frame: position 3.7 shows index 2, the third frame.
    doc.currentFrame = int(std::trunc(doc.playback.position - 1.0f));
    view.showFrame(doc.currentFrame);
    updateAllViews(doc, &view);
    doc.currentFrame = kept;
    view.repaintView();
}

void FrameCommands::step(PlaybackView& view) {
    CAnimDoc& doc = view.document();
    PlaybackState& pb = doc.playback;
    // stepping is true only while a play tick is in progress; it is cleared on every call, and
    // setPlaying clears it when play ends.
    pb.stepping = false;
    if (!pb.playing) return;
    pb.stepping = true;
    if (!(pb.framesPerSecond > 0)) return;
    const Period period = periodOf(pb.framesPerSecond);
    // Elapsed time on the 32-bit clock, so a clock that wraps keeps playing.
    uint32_t elapsed = clock_.milliseconds() - uint32_t(pb.lastTick);
    // At 10 fps nothing happens until more than 100 ms have passed.
    if (elapsed <= period.wholeMs) return;
    pb.shownFramesPerSecond = pb.framesPerSecond;
    // After a stall advance by less than two frames, never skip ahead.
    const uint64_t limit = std::max<uint64_t>(2 * uint64_t(period.wholeMs), 2);
    if (elapsed >= limit) elapsed = uint32_t(limit - 1);
    const double steps = elapsed / period.ms;
    // lastTick moves only by the time used, so with the cap above the rest of a stall is dropped
    // rather than caught up later.
    pb.lastTick = uint32_t(uint32_t(pb.lastTick) + elapsed);

    // The range always spans the whole sequence, whoever changed the frames.
    pb.rangeLast = doc.frameCount;
    const float last = float(pb.rangeLast);
    const float first = float(pb.rangeFirst);
    switch (pb.mode) {
        case PlayMode::Once:
            pb.position = float(pb.position + steps);
            // The last frame's span ends just before last + 1: with 5 frames, position 5.95 still
            // shows frame 5, and 6.0 ends play. The position is then put back on the current
            // frame, which stop shows.
            if (pb.position >= last + 0.9999f) {
                pb.position = float(doc.currentFrame + 1);
                stop(view);
            }
            break;
        case PlayMode::Loop:
            pb.position = float(pb.position + steps);
            // Looping starts again at the range's first position.
            if (pb.position >= last + 0.9999f) pb.position = first;
            break;
        case PlayMode::PingPong:
            if (pb.forward) {
                pb.position = float(pb.position + steps);
                if (pb.position >= last + 0.9999f) {
                    // Ping-pong holds at the end of the last frame's span and turns back.
                    pb.position = last + 0.9999f;
                    pb.forward = false;
                }
            } else {
                pb.position = float(pb.position - steps);
                if (pb.position <= first - 0.9999f) {
                    // When the position falls below the first frame's span, it turns forward from
                    // first + 1.0001, so the first frame is not shown twice in a row.
                    pb.position = first + 1.0001f;
                    pb.forward = true;
                }
            }
            break;
    }
    showStep(view);
}

void FrameCommands::run(FrameCommand command, PlaybackView& view) {
    if (!frameCommandEnabled(view.document(), command)) return;
    switch (command) {
        case FrameCommand::AddFrame: addFrame(view); break;
        case FrameCommand::RemoveFrame: removeFrame(view); break;
        case FrameCommand::GoBack: goBack(view); break;
        case FrameCommand::Advance: advance(view); break;
        case FrameCommand::GoToFrame: goToFrame(view); break;
        case FrameCommand::PlayLoop: playLoop(view); break;
        case FrameCommand::PlayOnce: playOnce(view); break;
        case FrameCommand::PlayPingPong: playPingPong(view); break;
        case FrameCommand::StopAnimation:
        case FrameCommand::StopKey: stop(view); break;
        // The Animation Editor command is handled by the actions, which open the editor; here it
        // only passes the enabled check.
        case FrameCommand::AnimationEditor: break;  // opened by the animation editor itself
    }
}

}  // namespace pixmara
