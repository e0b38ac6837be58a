#pragma once
// The frame and playback commands of an edit view: add and remove frames,
// step and jump between frames, play in a loop, once or ping-pong, stop,
// and the timed playback step. Time comes from platform::Clock, questions
// and dialogs go through platform::Prompter.

#include <cstdint>
#include <string>

#include "view/PlaybackView.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

// "Goto Frame in Animation Sequence": the frame number as typed (1-based)
// and the largest number the up-down control offers.
struct GoToFrameDialog : platform::HumbleDialog {
    std::string number;
    int frameCount = 1;
    const char* dialogName() const override { return "Goto Frame in Animation Sequence"; }
};


// Whether a command is enabled for a document.
bool frameCommandEnabled(const CAnimDoc& doc, FrameCommand command);

// The rate "Frames Per Second" of "Animation Controls" as a document reads
// it when created: a text converted to a number, 2.0 when that gives 0
// (absent, empty, not a number).
float framesPerSecondSetting(SettingsStore& settings);
// Called by the document factory when a document object is created; also
// sets the range to the frame count.
void initPlaybackState(CAnimDoc& doc, SettingsStore& settings);

// The name of a copy of a frame: "walk.bmp" -> "walk_Copy.bmp" ->
// "walk_Copy2.bmp"; a name without a dot gives "_Copy.bmp".
std::string copyFrameName(const std::string& name);

// Milliseconds until the playback step can next advance (at least 1);
// while the rate is not positive, a slow re-check interval.
uint32_t msUntilNextStep(const PlaybackState& playback, uint32_t now);

class FrameCommands : public FramePlayer {
public:
    FrameCommands(platform::Prompter& prompter, platform::Clock& clock) : prompter_(prompter), clock_(clock) {}

    platform::Clock& clock() { return clock_; }
    platform::Prompter& prompter() { return prompter_; }

    void addFrame(PlaybackView& view);
    // False when nothing was removed (one frame, or the user said No).
    bool removeFrame(PlaybackView& view);
    void goBack(PlaybackView& view);
    void advance(PlaybackView& view);
    void goToFrame(PlaybackView& view);
    void playLoop(PlaybackView& view) { playRepeating(view, PlayMode::Loop); }
    void playPingPong(PlaybackView& view) { playRepeating(view, PlayMode::PingPong); }
    void playOnce(PlaybackView& view);
    void stop(PlaybackView& view);
    // One tick of the playing view: advances the play position by the time
    // elapsed since the last step and shows the frame it reaches.
    void step(PlaybackView& view) override;
    uint32_t msUntilNextStep(const PlaybackState& playback) override;

    // Runs a command by id (what the menu, toolbar and keys call); does
    // nothing when the command is disabled for the view's document.
    void run(FrameCommand command, PlaybackView& view) override;

private:
    void playRepeating(PlaybackView& view, PlayMode mode);
    void showStep(PlaybackView& view);
    void afterFrameChange(PlaybackView& view);
    void applyEditorRule(CAnimDoc& doc);

    platform::Prompter& prompter_;
    platform::Clock& clock_;
};

}  // namespace pixmara
