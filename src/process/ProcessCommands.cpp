/*
 * Sends each operation to the flow of its kind. The five channel adjustments share one flow, auto
 * brightness has its own, and the four slider adjustments run live. Every other op is treated as a
 * filter.
 */
#include "process/ProcessCommands.h"

namespace pixmara {

bool runProcessCommand(ProcessOp op, ProcessContext& context) {
    switch (op) {
        case ProcessOp::Negative:
        case ProcessOp::BlackAndWhite:
        case ProcessOp::SwapRedGreen:
        case ProcessOp::SwapRedBlue:
        case ProcessOp::SwapGreenBlue: return runSimpleAdjustment(op, context);
        case ProcessOp::AutoBrightness: return runAutoBrightness(context);
        case ProcessOp::ColourBalance:
        case ProcessOp::Contrast:
        case ProcessOp::Intensity:
        case ProcessOp::Gamma: return runLiveAdjustment(op, context);
        default: return runFilter(op, context);
    }
}

}  // namespace pixmara
