#include "formats/GifSaveOptions.h"

#include <algorithm>
#include <cstring>

#include "settings/SettingsStore.h"

namespace pixmara {

int gifDisposalCode(int disposalChoice) {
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
    dialog.disposalChoice = std::clamp(dialog.disposalChoice, 0, 3);
    settings.putInt("GIF Settings", "Disposal Method", dialog.disposalChoice);
    return true;
}

void reduceGifFrames(std::vector<CodecImage>& images, int transparentIndex) {
    if (images.size() < 2) return;
    const COXDIB& first = images.front().pixels;
    const int w = first.Width(), h = first.Height();
    std::vector<uint8_t> running(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) std::memcpy(running.data() + size_t(y) * size_t(w), first.Row(y), size_t(w));
    const auto t = uint8_t(transparentIndex);
    for (size_t i = 1; i < images.size(); ++i) {
        COXDIB& pixels = images[i].pixels;
        if (pixels.Width() != w || pixels.Height() != h || pixels.GetBitCount() != 8) continue;
        for (int y = 0; y < h; ++y) {
            uint8_t* row = pixels.Row(y);
            uint8_t* r = running.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) {
                if (row[x] == r[x]) row[x] = t;
                else r[x] = row[x];
            }
        }
    }
}

}  // namespace pixmara
