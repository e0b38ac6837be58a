#pragma once
// A Prompter for tests: answers questions and dialogs from queues and
// records every message, question and dialog in order.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Prompter.h"

namespace pixmara::platform {

class ScriptedPrompter final : public Prompter {
public:
    struct Record {
        std::string kind;  // "message", "ask" or "dialog"
        std::string caption;
        std::string text;
    };

    // Queues the answer of the next question.
    void answer(Answer a) { answers_.push_back(a); }
    // Queues the handling of the next dialog: the function fills the
    // values in and returns true for OK. A dialog of another type than
    // the handler's is cancelled.
    template <class D>
    void onDialog(std::function<bool(D&)> handler) {
        dialogs_.push_back([handler](HumbleDialog& d) {
            auto* typed = dynamic_cast<D*>(&d);
            return typed ? handler(*typed) : false;
        });
    }
    // Queues OK for the next dialog, leaving its values as they are.
    void acceptDialog() {
        dialogs_.push_back([](HumbleDialog&) { return true; });
    }
    void cancelDialog() {
        dialogs_.push_back([](HumbleDialog&) { return false; });
    }

    void message(const std::string& caption, const std::string& text, Icon) override {
        records.push_back({"message", caption, text});
    }
    Answer ask(const std::string& caption, const std::string& text, Buttons, Icon) override {
        records.push_back({"ask", caption, text});
        if (answers_.empty()) return unansweredQuestion;
        const Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    bool run(HumbleDialog& dialog) override {
        records.push_back({"dialog", dialog.dialogName(), ""});
        if (dialogs_.empty()) return false;
        auto handler = std::move(dialogs_.front());
        dialogs_.pop_front();
        return handler(dialog);
    }

    // Messages only, in order.
    std::vector<Record> messages() const {
        std::vector<Record> out;
        for (const auto& r : records)
            if (r.kind == "message") out.push_back(r);
        return out;
    }

    std::vector<Record> records;
    Answer unansweredQuestion = Answer::Cancel;

private:
    std::deque<Answer> answers_;
    std::deque<std::function<bool(HumbleDialog&)>> dialogs_;
};

}  // namespace pixmara::platform
