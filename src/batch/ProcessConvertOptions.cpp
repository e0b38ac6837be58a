// --apply OP[=VALUE] and --seed N: the adjustments and filters of the
// editor, run on every frame in command-line order.

#include <charconv>

#include "batch/ConvertOptions.h"
#include "image/CAnimDoc.h"
#include "process/ProcessOperations.h"

namespace pixmara::batch {

namespace {

// Only the whole text may form the number. "12" gives 12, but "12a", " 12", "+5", "" and a number
// outside int's range all return false.
bool parseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// "V" or "R,G,B": exactly the operation's count of values, each in range.
bool parseValues(const ProcessOperation& row, std::string_view text, std::vector<int>& values, std::string& error) {
    // The expected-form text is built up front so both failure paths give the same message, e.g.
    // "contrast takes a value -100..100".
    const std::string range = std::to_string(row.minimum) + ".." + std::to_string(row.maximum);
    const std::string wanted = row.valueCount == 3 ? "three values R,G,B, each " + range : "a value " + range;
    // The loop splits on commas: "10,-5,3" yields 10, -5 and 3. An empty piece, as in "1,,2" or
    // "4,", fails parseInt, and any value outside minimum..maximum stops the loop at once.
    while (true) {
        const auto comma = text.find(',');
        int v = 0;
        if (!parseInt(text.substr(0, comma), v) || v < row.minimum || v > row.maximum) {
            error = std::string(row.name) + " takes " + wanted;
            return false;
        }
        values.push_back(v);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // The count is checked only after every piece is read. "5,5" for colour-balance gives two
    // values and fails; "5,5,5" passes.
    if (int(values.size()) != row.valueCount) {
        error = std::string(row.name) + " takes " + wanted;
        return false;
    }
    return true;
}

std::string operationNames() {
    std::string names;
    for (const ProcessOperation& row : processOperations()) names += std::string(names.empty() ? "" : ", ") + row.name;
    return names;
}

std::optional<ConvertStep> applyStep(const std::string& argument, const ConvertSettings&, std::string& error) {
    const auto equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const ProcessOperation* row = findProcessOperation(name);
    if (!row) {
        error = "unknown operation '" + name + "' (" + operationNames() + ")";
        return std::nullopt;
    }
    std::vector<int> values;
    if (row->valueCount == 0) {
        if (equals != std::string::npos) {
            error = name + " takes no value";
            return std::nullopt;
        }
    } else if (equals == std::string::npos) {
        // With no "=VALUE", every slot gets the row's defaultValue; colour-balance, for example,
        // receives three copies.
        values.assign(size_t(row->valueCount), row->defaultValue);  // the editor's first values
    } else if (!parseValues(*row, std::string_view(argument).substr(equals + 1), values, error)) {
        return std::nullopt;
    }
    // The step captures plain copies of the row's fields and of the parsed values.
    const ProcessOp op = row->op;
    const char* refusal = row->refusal;
    const bool trueColourOnly = row->trueColourOnly;
    // The step first scans all frames. A single frame that is not 24-bit makes a true-colour-only
    // operation fail before any frame is touched, so the document is left unchanged.
    return ConvertStep([op, refusal, trueColourOnly, values](CAnimDoc& doc, ConvertContext& context) {
        // Depths are checked on every frame before any changes.
        for (const auto& frame : doc.frames)
            if (trueColourOnly && frame->image.GetBitCount() != 24) {
                context.error = refusal;
                return false;
            }
        for (const auto& frame : doc.frames) {
            // Each frame's image and then each of its layers get the operation. All of them draw
            // from the one context.random, so the order of frames and layers decides which random
            // numbers each receives.
            applyProcessOperation(op, frame->image, values, context.random);
            for (Layer& layer : frame->layers) applyProcessOperation(op, layer.image, values, context.random);
        }
        return true;
    });
}

bool setSeed(const std::string& value, ConvertSettings& settings, std::string& error) {
    int seed = 0;
    // Negative numbers are refused. The int is then stored as uint32_t, so accepted seeds run from
    // 0 to INT_MAX.
    if (!parseInt(value, seed) || seed < 0) {
        error = "needs a whole number 0 or more";
        return false;
    }
    settings.seed = uint32_t(seed);
    return true;
}

}  // namespace

void appendProcessOptions(std::vector<ConvertOption>& options) {
    options.push_back({"--apply", "OP[=VALUE]",
                       "adjust or filter every frame; OP is one of\n"
                       "  negative, black-and-white, swap-red-green, swap-red-blue,\n"
                       "  swap-green-blue, auto-brightness (true colour),\n"
                       "  colour-balance=R,G,B, contrast=V, intensity=V (values -100..100),\n"
                       "  gamma=V (-100..100, true colour),\n"
                       "  sharpen=L, blur=L (0..100), simplify=F (1..5), noise=A (1..100),\n"
                       "  despeckle, erode, dilate, jitter, edge-detect, emboss;\n"
                       "  a value left out takes the editor's first value (sharpen, blur 25,\n"
                       "  simplify 3, noise 50, the sliders 0); filters need true colour:\n"
                       "  put --colours true before them",
                       nullptr, applyStep});
    // --seed fills only the setter slot and --apply only the step slot; the other slot is nullptr
    // in each.
    options.push_back({"--seed", "N", "start noise and jitter from N, so runs repeat", setSeed, nullptr});
}

}  // namespace pixmara::batch
