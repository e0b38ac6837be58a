#pragma once
// "&Help" and "Online Help": where the manual is, what address online help
// opens, and the question online help asks once per run.

#include <functional>
#include <string>
#include <vector>

namespace pixmara {

class SettingsStore;
namespace platform {
class Prompter;
}

// The folders the manual may lie in, for a program in programFolder: an
// installed tree (bin/ beside share/pixmara/manual), then a manual folder
// beside the program (the build tree).
std::vector<std::string> manualFolderCandidates(const std::string& programFolder);
// The manual's first page ("index.html") in the first candidate that holds
// it; empty when none does.
std::string findManualIndex(const std::string& programFolder);

// A local path as a file:// address (the path's characters that an address
// cannot carry are percent-encoded).
std::string fileUrl(const std::string& path);

// The page "Online Help" opens: "Online Help"/"Address" of the settings,
// by default the local manual's first page opened through the desktop's
// browser.
std::string onlineHelpAddress(SettingsStore& settings, const std::string& localIndex);

// "Online Help": the first use in a run asks whether to go on (the flag is
// set before asking, so later uses open the page straight away whatever
// the answer was); then the page is opened and the result ignored.
class OnlineHelp {
public:
    void run(platform::Prompter& prompter, const std::string& address,
             const std::function<void(const std::string&)>& openAddress);
    bool asked() const { return asked_; }

private:
    bool asked_ = false;
};

}  // namespace pixmara
