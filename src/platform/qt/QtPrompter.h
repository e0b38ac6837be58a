#pragma once
// The Prompter that shows real windows: message boxes for messages and
// questions, and for each humble dialog type the window registered for it.

#include <QWidget>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "platform/Prompter.h"

namespace pixmara::ui {

class QtPrompter final : public platform::Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // While set, every message, question and dialog goes to this prompter
    // instead of a window (a script running in the editor answers them).
    void divertTo(platform::Prompter* other) { divert_ = other; }

    // Registers the window that runs dialogs of type D: the function shows
    // it modally over `parent`, fills the values in and returns true for OK.
    template <class D>
    void registerDialog(std::function<bool(QWidget*, D&)> show) {
        runners_[std::type_index(typeid(D))] = [show](QWidget* parent, platform::HumbleDialog& d) {
            return show(parent, static_cast<D&>(d));
        };
    }

    void message(const std::string& caption, const std::string& text, platform::Icon icon) override;
    platform::Answer ask(const std::string& caption, const std::string& text, platform::Buttons buttons,
                         platform::Icon icon) override;
    bool run(platform::HumbleDialog& dialog) override;

private:
    QWidget* parent_;
    platform::Prompter* divert_ = nullptr;
    std::unordered_map<std::type_index, std::function<bool(QWidget*, platform::HumbleDialog&)>> runners_;
};

}  // namespace pixmara::ui
