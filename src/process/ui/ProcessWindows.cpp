/*
 * Connects the adjustment and filter dialog types to their Qt windows through the prompter's
 * registry.
 */
#include "process/ui/ProcessWindows.h"

#include "platform/qt/QtPrompter.h"
#include "process/ui/FilterValueWindow.h"
#include "process/ui/LiveAdjustWindows.h"

namespace pixmara::ui {

// Each lambda only reorders the arguments from (parent, dialog) to (dialog, parent).
void registerProcessWindows(QtPrompter& prompter) {
    prompter.registerDialog<ColourBalanceDialog>(
        [](QWidget* parent, ColourBalanceDialog& d) { return runColourBalanceWindow(d, parent); });
    prompter.registerDialog<AdjustValueDialog>(
        [](QWidget* parent, AdjustValueDialog& d) { return runAdjustValueWindow(d, parent); });
    prompter.registerDialog<FilterValueDialog>(
        [](QWidget* parent, FilterValueDialog& d) { return runFilterValueWindow(d, parent); });
}

}  // namespace pixmara::ui
