#include "app/HelpCommands.h"

#include <filesystem>
#include <system_error>

#include "platform/Prompter.h"
#include "settings/SettingsStore.h"

namespace pixmara {

std::vector<std::string> manualFolderCandidates(const std::string& programFolder) {
    return {programFolder + "/../share/pixmara/manual", programFolder + "/manual"};
}

std::string findManualIndex(const std::string& programFolder) {
    for (const std::string& folder : manualFolderCandidates(programFolder)) {
        // The error_code overloads report failures through error instead of throwing, so a missing
        // or unreadable folder just moves the search on to the next candidate.
        std::error_code error;
        const std::filesystem::path index = std::filesystem::path(folder) / "index.html";
        if (std::filesystem::is_regular_file(index, error))
            return std::filesystem::weakly_canonical(index, error).string();
    }
    return {};
}

std::string fileUrl(const std::string& path) {
    static const char* const hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += char(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

std::string onlineHelpAddress(SettingsStore& settings, const std::string& localIndex) {
    const std::string fallback = localIndex.empty() ? std::string() : fileUrl(localIndex);
    return settings.getString("Online Help", "Address", fallback);
}

void OnlineHelp::run(platform::Prompter& prompter, const std::string& address,
                     const std::function<void(const std::string&)>& openAddress) {
    if (!asked_) {
        asked_ = true;
        const platform::Answer answer = prompter.ask(
            "Online Help",
            "The online help is exactly the same as the offline help.\nOnline help is available to people having "
            "trouble with offline helpfiles.\nDo you want to continue?",
            platform::Buttons::YesNo, platform::Icon::Information);
        if (answer != platform::Answer::Yes) return;
    }
    if (!address.empty() && openAddress) openAddress(address);
}

}  // namespace pixmara
