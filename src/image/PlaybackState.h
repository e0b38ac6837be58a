#pragma once
// Playback fields of a document; shared by every view of it.

#include <cstdint>

namespace pixmara {

enum class PlayMode { Once = 0, Loop = 1, PingPong = 2 };

struct PlaybackState {
    bool playing = false;
    PlayMode mode = PlayMode::Loop;
    float position = 1.0f;  // 1-based, fractional
    uint64_t lastTick = 0;
    int rangeFirst = 1;
    int rangeLast = 1;      // always the frame count
    float framesPerSecond = 2.0f;
    float shownFramesPerSecond = 0.0f;
    bool forward = true;
    const void* playingView = nullptr;  // the view whose tick drives playback
    bool stepping = false;  // the playing view's tick is showing a play step
    // Play steps hold the tools off only while the document plays; whoever
    // stops play without the frame commands leaves `stepping` behind.
    bool inPlayStep() const { return playing && stepping; }
    bool editorWasOpen = false;
};

}  // namespace pixmara
