/*
 * Implements the script prompter. Script lines queue question answers in answers_ and dialog
 * values in dialogs_, and each box or dialog a command opens takes from those queues in order. The
 * session brackets each line with beginLine and endLine. endLine turns the first recorded failure,
 * or any prepared answer nothing used, into the line's error and empties both queues. Every box
 * and its outcome is printed to out_ as one line.
 */
#include "batch/ScriptPrompter.h"
#include "batch/ScriptReader.h"

namespace pixmara::batch {

namespace {

// Turns line breaks into spaces so each box prints as one line: "A\nB" becomes "A B", and "\r\n"
// becomes two spaces.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// The button a box takes when Enter is pressed: the first of Yes and OK.
platform::Answer defaultAnswer(platform::Buttons buttons) {
    switch (buttons) {
        case platform::Buttons::YesNo:
        case platform::Buttons::YesNoCancel: return platform::Answer::Yes;
        default: return platform::Answer::Ok;
    }
}

// Whether the box has a button for the answer; YesNoCancel accepts anything but OK.
bool offers(platform::Buttons buttons, platform::Answer answer) {
    switch (buttons) {
        case platform::Buttons::Ok: return answer == platform::Answer::Ok;
        case platform::Buttons::OkCancel: return answer == platform::Answer::Ok || answer == platform::Answer::Cancel;
        case platform::Buttons::YesNo: return answer == platform::Answer::Yes || answer == platform::Answer::No;
        case platform::Buttons::YesNoCancel: return answer != platform::Answer::Ok;
    }
    // Reached only for a Buttons value outside the four cases.
    return false;
}

}  // namespace

const char* answerName(platform::Answer answer) {
    switch (answer) {
        case platform::Answer::Ok: return "OK";
        case platform::Answer::Cancel: return "Cancel";
        case platform::Answer::Yes: return "Yes";
        case platform::Answer::No: return "No";
    }
    return "?";
}

void ScriptPrompter::prepareDialog(std::string name, DialogSettings settings, bool cancel) {
    dialogs_.push_back({std::move(name), std::move(settings), cancel});
}

void ScriptPrompter::handleDialog(std::string name, std::function<bool(platform::HumbleDialog&)> handler) {
    handlers_.push_back({std::move(name), std::move(handler)});
}

// Leaves answers_ and dialogs_ as they are; only the handlers, the failure and the record of
// defaulted dialogs are cleared.
void ScriptPrompter::beginLine() {
    handlers_.clear();
    failure_.reset();
    defaulted_.clear();
}

// The line's first failure wins. Only without one does a leftover answer become the reason, with a
// question answer checked before a dialog answer. The queues are emptied either way.
std::optional<std::string> ScriptPrompter::endLine() {
    handlers_.clear();
    defaulted_.clear();
    if (!failure_ && !answers_.empty())
        failure_ = std::string("the prepared answer ") + answerName(answers_.front()) + " was not asked for";
    if (!failure_ && !dialogs_.empty())
        failure_ = "the answer prepared for the dialog \"" + dialogs_.front().name + "\" was not asked for";
    answers_.clear();
    dialogs_.clear();
    // Moved out and then reset, so the next line starts with no failure even if beginLine is not
    // called.
    std::optional<std::string> result = std::move(failure_);
    failure_.reset();
    return result;
}

// Each message box fails the line, but it is still printed and counted. fail keeps only the first
// reason.
void ScriptPrompter::message(const std::string& caption, const std::string& text, platform::Icon) {
    const std::string line = caption + ": " + oneLine(text);
    out_ << line << '\n';
    ++messageCount_;
    fail("refused: " + line);
}

// With nothing prepared, the box takes its default and the line does not fail. A prepared answer
// is used up even when it does not fit. The line then fails, and a YesNo box gets No while any
// other box gets Cancel: "answer cancel" met by a YesNo box returns No.
platform::Answer ScriptPrompter::ask(const std::string& caption, const std::string& text, platform::Buttons buttons,
                                     platform::Icon) {
    const std::string line = caption + ": " + oneLine(text);
    ++messageCount_;
    if (answers_.empty()) {
        const platform::Answer answer = defaultAnswer(buttons);
        out_ << line << " [no answer prepared: " << answerName(answer) << ", the default]\n";
        return answer;
    }
    const platform::Answer answer = answers_.front();
    answers_.pop_front();
    if (!offers(buttons, answer)) {
        out_ << line << " [the prepared answer " << answerName(answer) << " is not one of its buttons: Cancel]\n";
        fail(std::string("the question \"") + caption + "\" has no button " + answerName(answer));
        return buttons == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::Cancel;
    }
    out_ << line << " [" << answerName(answer) << "]\n";
    return answer;
}

// Session handlers come first and match the name exactly. Each is moved out and erased before it
// runs, so a dialog its handler opens again falls through to the prepared answers.
bool ScriptPrompter::run(platform::HumbleDialog& dialog) {
    const std::string name = dialog.dialogName();
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if (it->name != name) continue;
        auto handler = std::move(it->run);
        handlers_.erase(it);
        return handler(dialog);
    }
    // The first answer prepared for a dialog of this name; a dialog the
    // script did not prepare for (the frame range before a resize) takes
    // its default and leaves the answers for their own dialogs.
    auto match = dialogs_.begin();
    while (match != dialogs_.end() && scriptLower(match->name) != scriptLower(name)) ++match;
    // defaulted_ holds lower-cased names, so "Resize/Crop" and "resize/crop" count as the same
    // dialog. The insert reports false when that name already took its opening values this line.
    if (match == dialogs_.end()) {
        // No script may spin: a dialog that opens again once its line has
        // failed (a command asking again after "No Text"), or that would
        // take the same unprepared values a second time, is cancelled.
        if (failure_ || !defaulted_.insert(scriptLower(name)).second) {
            out_ << name << ": opened again: Cancel\n";
            fail("the dialog \"" + name + "\" opened again; prepare its answer with: answer dialog \"" + name + "\"");
            return false;
        }
        // The first unprepared opening of a name returns true, which is OK with the values
        // untouched, and does not fail the line.
        out_ << name << ": no answer prepared: OK, with its values as they opened\n";
        return true;
    }
    // The matched answer leaves the queue whether it cancels, fills or fails.
    DialogAnswer answer = std::move(*match);
    dialogs_.erase(match);
    // A prepared cancel returns false but does not fail the line.
    if (answer.cancel) {
        out_ << name << ": Cancel\n";
        return false;
    }
    // A key or value that does not fit fails the line with fillDialog's reason and closes the
    // dialog with Cancel.
    if (auto error = fillDialog(dialog, answer.settings)) {
        out_ << name << ": " << *error << ": Cancel\n";
        fail(*error);
        return false;
    }
    out_ << name << ": OK\n";
    return true;
}

}  // namespace pixmara::batch
