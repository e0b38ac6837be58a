/*
 * Holds the quick tip texts and the tip window's state, kept under the "Quick Tip" settings
 * section. The texts sit in one static list closed by a terminator entry, which countQuickTips
 * measures up to. QuickTipState is opened first: open reads the stored check state and last tip
 * number and steps once. next and previous then move with wrap-around, text looks up the current
 * entry, and close writes both values back. quickTipAtStartup works apart from the state object
 * and only decides whether the window appears at launch.
 */
#include "app/QuickTips.h"

#include "settings/SettingsStore.h"

namespace pixmara {

namespace {
// Every settings key of this file lives in this section.
const char* const kSection = "Quick Tip";
// Ends the tip list: countQuickTips stops at the first entry equal to it, so texts placed after it
// would never be shown.
const char* const kTerminator = "<END>";
}  // namespace

const std::vector<std::string>& quickTipList() {
    // Built once on first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> tips = {
        "Hover on any tool button for it's description",
        "Right click the tool button for any available tool options.",
        "You can select the exact size of your printed image on the paper in inches or centimetres.",
        "The Status bar at the bottom of the Pixmara window shows you information about the tool button you are "
        "hovering over.",
        "Holding the Ctrl key ensures the brush will stay inside the image area.",
        "Holding Shift and then moving horizontally or vertically fixes the brush movement in that direction.",
        "You can use the Deform Brush tool to give a perspective effect. For example, imagine a photo of inside an "
        "art gallery with a famous painting in it. Grab a brush of one of your own photos, then deform it to the "
        "dimensions of the famous painting. Now your photo is in the gallery instead!",
        "You can use the '+' key to zoom in, the '-' key to zoom out, and the Enter key to restore to 1:1 "
        "magnification.",
        "Holding Ctrl when doing a free hand brush grab lets you do point to point grabbing.",
        "Holding Shift when resizing the brush locks the aspect ratio (i.e. keeps the width and height in "
        "proportion).",
        "You can press C to pick up the colour directly under the brush, and use it as the foreground colour to "
        "paint with. Shift+C picks it up for use as the background colour.",
        "You can alter (e.g. resize) many images all at once in a batch process. Select 'Batch Convert Files' from "
        "the File menu.",
        "Press W for a second window view of the current image. Press '+' to zoom in. Now you can paint in the "
        "zoomed-in window and see the results in the unzoomed window.",
        "You can use the FX tool set to 10% opaque and use a black coloured brush to darken areas of your image by "
        "painting on them.",
        "You can use layers to paint on an image without actually changing the original image. This way it's "
        "easier to make fine adjustments to your changes.",
        "You can use the FX tool to make ghostly images in photos! Grab a brush from the image, then use the "
        "'Centre outwards' effect, and set it to go from 100% to 0%. Now paint with your brush in the image.",
        "Pressing 'E' selects the single pixel brush. Pressing 'R' restores the previously used brush.",
        "You can easily create slide shows using the animation system. Just press the 'Compose Animation' button "
        "and select your photos. You can adjust how quickly the slide show changes frames with the animation "
        "tool. You can even save it as an AVI movie!",
        "You can rotate your whole image by 90 degrees by pressing Shift+N. See the 'Shortcut Keys' section of the "
        "Help for more useful shortcut keys.",
        "You can use the FX tool set to 10% opaque and use a white coloured brush to lighten areas of your image "
        "by painting on them.",
        "How about making your photos look really old? Just select 'Black and White' from the Image menu, then "
        "select 'Add Noise'. Now how about tinting the photo slightly brown with the 'Brightness and Colour "
        "Balance' tool.",
        "You can use the FX tool set to 10% opaque and use a coloured brush to tint areas of your image by "
        "painting on them.",
        "You can rotate any brush to any angle. How about animating a plane propeller?",
        "When your image is larger than the view window, you can use the mouse wheel to move the viewable part of "
        "the image up and down or the arrow keys to move it in any direction (hold Ctrl for fast speed).",
        "You can ask Pixmara to automatically adjust a photo's brightness from the Image menu.",
        "You can make your image look like it's embossed in metal by selecting 'Black and White' from the Image "
        "menu, and then selecting 'Emboss'.",
        "Make pretty patterns in an instant by using the Symmetry tool. Useful and fun!",
        "When using the crop tool you can select an area larger than the image to increase the image's size.",
        "You can merge layers or the Alpha Channel into the image from an option in the image menu.",
        "You can hold Ctrl and press 'A' to select the whole image into the brush.",
        kTerminator,
    };
    return tips;
}

int countQuickTips(const std::vector<std::string>& list) {
    // A list without the terminator counts all its entries; one that starts with it counts 0.
    int count = 0;
    while (size_t(count) < list.size() && list[size_t(count)] != kTerminator) ++count;
    return count;
}

void QuickTipState::open(SettingsStore& settings) {
    // The count is taken at each open, before the stored number is stepped, so next and previous
    // wrap against the current list.
    tipCount_ = countQuickTips(quickTipList());
    showAtStart_ = settings.getInt(kSection, "Show At Start", 1);
    // The default -1 makes the very first open show tip 0 after its step.
    tipNumber_ = settings.getInt(kSection, "Current Tip Number", -1);
    // Stepping here means each opening shows the tip after the one the last close saved; a saved
    // last tip wraps to 0.
    next();
}

void QuickTipState::next() {
    ++tipNumber_;
    // A stored number below -1 (a hand-edited file) would name a tip
    // before the first: it shows tip 0 as the end of the list does.
    if (tipNumber_ >= tipCount_ || tipNumber_ < 0) tipNumber_ = 0;
}

void QuickTipState::previous() {
    // Example: from tip 0 the step gives -1, which becomes tipCount_ - 1, the last tip. A number
    // past the end also lands on the last tip.
    --tipNumber_;
    if (tipNumber_ < 0 || tipNumber_ >= tipCount_) tipNumber_ = tipCount_ - 1;
}

void QuickTipState::close(SettingsStore& settings) const {
    // Both are written as ints; showAtStart_ holds 1 or 0 after setShowAtStart, otherwise whatever
    // value open read.
    settings.putInt(kSection, "Show At Start", showAtStart_);
    settings.putInt(kSection, "Current Tip Number", tipNumber_);
}

const std::string& QuickTipState::text() const {
    const auto& list = quickTipList();
    // An out-of-range number falls back to the first entry, so the returned reference points into
    // the list.
    const int n = tipNumber_ >= 0 && tipNumber_ < tipCount_ ? tipNumber_ : 0;
    return list[size_t(n)];
}

bool quickTipAtStartup(SettingsStore& settings) {
    // A missing flag reads as 0, so the first call writes 1 and returns false. Each later call
    // returns true only when "Show At Start" is exactly 1.
    if (settings.getInt(kSection, "First Time Flag", 0) == 0) {
        settings.putInt(kSection, "First Time Flag", 1);
        return false;
    }
    return settings.getInt(kSection, "Show At Start", 1) == 1;
}

}  // namespace pixmara
