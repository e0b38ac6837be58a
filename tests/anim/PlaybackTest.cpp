/*
 * Tests drive FrameCommands, built on a scripted prompter and a fake clock, against a CAnimDoc of
 * eight 4 x 3 palette frames, and check the frames a RecordingView shows and the titles the
 * document gets. Play moves only when a test moves clock.now and then calls step, so each frame
 * position follows from exact millisecond counts: at 10 frames per second one period is 100 ms.
 * Other tests cover copy names, adding, removing and going to frames, when commands are enabled,
 * the rate read from the settings, and undo after a frame is removed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "anim/PlaybackCommands.h"
#include "image/Undo.h"
#include "settings/SettingsStore.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestFiles.h"

using namespace pixmara;
using platform::Answer;
using platform::FakeClock;
using platform::ScriptedPrompter;

namespace {

// A view that records what it was asked to show.
struct RecordingView : PlaybackView {
    using PlaybackView::PlaybackView;
    // Gives -1 when the view shows no frame, so tests can compare indexes without checking for
    // null first.
    int shownIndex() const { return shownFrame() ? shownFrame()->index : -1; }
    // Keeps every title the view is told about; the modified-flag test counts these entries to
    // prove that each change notifies only once.
    void titleChanged(const std::string& t) override { titles.push_back(t); }
    std::vector<std::string> titles;
};

// An animation of n palette frames named frame<i>.bmp, each filled with its index.
void makeFrames(CAnimDoc& doc, int n, int bits = 8) {
    // Each frame gets depth, size and a name whose number matches its starting index, so names
    // such as frame2.bmp show where frames went after an insert or remove.
    doc.CreateFrames(n);
    for (int i = 0; i < n; ++i) {
        AnimFrame& f = *doc.frames[size_t(i)];
        f.image.Create(bits, 4, 3);
        f.depth = uint8_t(bits);
        f.width = 4;
        f.height = 3;
        f.name = "frame" + std::to_string(i) + ".bmp";
        // Writes the frame's index into column 0 of each row, so a copy's pixels reveal its
        // source; AddFrame checks Row(1)[0] == 7 this way.
        for (int y = 0; y < 3; ++y) f.image.Row(y)[0] = uint8_t(i);
    }
    // The file stem "walk" becomes "Animation walk" in titles; rangeLast equal to frameCount
    // covers the whole sequence, and one test shrinks it on purpose.
    doc.path = "/home/u/anims/walk.pmx";
    doc.playback.rangeLast = doc.frameCount;
}

// Members are built in declaration order, so prompter and clock must stay above commands, and doc
// above view, which is constructed from it.
struct PlaybackFixture : ::testing::Test {
    CAnimDoc doc;
    ScriptedPrompter prompter;
    FakeClock clock;
    FrameCommands commands{prompter, clock};
    RecordingView view{doc};

    void SetUp() override {
        // Starting the clock at 1000 gives a known base for lastTick; the stall test expects 1000
        // + 199 = 1199.
        clock.now = 1000;
        makeFrames(doc, 8);
        doc.playback.framesPerSecond = 10.0f;
    }
};

}  // namespace

// Titles take the form "Animation <stem>: Frame <index + 1> of <count> (<colours>)". Depth 8 reads
// 256 Colours, 24 True Colour, 4 16 Colours and 1 2 Colours. While playing, shownFramesPerSecond
// is added with two decimals; a batch says "Batch Convert: Image".
TEST_F(PlaybackFixture, TitlesFollowTheKindOfDocumentTheDepthAndPlay) {
    view.showFrame(2);
    EXPECT_EQ(doc.title, "Animation walk: Frame 3 of 8 (256 Colours)");
    EXPECT_EQ(view.titles.back(), doc.title);
    struct Case {
        int depth;
        const char* suffix;
    };
    for (const Case c : {Case{24, " (True Colour)"}, Case{4, " (16 Colours)"}, Case{1, " (2 Colours)"}}) {
        // Only frame 0's depth changes, and the title follows the depth of the frame being shown.
        doc.frames[0]->depth = uint8_t(c.depth);
        view.showFrame(0);
        EXPECT_EQ(doc.title, std::string("Animation walk: Frame 1 of 8") + c.suffix);
    }
    doc.playback.playing = true;
    doc.playback.shownFramesPerSecond = 12.5f;
    view.showFrame(1);
    EXPECT_EQ(doc.title, "Animation walk: Frame 2 of 8 (256 Colours) [12.50 FPS]");
    doc.playback.playing = false;
    doc.isBatch = true;
    view.showFrame(1);
    EXPECT_EQ(doc.title, "Batch Convert: Image 2 of 8 (256 Colours)");

    // A single-frame document gets its path and depth with no frame count.
    CAnimDoc single;
    makeFrames(single, 1, 24);
    single.path = "/home/u/pic.bmp";
    RecordingView v1(single);
    v1.showFrame(0);
    EXPECT_EQ(single.title, "/home/u/pic.bmp (True Colour)");
    // An index past the last frame is ignored and the view keeps frame 0.
    v1.showFrame(5);  // no such frame: nothing changes
    EXPECT_EQ(v1.shownIndex(), 0);
}

TEST(PlaybackTitles, ANeverSavedDocumentShowsItsNameAndChangesAreMarked) {
    CAnimDoc doc;
    makeFrames(doc, 1, 24);
    doc.path = "/home/u/untitled3.bmp";
    RecordingView view(doc);
    view.showFrame(0);
    // This path is expected to give the bare file name, while /home/u/saved.bmp below keeps its
    // whole path.
    EXPECT_EQ(doc.title, "untitled3.bmp (True Colour)") << "no made-up folder before the name";

    // Each change of the modified flag is shown once, with a "*" while set.
    view.titles.clear();
    doc.setModified(true);
    // Setting the flag again to the value it already has records nothing, so only one title is
    // added; displayTitle puts "*" in front while the flag is set.
    doc.setModified(true);
    ASSERT_EQ(view.titles.size(), 1u);
    EXPECT_EQ(displayTitle(doc, view.titles.back()), "*untitled3.bmp (True Colour)");
    doc.path = "/home/u/saved.bmp";
    view.showFrame(0);
    doc.setModified(false);
    // Three titles: the one from setting the flag, the one from showFrame, and the one from
    // clearing the flag.
    EXPECT_EQ(view.titles.size(), 3u);
    EXPECT_EQ(displayTitle(doc, view.titles.back()), "/home/u/saved.bmp (True Colour)");
}

// The name is split at its last dot; "_Copy" is added, or the number after an existing "_Copy"
// goes up by one (_Copy becomes _Copy2, _Copy9 becomes _Copy10). The extension is always .bmp, and
// a name with no dot keeps no stem.
TEST(PlaybackNames, CopiesAreNumberedFromTheirSource) {
    EXPECT_EQ(copyFrameName("walk.bmp"), "walk_Copy.bmp");
    EXPECT_EQ(copyFrameName("walk_Copy.bmp"), "walk_Copy2.bmp");
    EXPECT_EQ(copyFrameName("walk_Copy2.bmp"), "walk_Copy3.bmp");
    EXPECT_EQ(copyFrameName("walk_Copy9.png"), "walk_Copy10.bmp");
    EXPECT_EQ(copyFrameName("pic"), "_Copy.bmp");
    EXPECT_EQ(copyFrameName("a.b.gif"), "a.b_Copy.bmp");
    EXPECT_EQ(copyFrameName(""), "_Copy.bmp");
}

TEST_F(PlaybackFixture, AddFrameCopiesTheCurrentFrameAfterIt) {
    doc.currentFrame = 7;
    doc.frames[7]->name = "walk.bmp";
    doc.frames[7]->depth = 4;
    // Copying the last frame (index 7) puts the copy at 8. The count and rangeLast become 9, the
    // current and shown frame move to the copy, and its depth and pixels come from the source.
    commands.addFrame(view);
    ASSERT_EQ(doc.frameCount, 9);
    EXPECT_EQ(doc.playback.rangeLast, 9);
    EXPECT_EQ(doc.currentFrame, 8);
    EXPECT_EQ(view.shownIndex(), 8);
    const AnimFrame& copy = *doc.frames[8];
    EXPECT_EQ(copy.index, 8);
    EXPECT_EQ(copy.name, "walk_Copy.bmp");
    EXPECT_EQ(copy.depth, 4);
    EXPECT_EQ(copy.image.Row(1)[0], 7);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.title, "Animation walk: Frame 9 of 9 (16 Colours)");
    // This copies the copy, so its name gains the number 2.
    commands.addFrame(view);
    EXPECT_EQ(doc.frames[9]->name, "walk_Copy2.bmp");

    // Inserting in the middle moves the later frames one place on.
    doc.currentFrame = 0;
    // Inserting after frame 0 moves frame1.bmp to index 2 and renumbers its index field.
    commands.addFrame(view);
    EXPECT_EQ(doc.frames[1]->name, "frame0_Copy.bmp");
    EXPECT_EQ(doc.frames[2]->name, "frame1.bmp");
    EXPECT_EQ(doc.frames[2]->index, 2);

    doc.isBatch = true;
    // A batch document still accepts a new frame.
    commands.addFrame(view);
    EXPECT_EQ(doc.frameCount, 11);
}

TEST_F(PlaybackFixture, RemoveFrameAsksAndKeepsTheIndexOrStepsBackAtTheEnd) {
    doc.currentFrame = 1;
    prompter.answer(Answer::No);
    // The question is asked first; answering No returns false and keeps all 8 frames.
    EXPECT_FALSE(commands.removeFrame(view));
    EXPECT_EQ(doc.frameCount, 8);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].caption, "Remove Frame");
    EXPECT_EQ(prompter.records[0].text, "Are you sure you want to remove this frame from the animation?");

    // A second view showing the frame to be removed must end up on the frame that takes its index,
    // not on the removed one.
    RecordingView other(doc);
    other.showFrame(1);
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(commands.removeFrame(view));
    EXPECT_EQ(doc.frameCount, 7);
    EXPECT_EQ(doc.playback.rangeLast, 7);
    EXPECT_EQ(doc.currentFrame, 1);
    EXPECT_EQ(doc.frames[1]->name, "frame2.bmp");
    EXPECT_EQ(view.shownFrame(), doc.frames[1].get());
    EXPECT_EQ(other.shownFrame(), doc.frames[1].get());  // no longer points at the freed frame

    // Removing the last of seven frames moves the current frame back one, to 5.
    doc.currentFrame = 6;
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(commands.removeFrame(view));
    EXPECT_EQ(doc.currentFrame, 5);
    EXPECT_EQ(doc.frames[5]->name, "frame6.bmp");
    EXPECT_EQ(view.shownIndex(), 5);
}

TEST(PlaybackRemove, TheOnlyFrameCannotBeRemoved) {
    for (bool batch : {false, true}) {
        CAnimDoc doc;
        makeFrames(doc, 1);
        doc.isBatch = batch;
        ScriptedPrompter prompter;
        FakeClock clock;
        FrameCommands commands(prompter, clock);
        RecordingView view(doc);
        // With one frame left, a message replaces the question, and its wording depends on whether
        // the document is a batch.
        EXPECT_FALSE(commands.removeFrame(view));
        EXPECT_EQ(doc.frames.size(), 1u);
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_EQ(prompter.records[0].kind, "message");
        EXPECT_EQ(prompter.records[0].caption, "Cannot Remove");
        EXPECT_EQ(prompter.records[0].text, batch ? "Cannot remove, as this is the only image in the batch."
                                                  : "Cannot remove, as this is the only frame in the animation.");
    }
}

TEST_F(PlaybackFixture, GoBackAndAdvanceWrapAndUpdateOtherViews) {
    RecordingView other(doc);
    // Going back from frame 0 wraps to 7, and advancing from 7 wraps to 0; the other view follows
    // each move.
    commands.goBack(view);
    EXPECT_EQ(doc.currentFrame, 7);
    EXPECT_EQ(view.shownIndex(), 7);
    EXPECT_EQ(other.shownIndex(), 7);
    commands.advance(view);
    EXPECT_EQ(doc.currentFrame, 0);
    commands.advance(view);
    EXPECT_EQ(doc.currentFrame, 1);
}

TEST_F(PlaybackFixture, GoToFrameClampsTheTypedNumber) {
    struct Case {
        const char* typed;
        int expected;
    };
    // The dialog offers the current frame plus one and reads a 1-based number, clamped to 0..7:
    // "3" gives 2, "99" gives 7, "0" and "-4" give 0.
    for (const Case c : {Case{"3", 2}, Case{"0", 0}, Case{"99", 7}, Case{"-4", 0}}) {
        std::string offered;
        prompter.onDialog<GoToFrameDialog>([&](GoToFrameDialog& d) {
            offered = d.number;
            EXPECT_EQ(d.frameCount, 8);
            d.number = c.typed;
            return true;
        });
        const int before = doc.currentFrame;
        commands.goToFrame(view);
        EXPECT_EQ(offered, std::to_string(before + 1));
        EXPECT_EQ(doc.currentFrame, c.expected) << c.typed;
    }
    prompter.cancelDialog();
    // Cancelling leaves the current frame where the last case put it, 0.
    commands.goToFrame(view);
    EXPECT_EQ(doc.currentFrame, 0);
    EXPECT_EQ(prompter.records.back().caption, "Goto Frame in Animation Sequence");
}

TEST_F(PlaybackFixture, AStallAdvancesByLessThanTwoFrames) {
    // Loop starts at position current frame + 1, here 1.0.
    commands.playLoop(view);
    ASSERT_TRUE(doc.playback.playing);
    EXPECT_FLOAT_EQ(doc.playback.position, 1.0f);
    clock.now += 100;  // exactly one period: not yet
    // At exactly 100 ms nothing moves and the shown rate is 0.00; a step needs more than one
    // period.
    commands.step(view);
    EXPECT_FLOAT_EQ(doc.playback.position, 1.0f);
    EXPECT_EQ(doc.playback.shownFramesPerSecond, 0.0f);
    EXPECT_NE(doc.title.find("[0.00 FPS]"), std::string::npos);
    clock.now += 150;  // 250 ms after the last step: clamped to 199
    // 250 ms have passed since tick 1000, but at most 199 ms count. That moves 1.99 frames to
    // 2.99, which shows index 1, and sets lastTick to 1199.
    commands.step(view);
    EXPECT_FLOAT_EQ(doc.playback.position, 2.99f);
    EXPECT_EQ(doc.playback.lastTick, 1199u);
    EXPECT_EQ(view.shownIndex(), 1);
    EXPECT_EQ(doc.currentFrame, 0);  // play never changes the current frame
    EXPECT_NE(doc.title.find("[10.00 FPS]"), std::string::npos);
    EXPECT_TRUE(doc.playback.stepping);
}

TEST_F(PlaybackFixture, PlayOnceFromFrameFivePlaysOneToEightAndReturns) {
    doc.currentFrame = 4;
    // Once ignores the current frame 4 and plays from index 0. Each 101 ms step moves just over
    // one frame, until play ends back on frame 4 with the mode reset to Loop.
    commands.playOnce(view);
    std::vector<int> shown{view.shownIndex()};
    for (int i = 0; i < 20 && doc.playback.playing; ++i) {
        clock.now += 101;
        commands.step(view);
        if (shown.back() != view.shownIndex()) shown.push_back(view.shownIndex());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 4}));
    EXPECT_FALSE(doc.playback.playing);
    EXPECT_EQ(doc.playback.mode, PlayMode::Loop);
    EXPECT_EQ(doc.currentFrame, 4);
    EXPECT_EQ(doc.title, "Animation walk: Frame 5 of 8 (256 Colours)");
}

TEST_F(PlaybackFixture, PlayCommandsToggleAndSwitchModes) {
    doc.currentFrame = 3;
    commands.playLoop(view);
    EXPECT_TRUE(doc.playback.playing);
    EXPECT_EQ(doc.playback.playingView, &view);
    clock.now += 150;
    commands.step(view);
    // Giving the running mode's command again stops play and shows the current frame again.
    commands.playLoop(view);  // twice: stops and shows the current frame
    EXPECT_FALSE(doc.playback.playing);
    EXPECT_EQ(view.shownIndex(), 3);

    commands.playLoop(view);
    clock.now += 150;
    commands.step(view);
    // Once while looping restarts from position 1.0; giving a different looping mode, as Loop
    // after Ping-Pong below, keeps the position.
    commands.playOnce(view);  // while looping: restart at frame 1 in Once mode
    EXPECT_TRUE(doc.playback.playing);
    EXPECT_EQ(doc.playback.mode, PlayMode::Once);
    EXPECT_FLOAT_EQ(doc.playback.position, 1.0f);
    EXPECT_EQ(view.shownIndex(), 0);
    commands.playOnce(view);  // Once again: off, back to the current frame
    EXPECT_FALSE(doc.playback.playing);
    EXPECT_EQ(view.shownIndex(), 3);

    commands.playPingPong(view);
    clock.now += 150;
    commands.step(view);
    const float position = doc.playback.position;
    commands.playLoop(view);  // switch without restarting
    EXPECT_TRUE(doc.playback.playing);
    EXPECT_EQ(doc.playback.mode, PlayMode::Loop);
    EXPECT_FLOAT_EQ(doc.playback.position, position);

    commands.stop(view);
    EXPECT_FALSE(doc.playback.playing);
    EXPECT_EQ(doc.playback.mode, PlayMode::Loop);
    EXPECT_EQ(view.shownIndex(), 3);
}

TEST_F(PlaybackFixture, LoopWrapsAndPingPongTurnsAtBothEnds) {
    doc.currentFrame = 7;
    commands.playLoop(view);
    clock.now += 150;
    // Starting from current frame 7 gives position 8; adding 1.5 frames passes the end, so the
    // position wraps to 1.0.
    commands.step(view);  // 8 + 1.5 passes the end
    EXPECT_FLOAT_EQ(doc.playback.position, 1.0f);

    commands.stop(view);
    doc.playback.forward = true;
    commands.playPingPong(view);
    clock.now += 199;
    // Ping-pong moving forward stops at 8.9999 and turns back; the position still shows index 7.
    commands.step(view);  // 8 + 1.99 >= 8.9999
    EXPECT_FLOAT_EQ(doc.playback.position, 8.9999f);
    EXPECT_FALSE(doc.playback.forward);
    EXPECT_EQ(view.shownIndex(), 7);
    doc.playback.position = 1.5f;
    clock.now += 199;
    // Going back 1.99 from 1.5 passes the start; the position becomes 2.0001 and the direction
    // turns forward.
    commands.step(view);
    EXPECT_FLOAT_EQ(doc.playback.position, 2.0001f);
    EXPECT_TRUE(doc.playback.forward);
}

TEST_F(PlaybackFixture, ARateOfZeroWaitsAndAWrappedClockKeepsPlaying) {
    doc.playback.framesPerSecond = 0.0f;
    commands.playLoop(view);
    clock.now += 5000;
    // At a rate of 0 no time moves the position, and msUntilNextStep reports 100 ms.
    commands.step(view);
    EXPECT_FLOAT_EQ(doc.playback.position, 1.0f);
    EXPECT_EQ(msUntilNextStep(doc.playback, clock.now), 100u);

    doc.playback.framesPerSecond = 10.0f;
    doc.playback.lastTick = 0xFFFFFFF0u;
    clock.now = 0x50;  // 96 ms later, across the wrap
    // The unsigned difference across the wrap is 0x50 - 0xFFFFFFF0 = 96 ms; the next step needs
    // 101, so 5 ms remain.
    EXPECT_EQ(msUntilNextStep(doc.playback, clock.now), 5u);
    commands.step(view);
    EXPECT_FLOAT_EQ(doc.playback.position, 1.0f);
    clock.now += 10;
    // Now 106 ms have passed, moving 1.06 frames from 1.0 to 2.06.
    commands.step(view);
    EXPECT_FLOAT_EQ(doc.playback.position, 2.06f);
}

TEST(PlaybackCommandsEnabled, FollowTheFrameCountBatchAndPlay) {
    CAnimDoc doc;
    makeFrames(doc, 1);
    // With one frame, Add Frame, the stop key and the editor stay on, while removing, moving
    // between frames and play are off.
    EXPECT_TRUE(frameCommandEnabled(doc, FrameCommand::AddFrame));
    EXPECT_TRUE(frameCommandEnabled(doc, FrameCommand::StopKey));
    for (FrameCommand c : {FrameCommand::RemoveFrame, FrameCommand::GoBack, FrameCommand::Advance,
                           FrameCommand::GoToFrame, FrameCommand::PlayLoop, FrameCommand::PlayOnce,
                           FrameCommand::PlayPingPong, FrameCommand::StopAnimation})
        EXPECT_FALSE(frameCommandEnabled(doc, c)) << int(c);
    EXPECT_TRUE(frameCommandEnabled(doc, FrameCommand::AnimationEditor));
    // After this second makeFrames call PlayLoop is expected to be on, so the call is relied on to
    // leave the document with more than one frame.
    makeFrames(doc, 1);
    EXPECT_TRUE(frameCommandEnabled(doc, FrameCommand::PlayLoop));
    doc.playback.playing = true;
    // Play turns the editor off; a batch turns play off but keeps the stop key.
    EXPECT_FALSE(frameCommandEnabled(doc, FrameCommand::AnimationEditor));
    doc.isBatch = true;
    EXPECT_FALSE(frameCommandEnabled(doc, FrameCommand::PlayLoop));
    EXPECT_TRUE(frameCommandEnabled(doc, FrameCommand::StopKey));
}

TEST(PlaybackRate, ReadFromTheSettingsWithTwoForNothing) {
    test::TempFolder dir;
    SettingsStore settings(dir.file("myConfig.ini"));
    struct Case {
        const char* text;
        float expected;
    };
    // Absent, zero, non-numeric and NaN text all give 2.0. Leading spaces and trailing text are
    // accepted (" 12.5fps" gives 12.5), a plus sign is read, and a negative value is kept.
    for (const Case c : {Case{nullptr, 2.0f}, Case{"0", 2.0f}, Case{"abc", 2.0f}, Case{" 12.5fps", 12.5f},
                         Case{"+25", 25.0f}, Case{"-3", -3.0f}, Case{"nan", 2.0f}}) {
        settings.putString("Animation Controls", "Frames Per Second", c.text ? c.text : "");
        EXPECT_FLOAT_EQ(framesPerSecondSetting(settings), c.expected) << (c.text ? c.text : "(absent)");
    }
    CAnimDoc doc;
    makeFrames(doc, 3);
    settings.putString("Animation Controls", "Frames Per Second", "7.5");
    // initPlaybackState copies the rate, sets rangeLast to the frame count, and leaves play
    // stopped in Loop mode.
    initPlaybackState(doc, settings);
    EXPECT_FLOAT_EQ(doc.playback.framesPerSecond, 7.5f);
    EXPECT_EQ(doc.playback.rangeLast, 3);
    EXPECT_FALSE(doc.playback.playing);
    EXPECT_EQ(doc.playback.mode, PlayMode::Loop);
}

TEST_F(PlaybackFixture, PlayUsesTheWholeSequenceEvenWhenFramesArrivedLater) {
    // Frames loaded after the document read its settings: the range follows.
    doc.playback.rangeLast = 1;
    commands.playLoop(view);
    clock.now += 150;
    commands.step(view);
    EXPECT_FLOAT_EQ(doc.playback.position, 2.5f);
    EXPECT_EQ(doc.playback.rangeLast, 8);
    EXPECT_EQ(view.shownIndex(), 1);
}

// Remove frame 3 of 3, Add Frame, Undo: the new frame sits where the removed
// one was (index and, often, memory), but the stroke on the removed frame
// must not come back on it.
TEST(PlaybackRemove, UndoAfterRemoveAndAddLeavesTheNewFrameAlone) {
    CAnimDoc doc;
    makeFrames(doc, 3);
    ScriptedPrompter prompter;
    FakeClock clock;
    FrameCommands commands{prompter, clock};
    RecordingView view{doc};
    doc.currentFrame = 2;
    view.showFrame(2);
    // The undo step records frame 2 as it is before the stroke below changes it.
    ASSERT_TRUE(recordUndoStep(doc, doc.frames[2].get()));
    doc.frames[2]->image.Row(0)[1] = 200;  // the stroke

    prompter.answer(Answer::Yes);
    ASSERT_TRUE(commands.removeFrame(view));
    // Removing the frame empties its undo slot and frees every byte the stack held.
    EXPECT_TRUE(doc.undo.slot(0).vanished()) << "Remove Frame forgets the frame's steps";
    EXPECT_EQ(doc.undo.bytesHeld(), 0u);
    commands.addFrame(view);
    ASSERT_EQ(doc.frameCount, 3);
    const std::vector<uint8_t> added(doc.frames[2]->image.GetBits(),
                                     doc.frames[2]->image.GetBits() + doc.frames[2]->image.ImageSize());

    UndoHooks hooks;
    // The only step belonged to the removed frame, so undo reports Skipped. The new frame at the
    // same index keeps its pixels, and the current frame stays 2.
    EXPECT_EQ(undoStep(doc, prompter, hooks), UndoResult::Skipped);
    EXPECT_EQ(std::vector<uint8_t>(doc.frames[2]->image.GetBits(),
                                   doc.frames[2]->image.GetBits() + doc.frames[2]->image.ImageSize()),
              added);
    EXPECT_EQ(doc.currentFrame, 2);
}

// However play ends, the tools are no longer held off by a play step.
TEST_F(PlaybackFixture, EndingPlayLetsTheToolsShowTheirPreviewAgain) {
    struct Case {
        const char* how;
        // Member function pointers let each case pair a command that starts play with one that
        // ends it.
        void (FrameCommands::*start)(PlaybackView&);
        void (FrameCommands::*end)(PlaybackView&);
    };
    const Case cases[] = {
        {"Loop, then Stop", &FrameCommands::playLoop, &FrameCommands::stop},
        {"Loop given twice", &FrameCommands::playLoop, &FrameCommands::playLoop},
        {"Ping-Pong given twice", &FrameCommands::playPingPong, &FrameCommands::playPingPong},
        {"Once given twice", &FrameCommands::playOnce, &FrameCommands::playOnce},
        {"Once, then Stop", &FrameCommands::playOnce, &FrameCommands::stop},
    };
    for (const Case& c : cases) {
        (commands.*c.start)(view);
        clock.now += 101;
        commands.step(view);
        // After one step a play step is in progress; each ending command must clear playing,
        // stepping and inPlayStep together.
        ASSERT_TRUE(doc.playback.inPlayStep()) << c.how;
        (commands.*c.end)(view);
        EXPECT_FALSE(doc.playback.playing) << c.how;
        EXPECT_FALSE(doc.playback.stepping) << c.how;
        EXPECT_FALSE(doc.playback.inPlayStep()) << c.how;
    }
    // Once runs out by itself.
    commands.playOnce(view);
    for (int i = 0; i < 20 && doc.playback.playing; ++i) {
        clock.now += 101;
        commands.step(view);
    }
    EXPECT_FALSE(doc.playback.playing);
    EXPECT_FALSE(doc.playback.stepping);

    // Play stopped from elsewhere (saving stops it too) holds nothing off.
    commands.playLoop(view);
    clock.now += 101;
    commands.step(view);
    // Clearing playing directly, with no stop call, is enough for inPlayStep to turn false.
    doc.playback.playing = false;
    EXPECT_FALSE(doc.playback.inPlayStep());
}
