#pragma once
// Every adjustment and filter, described once: the name scripts use, the
// editor's command id and menu text, its values and their range, whether it
// needs a true-colour image and the refusal otherwise. The editor's
// commands and pixmara-convert both run operations from this table.

#include <span>
#include <string_view>
#include <vector>

#include "image/COXDIB.h"
#include "platform/Random.h"

namespace pixmara {

enum class ProcessOp {
    Negative, BlackAndWhite, SwapRedGreen, SwapRedBlue, SwapGreenBlue,
    AutoBrightness, ColourBalance, Contrast, Intensity, Gamma,
    Sharpen, Blur, Simplify, Noise, Despeckle, Erode, Dilate, Jitter, EdgeDetect, Emboss,
};

struct ProcessOperation {
    ProcessOp op;
    const char* name;      // "colour-balance"
    int commandId;         // 33521
    const char* menuText;  // "Colour Balance/Brightness"
    bool filter;           // a filter of the neighbourhood kind (true colour only)
    bool trueColourOnly;
    const char* refusal;   // the "Not True Colour Image" text; nullptr when every depth is taken
    int valueCount;        // 0, 1 or 3 values
    int minimum, maximum;  // range of each value
    int defaultValue;      // the editor's first value
};

const std::vector<ProcessOperation>& processOperations();
const ProcessOperation* findProcessOperation(std::string_view name);
const ProcessOperation& processOperation(ProcessOp op);

// Runs the operation on an image in place with values already in range
// (valueCount of them). An image the operation cannot take (a filter on a
// palette image) is left alone.
void applyProcessOperation(ProcessOp op, COXDIB& image, std::span<const int> values, platform::Random& random);

}  // namespace pixmara
