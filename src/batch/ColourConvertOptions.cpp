// The converter's colour options: --dither chooses the method of every
// --colours step, which runs the editor's batch "Change Number Of Colours"
// on all frames of the document.

#include "batch/ConvertOptions.h"

#include <utility>

#include "colour/ConvertColoursDialog.h"
#include "colour/DepthConversion.h"
#include "colour/Dither.h"
#include "image/CAnimDoc.h"

namespace pixmara::batch {

namespace {

// Turns a --dither value into a method; any other text gives nothing, which the --dither setter
// reports as a bad value.
std::optional<DitherMethod> ditherMethodNamed(const std::string& name) {
    if (name == "none") return DitherMethod::None;
    if (name == "2") return DitherMethod::TwoValue;
    if (name == "fs") return DitherMethod::FloydSteinberg;
    return std::nullopt;
}

// Turns a --colours value into the conversion dialog's target; "2" here means two colours, while
// for --dither it names the two-value method.
std::optional<int> targetNamed(const std::string& name) {
    if (name == "true") return ConvertColoursDialog::TrueColour;
    if (name == "256") return ConvertColoursDialog::Colours256;
    if (name == "16") return ConvertColoursDialog::Colours16;
    if (name == "2") return ConvertColoursDialog::Colours2;
    return std::nullopt;
}

// Answers the conversion dialog with the command line's choice and the
// alpha-channel question with Yes (the channel is kept for saving); a
// refusal's message becomes the step's error.
class CommandLinePrompter final : public platform::Prompter {
public:
    CommandLinePrompter(int target, DitherMethod method, bool refine)
        : target_(target), method_(method), refine_(refine) {}
    // Keeps only the latest message, with newlines made spaces so it fits on the one error line
    // after the input's name.
    void message(const std::string& caption, const std::string& text, platform::Icon) override {
        lastMessage = caption + ": " + text;
        for (char& c : lastMessage)
            if (c == '\n') c = ' ';
    }
    platform::Answer ask(const std::string&, const std::string&, platform::Buttons, platform::Icon) override {
        return platform::Answer::Yes;
    }
    // Fills in the conversion dialog with the command line's choices; any other dialog is answered
    // with false.
    bool run(platform::HumbleDialog& dialog) override {
        auto* convert = dynamic_cast<ConvertColoursDialog*>(&dialog);
        if (!convert) return false;
        convert->target = target_;
        // The dialog keeps the method as an int, the enum's value.
        convert->method = int(method_);
        convert->refinePalette = refine_;
        return true;
    }
    std::string lastMessage;

private:
    int target_;
    DitherMethod method_;
    bool refine_;
};

}  // namespace

void appendColourOptions(std::vector<ConvertOption>& options) {
    // A setting: the name is checked here but stored as text, and --colours turns it into a method
    // again when it builds its step.
    options.push_back({"--dither", "none|2|fs",
                       "method of --colours: nearest colour (default), two-value dither or Floyd-Steinberg",
                       [](const std::string& value, ConvertSettings& settings, std::string& error) {
                           if (!ditherMethodNamed(value)) {
                               error = "expected none, 2 or fs, not '" + value + "'";
                               return false;
                           }
                           settings.dither = value;
                           return true;
                       },
                       nullptr});
    options.push_back({"--refine", nullptr,
                       "with --colours 2, 16 or 256: refine the octree palette with a few k-means passes\n"
                       "(closer colours, a little slower)",
                       [](const std::string&, ConvertSettings& settings, std::string&) {
                           // Takes no value; giving the flag only switches refining on.
                           settings.refinePalette = true;
                           return true;
                       },
                       nullptr});
    // A step built after all settings are gathered, so --dither or --refine written after
    // --colours still apply to it.
    options.push_back(
        {"--colours", "2|16|256|true",
         "convert every frame to 2, 16 or 256 colours (octree palette) or to true colour",
         nullptr,
         [](const std::string& value, const ConvertSettings& settings,
            std::string& error) -> std::optional<ConvertStep> {
             const std::optional<int> target = targetNamed(value);
             if (!target) {
                 error = "expected 2, 16, 256 or true, not '" + value + "'";
                 return std::nullopt;
             }
             const DitherMethod method = ditherMethodNamed(settings.dither).value_or(DitherMethod::None);
             // Target, method and refine flag are captured by value, so the step no longer needs
             // the settings and runs the same way on each document.
             return ConvertStep([target = *target, method, refine = settings.refinePalette](CAnimDoc& doc,
                                                                                            ConvertContext& context) {
                 // A fresh prompter per document, so a message left by an earlier document never
                 // becomes this one's error.
                 CommandLinePrompter prompter(target, method, refine);
                 DepthConversionServices services;
                 services.prompter = &prompter;
                 const auto result = changeNumberOfColours(doc, true, services);
                 if (result == DepthConversionResult::Converted) return true;
                 // Any result but Converted fails the step; the dialog's last message explains why
                 // when there was one, otherwise a general reason is given.
                 context.error = prompter.lastMessage.empty() ? std::string("cannot change the number of colours")
                                                              : prompter.lastMessage;
                 return false;
             });
         }});
}

}  // namespace pixmara::batch
