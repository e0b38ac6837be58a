#pragma once
// Quick tips: the 30 tip texts, the state of the "Quick Tip" window (which
// tip it shows, its "Show Quick Tip at startup" box) and the start-up rule.
// The window itself only shows what this state holds.

#include <string>
#include <vector>

namespace pixmara {

class SettingsStore;

// The tip texts in order, ended by the terminator "<END>", which is not a tip.
const std::vector<std::string>& quickTipList();
// The number of texts before the terminator.
int countQuickTips(const std::vector<std::string>& list);

class QuickTipState {
public:
    // The window opens: reads "Show At Start" and "Current Tip Number" of
    // "Quick Tip", then steps to the tip after the one shown last.
    void open(SettingsStore& settings);
    // ">>" and "<<": wrap around at either end.
    void next();
    void previous();
    // "Close" (also the close box and Escape): writes the check state and
    // the tip now shown.
    void close(SettingsStore& settings) const;

    int tipNumber() const { return tipNumber_; }
    int tipCount() const { return tipCount_; }
    const std::string& text() const;
    bool showAtStart() const { return showAtStart_ != 0; }
    void setShowAtStart(bool show) { showAtStart_ = show ? 1 : 0; }

private:
    int tipNumber_ = -1;
    int showAtStart_ = 1;
    int tipCount_ = 0;
};

// The start-up rule: the first run writes "First Time Flag" = 1 and shows
// no tip (the welcome dialog stands in for it); later runs show the tip
// window when "Show At Start" is 1.
bool quickTipAtStartup(SettingsStore& settings);

}  // namespace pixmara
