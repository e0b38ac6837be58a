#pragma once
// The core asks the user through this interface: message boxes, questions
// and "humble" dialogs (plain structs of values). The Qt implementation
// shows real windows; tests script the answers and record every call.

#include <string>
#include <typeinfo>

namespace pixmara::platform {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Base of every dialog's value struct. A dialog is run by the prompter,
// which fills the values in and returns true for OK.
struct HumbleDialog {
    virtual ~HumbleDialog() = default;
    // A stable name for recording and for looking up the window that shows it.
    virtual const char* dialogName() const = 0;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void message(const std::string& caption, const std::string& text, Icon icon) = 0;
    virtual Answer ask(const std::string& caption, const std::string& text, Buttons buttons,
                       Icon icon = Icon::Question) = 0;
    virtual bool run(HumbleDialog& dialog) = 0;
};

}  // namespace pixmara::platform
