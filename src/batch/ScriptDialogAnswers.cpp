/*
 * Fills the editor's dialogs from a script's key=value settings in place of a user's input.
 * fillDialog finds the dialog's concrete type by dynamic_cast and passes each lowercased key to
 * that type's filler. The filler checks the value and writes the dialog's fields, mostly as text.
 * It returns nothing when the value is accepted, a message when it is bad, and an empty string
 * when the key is not one of that dialog's. An unknown key is reported with the key list
 * dialogKeys gives for that type, and the first error ends the fill. Live-adjusting dialogs get
 * their changed callback once, after all keys are set.
 */
#include "batch/ScriptDialogAnswers.h"

#include "anim/PlaybackCommands.h"
#include "batch/ScriptReader.h"
#include "colour/ConvertColoursDialog.h"
#include "formats/GifSaveOptions.h"
#include "layers/MergeLayers.h"
#include "process/ProcessDialogs.h"
#include "process/ResizeCropDialog.h"
#include "view/ToolDialogs.h"
#include "view/shapes/FrameRangeDialog.h"

namespace pixmara::batch {

namespace {

std::string bad(const std::string& key, const std::string& value, const std::string& expected) {
    // For example, bad("loop", "0", "forever") gives "bad value '0' for loop: expected forever".
    return "bad value '" + value + "' for " + key + ": expected " + expected;
}

std::optional<bool> onOff(const std::string& value) {
    // Case is ignored. Any other word, the empty one included, gives nothing, and the caller turns
    // that into a "bad value" message.
    const std::string v = scriptLower(value);
    if (v == "on" || v == "yes" || v == "true" || v == "1") return true;
    if (v == "off" || v == "no" || v == "false" || v == "0") return false;
    return std::nullopt;
}

// "64x48" (or 64X48).
std::optional<std::pair<int, int>> parseSize(const std::string& value) {
    // The x is searched for in a lowered copy so "64X48" works too. "64x48" gives 64 and 48; "x48"
    // fails on the width and "64x48x2" on the height. Each side must be 1..kScriptCoordinateLimit.
    const auto x = scriptLower(value).find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = parseScriptInt(std::string_view(value).substr(0, x), 1, kScriptCoordinateLimit);
    const auto h = parseScriptInt(std::string_view(value).substr(x + 1), 1, kScriptCoordinateLimit);
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

std::optional<std::string> fillResize(ResizeCropDialog& d, const std::string& key, const std::string& value) {
    if (key == "size" || key == "crop") {
        // size and crop share this dialog, and resizeImage records which was given, so the later
        // of the two keys decides the mode.
        d.resizeImage = key == "size";
        // "50%" takes the percentage branch: p is 50 and the type becomes Percentage. Crop has no
        // percentage form, so "crop=50%" falls through to parseSize and fails.
        if (key == "size" && !value.empty() && value.back() == '%') {
            const auto p = parseScriptInt(std::string_view(value).substr(0, value.size() - 1), 1, 9999);
            if (!p) return bad(key, value, "a percentage such as 50%");
            d.type = ResizeSettings::Percentage;
            d.percentage = std::to_string(*p);
            return std::nullopt;
        }
        const auto size = parseSize(value);
        if (!size) return bad(key, value, key == "size" ? "WIDTHxHEIGHT or a percentage" : "WIDTHxHEIGHT");
        d.type = ResizeSettings::Pixels;
        d.aspectRatio = false;  // both sides as given
        d.width = std::to_string(size->first);
        d.height = std::to_string(size->second);
        return std::nullopt;
    }
    if (key == "offset") {
        const auto p = parseScriptPoint(value);
        if (!p) return bad(key, value, "X,Y");
        d.offsetX = std::to_string(p->x);
        d.offsetY = std::to_string(p->y);
        return std::nullopt;
    }
    if (key == "filter") {
        const std::string v = scriptLower(value);
        if (v == "none") d.filter = ResampleFilter::None;
        else if (v == "standard") d.filter = ResampleFilter::Standard;
        else if (v == "alternative") d.filter = ResampleFilter::Alternative;
        else return bad(key, value, "none, standard or alternative");
        return std::nullopt;
    }
    // The empty string tells fillDialog this key is not one of the dialog's; nothing is written.
    return "";  // not a key of this dialog
}

std::optional<std::string> fillFrameRange(FrameRangeDialog& d, const std::string& key, const std::string& value) {
    // Only "frames" belongs here. Any other key returns "" for the caller's unknown-key message.
    if (key != "frames") return "";
    const std::string v = scriptLower(value);
    if (v == "current") {
        d.mode = FrameRangeDialog::CurrentFrame;
        return std::nullopt;
    }
    if (v == "all") {
        d.mode = FrameRangeDialog::AllFrames;
        return std::nullopt;
    }
    // "3-7" gives first 3 and last 7. A bare "5" has no dash, so it gives 5 for both. "-3" fails
    // on its empty first part.
    const auto dash = v.find('-');
    const auto first = parseScriptInt(std::string_view(v).substr(0, dash), 1, kScriptCoordinateLimit);
    const auto last = dash == std::string::npos
                          ? first
                          : parseScriptInt(std::string_view(v).substr(dash + 1), 1, kScriptCoordinateLimit);
    if (!first || !last) return bad(key, value, "current, all or FIRST-LAST (counted from 1)");
    d.mode = FrameRangeDialog::Range;
    d.first = std::to_string(*first);
    d.last = std::to_string(*last);
    return std::nullopt;
}

std::optional<std::string> fillGif(GifSaveOptionsDialog& d, const std::string& key, const std::string& value) {
    if (key == "loop") {
        if (scriptLower(value) == "forever") {
            d.loopForever = true;
            return std::nullopt;
        }
        // Counts run 1..65535, so "loop=0" is refused; endless looping is written "forever".
        const auto n = parseScriptInt(value, 1, 65535);
        if (!n) return bad(key, value, "forever or a count from 1 to 65535");
        d.loopForever = false;
        d.loopCount = std::to_string(*n);
        return std::nullopt;
    }
    if (key == "disposal") {
        // The number is kept as an index into the dialog's list of disposal choices.
        const auto n = parseScriptInt(value, 0, 3);
        if (!n) return bad(key, value, "0 to 3, in the order the dialog lists them");
        d.disposalChoice = *n;
        return std::nullopt;
    }
    if (key == "optimal") {
        const auto on = onOff(value);
        if (!on) return bad(key, value, "on or off");
        d.optimalCompression = *on;
        return std::nullopt;
    }
    return "";
}

std::optional<std::string> fillColours(ConvertColoursDialog& d, const std::string& key, const std::string& value) {
    const std::string v = scriptLower(value);
    // Both spellings, colours and colors, name the same setting.
    if (key == "colours" || key == "colors") {
        if (v == "true") d.target = ConvertColoursDialog::TrueColour;
        else if (v == "256") d.target = ConvertColoursDialog::Colours256;
        else if (v == "16") d.target = ConvertColoursDialog::Colours16;
        else if (v == "2") d.target = ConvertColoursDialog::Colours2;
        else return bad(key, value, "true, 256, 16 or 2");
        return std::nullopt;
    }
    if (key == "dither") {
        // The three dither names become method indexes 0, 1 and 2 in that order.
        if (v == "none") d.method = 0;
        else if (v == "2") d.method = 1;
        else if (v == "fs") d.method = 2;
        else return bad(key, value, "none, 2 or fs");
        return std::nullopt;
    }
    return "";
}

// Shared by AdjustValueDialog, which passes the slider range, and FilterValueDialog, which passes
// its own minimum and maximum.
std::optional<std::string> fillValue(int& target, int minimum, int maximum, const std::string& key,
                                     const std::string& value) {
    if (key != "value") return "";
    const auto n = parseScriptInt(value, minimum, maximum);
    if (!n) return bad(key, value, std::to_string(minimum) + " to " + std::to_string(maximum));
    target = *n;
    return std::nullopt;
}

std::optional<std::string> fillBalance(ColourBalanceDialog& d, const std::string& key, const std::string& value) {
    // The key picks the channel field. Any other key leaves target null and returns "".
    int* target = key == "red" ? &d.values.red : key == "green" ? &d.values.green : key == "blue" ? &d.values.blue : nullptr;
    if (!target) return "";
    const auto n = parseScriptInt(value, kSliderMinimum, kSliderMaximum);
    if (!n) return bad(key, value, "-100 to 100");
    *target = *n;
    return std::nullopt;
}

}  // namespace

std::string dialogKeys(const platform::HumbleDialog& dialog) {
    // The checks run in the same order as fillDialog's casts. An empty result means the dialog
    // takes no settings, and fillDialog then says a script can only press its OK.
    if (dynamic_cast<const ResizeCropDialog*>(&dialog))
        return "size=WIDTHxHEIGHT|PERCENT% crop=WIDTHxHEIGHT offset=X,Y filter=none|standard|alternative";
    if (dynamic_cast<const FrameRangeDialog*>(&dialog)) return "frames=current|all|FIRST-LAST";
    if (dynamic_cast<const GifSaveOptionsDialog*>(&dialog)) return "loop=forever|COUNT disposal=0..3 optimal=on|off";
    if (dynamic_cast<const ConvertColoursDialog*>(&dialog)) return "colours=true|256|16|2 dither=none|2|fs";
    if (dynamic_cast<const AdjustValueDialog*>(&dialog)) return "value=-100..100";
    if (dynamic_cast<const ColourBalanceDialog*>(&dialog)) return "red=-100..100 green=-100..100 blue=-100..100";
    if (auto* f = dynamic_cast<const FilterValueDialog*>(&dialog))
        return "value=" + std::to_string(f->minimum) + ".." + std::to_string(f->maximum);
    if (dynamic_cast<const MergeLayersDialog*>(&dialog)) return "delete-invisible=on|off";
    if (dynamic_cast<const GoToFrameDialog*>(&dialog)) return "frame=NUMBER";
    if (dynamic_cast<const SprayOptionsDialog*>(&dialog)) return "diameter=1..999 density=1..999";
    return "";
}

std::optional<std::string> fillDialog(platform::HumbleDialog& dialog, const DialogSettings& settings) {
    for (const auto& [rawKey, value] : settings) {
        const std::string key = scriptLower(rawKey);
        // The result starts as "". A dialog type not handled below, or a key that the last three
        // dialogs do not take, therefore leaves it empty and counts as unknown.
        std::optional<std::string> result = "";
        if (auto* d = dynamic_cast<ResizeCropDialog*>(&dialog)) result = fillResize(*d, key, value);
        else if (auto* d = dynamic_cast<FrameRangeDialog*>(&dialog)) result = fillFrameRange(*d, key, value);
        else if (auto* d = dynamic_cast<GifSaveOptionsDialog*>(&dialog)) result = fillGif(*d, key, value);
        else if (auto* d = dynamic_cast<ConvertColoursDialog*>(&dialog)) result = fillColours(*d, key, value);
        else if (auto* d = dynamic_cast<AdjustValueDialog*>(&dialog))
            result = fillValue(d->value, kSliderMinimum, kSliderMaximum, key, value);
        else if (auto* d = dynamic_cast<ColourBalanceDialog*>(&dialog)) result = fillBalance(*d, key, value);
        else if (auto* d = dynamic_cast<FilterValueDialog*>(&dialog))
            result = fillValue(d->value, d->minimum, d->maximum, key, value);
        else if (auto* d = dynamic_cast<MergeLayersDialog*>(&dialog)) {
            if (key == "delete-invisible") {
                const auto on = onOff(value);
                result = on ? std::optional<std::string>() : bad(key, value, "on or off");
                if (on) d->deleteInvisible = *on;
            }
        } else if (auto* d = dynamic_cast<GoToFrameDialog*>(&dialog)) {
            if (key == "frame") {
                const auto n = parseScriptInt(value, 1, kScriptCoordinateLimit);
                result = n ? std::optional<std::string>() : bad(key, value, "a frame number from 1");
                if (n) d->number = std::to_string(*n);
            }
        } else if (auto* d = dynamic_cast<SprayOptionsDialog*>(&dialog)) {
            if (key == "diameter" || key == "density") {
                const auto n = parseScriptInt(value, 1, 999);
                result = n ? std::optional<std::string>() : bad(key, value, "1 to 999");
                if (n) (key == "diameter" ? d->diameter : d->density) = std::to_string(*n);
            }
        }
        // An empty result means no filler knew the key. The message names the dialog and either
        // lists the keys it takes or says it takes none.
        if (result && result->empty()) {
            const std::string keys = dialogKeys(dialog);
            return "the dialog \"" + std::string(dialog.dialogName()) + "\" has no setting '" + rawKey + "'" +
                   (keys.empty() ? std::string("; a script can only press its OK") : "; it takes " + keys);
        }
        // A non-empty message is a bad value. It is returned at once, and keys already handled
        // stay written to the dialog.
        if (result) return result;
    }
    // A live adjustment shows the image for its values as they change.
    if (auto* d = dynamic_cast<AdjustValueDialog*>(&dialog); d && d->changed) d->changed();
    if (auto* d = dynamic_cast<ColourBalanceDialog*>(&dialog); d && d->changed) d->changed();
    return std::nullopt;
}

}  // namespace pixmara::batch
