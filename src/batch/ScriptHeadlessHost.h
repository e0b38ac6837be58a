#pragma once
// A script's documents without a window: the documents it opened or made,
// one view with no window on the one it works on, the painter bound to
// that view, and the menu commands run through their engine flows with the
// services a window would give them (frame range dialog, redraws, the tool
// and brush following a depth change).

#include <memory>
#include <vector>

#include "anim/PlaybackCommands.h"
#include "formats/FileCommands.h"
#include "batch/ScriptSession.h"
#include "image/NewDocument.h"
#include "platform/Clock.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "view/EditCommands.h"
#include "view/HeadlessViewLink.h"

namespace pixmara {
class SettingsStore;
}

namespace pixmara::batch {

class ScriptHeadlessHost final : public ScriptHost, private ToolCommands, private EditHooks {
public:
    // settings: the remembered dialog values the commands read and write.
    ScriptHeadlessHost(ScriptPrompter& prompter, SettingsStore& settings, platform::Random& random);
    ~ScriptHeadlessHost() override;

    PainterState& painter() override { return painter_; }
    CAnimDoc* document() override;
    std::optional<std::string> open(const std::string& path) override;
    std::optional<std::string> newDocument(int kind) override;
    void showFrame(int index) override;
    std::optional<std::string> runCommand(const CommandRow& command) override;
    bool saveAs() override;
    void moveCursor(ScriptPoint p) override;

    const std::vector<std::unique_ptr<CAnimDoc>>& documents() const { return documents_; }

private:
    void adopt(std::unique_ptr<CAnimDoc> doc);
    void rebind();
    FileCommandContext fileContext();
    // ToolCommands: the one-shot tools.
    void runOneShot(ToolId id) override { edit_.runOneShot(id); }
    // EditHooks
    void showFrame(CAnimDoc& doc) override;

    ScriptPrompter& prompter_;
    SettingsStore& settings_;
    platform::Random& random_;
    platform::NullProgress progress_;
    platform::FakeClock clock_;
    PainterState painter_;
    EditCommands edit_{painter_, prompter_, *this};
    FrameCommands frames_{prompter_, clock_};
    UntitledCounters counters_;
    std::vector<std::unique_ptr<CAnimDoc>> documents_;
    std::unique_ptr<HeadlessViewLink> view_;  // goes before the documents
};

}  // namespace pixmara::batch
