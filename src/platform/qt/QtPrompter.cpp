#include "platform/qt/QtPrompter.h"

#include <QMessageBox>

namespace pixmara::ui {

namespace {
QMessageBox::Icon toQt(platform::Icon icon) {
    switch (icon) {
        case platform::Icon::Information: return QMessageBox::Information;
        case platform::Icon::Warning: return QMessageBox::Warning;
        case platform::Icon::Error: return QMessageBox::Critical;
        case platform::Icon::Question: return QMessageBox::Question;
        case platform::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

void QtPrompter::message(const std::string& caption, const std::string& text, platform::Icon icon) {
    if (divert_) return divert_->message(caption, text, icon);
    QMessageBox box(toQt(icon), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

platform::Answer QtPrompter::ask(const std::string& caption, const std::string& text, platform::Buttons buttons,
                                 platform::Icon icon) {
    if (divert_) return divert_->ask(caption, text, buttons, icon);
    QMessageBox::StandardButtons set;
    switch (buttons) {
        case platform::Buttons::Ok: set = QMessageBox::Ok; break;
        case platform::Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
        case platform::Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
        case platform::Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(toQt(icon), QString::fromStdString(caption), QString::fromStdString(text), set, parent_);
    switch (box.exec()) {
        case QMessageBox::Ok: return platform::Answer::Ok;
        case QMessageBox::Yes: return platform::Answer::Yes;
        case QMessageBox::No: return platform::Answer::No;
        default: return platform::Answer::Cancel;
    }
}

bool QtPrompter::run(platform::HumbleDialog& dialog) {
    if (divert_) return divert_->run(dialog);
    const auto it = runners_.find(std::type_index(typeid(dialog)));
    if (it == runners_.end()) return false;
    return it->second(parent_, dialog);
}

}  // namespace pixmara::ui
