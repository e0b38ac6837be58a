#pragma once
// Progress of long loops. The core reports through this interface; the
// GUI shows a small window with the text and a bar.

#include <string>

namespace pixmara::platform {

class Progress {
public:
    virtual ~Progress() = default;
    // Starts a run of `steps` steps; 0 steps shows nothing.
    virtual void start(const std::string& text, int steps) = 0;
    // One step done; the window hides itself after the last.
    virtual void step() = 0;
    // Still busy within the current step (a long encode): the window moves
    // its bar on a little and repaints. Called on the thread that started
    // the run, a few times a second.
    virtual void working() {}
};

class NullProgress final : public Progress {
public:
    void start(const std::string&, int) override {}
    void step() override {}
};

}  // namespace pixmara::platform
