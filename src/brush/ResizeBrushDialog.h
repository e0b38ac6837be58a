#pragma once
// The "Resize Brush" dialog (213) as values and the rules between its
// controls, with its settings in section "Resize Brush". The window only
// shows these values and calls the rules when the user types or clicks.

#include <optional>
#include <string>

#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

struct ResizeBrushDialog : platform::HumbleDialog {
    static constexpr const char* kName = "Resize Brush";
    static constexpr int kSizeLength = 5;
    static constexpr int kPercentageLength = 5;
    enum Type { Size = 0, Percentage = 1 };
    enum class Edited { None, Width, Height };

    int oldWidth = 1, oldHeight = 1;  // the brush
    int type = Size;
    std::string width = "50", height = "50", percentage = "100";
    bool aspectRatio = true;
    Edited lastEdited = Edited::None;

    ResizeBrushDialog(int brushWidth, int brushHeight) : oldWidth(brushWidth), oldHeight(brushHeight) {}

    // Reads "Resize Type", "Size X", "Size Y", "Percentage" and "Aspect Ratio".
    void load(SettingsStore& settings);
    // Writes them back (on OK).
    void store(SettingsStore& settings) const;

    std::string oldSizeText() const;  // static 1638, "%d x %d"
    bool sizeEditsEnabled() const { return type == Size; }
    bool percentageEnabled() const { return type == Percentage; }

    // With the aspect ratio kept, the other side follows as
    // trunc(typed / old side x other old side).
    void widthTyped(const std::string& text);
    void heightTyped(const std::string& text);
    // Checking the box recomputes from the side typed last.
    void aspectToggled(bool on);

    // The size to resize to on OK (real numbers; the resize truncates), or
    // nullopt when the fields hold no usable number.
    struct NewSize {
        double width, height;
    };
    std::optional<NewSize> newSize() const;

    const char* dialogName() const override { return kName; }

private:
    void followWidth();
    void followHeight();
};

}  // namespace pixmara
