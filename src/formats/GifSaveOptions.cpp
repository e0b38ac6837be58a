/*
 * Turns the GIF Save Options dialog's values into the numbers the encoder writes, and keeps the
 * disposal choice in the settings store between runs.
 */
#include "formats/GifSaveOptions.h"

#include <algorithm>

#include "settings/SettingsStore.h"

namespace pixmara {

int gifDisposalCode(int disposalChoice) {
    // Clamping keeps any index in range, so radio 1 gives code 2, radio 3 gives code 1, and a
    // stray 7 clamps to 3 and also gives 1.
    static const int codes[4] = {0, 2, 3, 1};
    return codes[std::clamp(disposalChoice, 0, 3)];
}

int gifLoopCount(const GifSaveOptionsDialog& dialog) {
    if (dialog.loopForever) return 0;
    return std::clamp(textToInt(dialog.loopCount), 1, 65535);
}

bool askGifSaveOptions(platform::Prompter& prompter, SettingsStore& settings, GifSaveOptionsDialog& dialog) {
    dialog.disposalChoice = std::clamp(settings.getInt("GIF Settings", "Disposal Method", 0), 0, 3);
    if (!prompter.run(dialog)) return false;
    // Clamped again before storing, so an out-of-range value left in the dialog is never written
    // back.
    dialog.disposalChoice = std::clamp(dialog.disposalChoice, 0, 3);
    settings.putInt("GIF Settings", "Disposal Method", dialog.disposalChoice);
    return true;
}

}  // namespace pixmara
