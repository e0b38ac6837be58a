/*
 * Holds the single table of adjustments and filters and runs one of them on an image. Lookups
 * search the table linearly, by script name or by enum. applyProcessOperation checks the image and
 * the value count against the row, then dispatches by enum. Adjustments get the image as both
 * source and target, so they work in place. The table is built on first use and lives for the
 * program, so pointers into it stay valid.
 */
#include "process/ProcessOperations.h"

#include "process/AdjustAutoBrightness.h"
#include "process/AdjustChannels.h"
#include "process/AdjustColourBalance.h"
#include "process/AdjustContrast.h"
#include "process/AdjustGamma.h"
#include "process/AdjustIntensity.h"
#include "process/FilterDespeckle.h"
#include "process/FilterEdgeDetect.h"
#include "process/FilterEmboss.h"
#include "process/FilterErodeDilate.h"
#include "process/FilterJitter.h"
#include "process/FilterNoise.h"
#include "process/FilterSharpenBlur.h"
#include "process/FilterSimplify.h"
#include "process/ProcessTexts.h"

namespace pixmara {

using namespace processtext;

const std::vector<ProcessOperation>& processOperations() {
    // Row order is the menu order, and the adjustments must come first, because the command rows
    // put every row from the first filter onward in the 300s. Columns are: op, script name,
    // command id, menu text, filter, true colour only, refusal text, value count, minimum,
    // maximum, default. Every row marked true colour only has a refusal text.
    static const std::vector<ProcessOperation> table = {
        {ProcessOp::Negative, "negative", 33527, "Negative", false, false, nullptr, 0, 0, 0, 0},
        {ProcessOp::BlackAndWhite, "black-and-white", 33520, "Black And White", false, false, nullptr, 0, 0, 0, 0},
        {ProcessOp::SwapRedGreen, "swap-red-green", 33667, "Swap Red and Green Channels", false, false, nullptr, 0, 0, 0, 0},
        {ProcessOp::SwapRedBlue, "swap-red-blue", 33666, "Swap Red and Blue Channels", false, false, nullptr, 0, 0, 0, 0},
        {ProcessOp::SwapGreenBlue, "swap-green-blue", 33668, "Swap Green and Blue Channels", false, false, nullptr, 0, 0, 0, 0},
        {ProcessOp::AutoBrightness, "auto-brightness", 33626, "Auto Correct Brightness", false, true, kAutoBrightnessText, 0, 0, 0, 0},
        {ProcessOp::ColourBalance, "colour-balance", 33521, "Colour Balance/Brightness", false, false, nullptr, 3, -100, 100, 0},
        {ProcessOp::Contrast, "contrast", 33619, "Contrast Adjustment", false, false, nullptr, 1, -100, 100, 0},
        {ProcessOp::Intensity, "intensity", 33664, "Colour Intensity Adjustment", false, false, nullptr, 1, -100, 100, 0},
        {ProcessOp::Gamma, "gamma", 33624, "Gamma Correction", false, true, kGammaText, 1, -100, 100, 0},
        {ProcessOp::Sharpen, "sharpen", 33614, "Sharpen", true, true, kSharpenText, 1, 0, 100, 25},
        {ProcessOp::Blur, "blur", 33616, "Blur", true, true, kBlurText, 1, 0, 100, 25},
        {ProcessOp::Simplify, "simplify", 33617, "Simplify (Oil Painting)", true, true, kSimplifyText, 1, 1, 5, 3},
        {ProcessOp::Noise, "noise", 33642, "Add Noise", true, true, kNoiseText, 1, 1, 100, 50},
        {ProcessOp::Despeckle, "despeckle", 33627, "De-speckle", true, true, kDespeckleText, 0, 0, 0, 0},
        {ProcessOp::Erode, "erode", 33644, "Erode", true, true, kErodeText, 0, 0, 0, 0},
        {ProcessOp::Dilate, "dilate", 33645, "Dilate", true, true, kDilateText, 0, 0, 0, 0},
        {ProcessOp::Jitter, "jitter", 33646, "Jitter", true, true, kJitterText, 0, 0, 0, 0},
        {ProcessOp::EdgeDetect, "edge-detect", 33647, "Edge Detect", true, true, kEdgeDetectText, 0, 0, 0, 0},
        {ProcessOp::Emboss, "emboss", 33641, "Emboss", true, true, kEmbossText, 0, 0, 0, 0},
    };
    return table;
}

const ProcessOperation* findProcessOperation(std::string_view name) {
    for (const ProcessOperation& operation : processOperations())
        if (name == operation.name) return &operation;
    return nullptr;
}

const ProcessOperation& processOperation(ProcessOp op) {
    for (const ProcessOperation& operation : processOperations())
        if (operation.op == op) return operation;
    // Each of the twenty enum values has a row, so this fallback to the Negative row is not
    // reached.
    return processOperations().front();  // every op has a row
}

void applyProcessOperation(ProcessOp op, COXDIB& image, std::span<const int> values, platform::Random& random) {
    const ProcessOperation& row = processOperation(op);
    // An empty image, or too few values (for example an empty span for Contrast), makes the call a
    // no-op instead of reading past the span.
    if (image.IsEmpty() || int(values.size()) < row.valueCount) return;
    // Auto brightness, gamma and every filter need 24 bits. A palette image is left unchanged
    // here, and no refusal is shown from this function.
    if (row.trueColourOnly && image.GetBitCount() != 24) return;
    // Single-value operations use values[0] and operations without values get 0; colour balance
    // reads its three values itself below.
    const int v = row.valueCount ? values[0] : 0;
    switch (op) {
        case ProcessOp::Negative: adjustChannels(image, image, ChannelAdjustment::Negative); break;
        case ProcessOp::BlackAndWhite: adjustChannels(image, image, ChannelAdjustment::BlackAndWhite); break;
        case ProcessOp::SwapRedGreen: adjustChannels(image, image, ChannelAdjustment::SwapRedGreen); break;
        case ProcessOp::SwapRedBlue: adjustChannels(image, image, ChannelAdjustment::SwapRedBlue); break;
        case ProcessOp::SwapGreenBlue: adjustChannels(image, image, ChannelAdjustment::SwapGreenBlue); break;
        case ProcessOp::AutoBrightness: autoCorrectBrightness(image); break;
        case ProcessOp::ColourBalance: adjustColourBalance(image, image, {values[0], values[1], values[2]}); break;
        case ProcessOp::Contrast: adjustContrast(image, image, v); break;
        case ProcessOp::Intensity: adjustIntensity(image, image, v); break;
        case ProcessOp::Gamma: adjustGamma(image, image, v); break;
        case ProcessOp::Sharpen: sharpenImage(image, v); break;
        case ProcessOp::Blur: blurImage(image, v); break;
        case ProcessOp::Simplify: simplifyImage(image, v); break;
        case ProcessOp::Noise: addNoise(image, v, random); break;
        case ProcessOp::Despeckle: despeckleImage(image); break;
        case ProcessOp::Erode: erodeImage(image); break;
        case ProcessOp::Dilate: dilateImage(image); break;
        case ProcessOp::Jitter: jitterImage(image, random); break;
        case ProcessOp::EdgeDetect: edgeDetectImage(image); break;
        case ProcessOp::Emboss: embossImage(image); break;
    }
}

}  // namespace pixmara
