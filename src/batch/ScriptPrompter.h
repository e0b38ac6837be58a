#pragma once
// The prompter of a running script. Every message box is printed to the
// error stream as "caption: text" and counts as the refusal of the line
// that showed it. A question takes the answer the script prepared with
// `answer yes|no|ok|cancel`; without one it takes the box's default button
// (the first of Yes and OK it has) and prints that it did. A dialog takes
// the values prepared with `answer dialog "NAME" KEY=VALUE...`; without them
// it is closed with OK and its values as they opened, and that is printed
// too. The session may handle a dialog of its own command itself (the file
// name of `save`, the size of `new`).

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "batch/ScriptDialogAnswers.h"
#include "platform/Prompter.h"

namespace pixmara::batch {

class ScriptPrompter final : public platform::Prompter {
public:
    explicit ScriptPrompter(std::ostream& out) : out_(out) {}

    // ---- What the script prepares.
    void prepareAnswer(platform::Answer answer) { answers_.push_back(answer); }
    void prepareDialog(std::string name, DialogSettings settings, bool cancel);
    // The session's own handling of the next dialog of this name, during
    // the current line only.
    void handleDialog(std::string name, std::function<bool(platform::HumbleDialog&)> handler);

    // ---- The lines. beginLine forgets the handlers of the last line;
    // endLine tells why the line failed: the first message box it showed, a
    // prepared answer that did not fit, or a prepared answer nothing asked
    // for (prepared answers are dropped then).
    void beginLine();
    std::optional<std::string> endLine();
    bool hasPreparedAnswers() const { return !answers_.empty() || !dialogs_.empty(); }

    // ---- Prompter.
    void message(const std::string& caption, const std::string& text, platform::Icon icon) override;
    platform::Answer ask(const std::string& caption, const std::string& text, platform::Buttons buttons,
                         platform::Icon icon) override;
    bool run(platform::HumbleDialog& dialog) override;

    // Prints a line that is not a message box (a note of Save As).
    void note(const std::string& text) { out_ << text << '\n'; }

    // Messages printed so far, one a line (as on the stream).
    int messageCount() const { return messageCount_; }

private:
    struct DialogAnswer {
        std::string name;
        DialogSettings settings;
        bool cancel = false;
    };
    struct Handler {
        std::string name;
        std::function<bool(platform::HumbleDialog&)> run;
    };
    void fail(const std::string& reason) {
        if (!failure_) failure_ = reason;
    }

    std::ostream& out_;
    std::deque<platform::Answer> answers_;
    std::deque<DialogAnswer> dialogs_;
    std::deque<Handler> handlers_;
    std::optional<std::string> failure_;
    // Dialogs of this line that took their opening values unprepared.
    std::set<std::string> defaulted_;
    int messageCount_ = 0;
};

// "Yes", "No", "OK", "Cancel".
const char* answerName(platform::Answer answer);

}  // namespace pixmara::batch
