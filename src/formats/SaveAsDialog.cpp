#include "formats/SaveAsDialog.h"

#include <algorithm>

#include "app/SettingsStore.h"

namespace pixmara {

namespace {
bool customJpegFlag = false;

int clampQuality(int quality) { return std::clamp(quality, 1, 100); }
}  // namespace

bool customJpegQualityEnabled() { return customJpegFlag; }
void setCustomJpegQualityEnabled(bool enabled) { customJpegFlag = enabled; }

int customJpegQuality(SettingsStore& store) {
    return clampQuality(store.getInt(kSaveOptionsSection, kCustomJpegEntry, kDefaultJpegQuality));
}

SaveAsFormatDialog makeSaveAsFormatDialog(const SaveAsFacts& facts, int preselected, SettingsStore& store) {
    SaveAsFormatDialog dialog;
    dialog.facts = facts;
    dialog.format = initialSaveFormat(facts, preselected);
    dialog.customJpeg = customJpegQualityEnabled();
    dialog.quality = std::to_string(store.getInt(kSaveOptionsSection, kCustomJpegEntry, kDefaultJpegQuality));
    return dialog;
}

void applySaveAsFormatDialog(const SaveAsFormatDialog& dialog, SettingsStore& store) {
    setCustomJpegQualityEnabled(dialog.customJpeg);
    store.putInt(kSaveOptionsSection, kCustomJpegEntry, clampQuality(textToInt(dialog.quality)));
}

}  // namespace pixmara
