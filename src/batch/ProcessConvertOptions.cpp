#include "batch/ConvertOptions.h"

namespace pixmara::batch {

void appendProcessOptions(std::vector<ConvertOption>&) {}

}  // namespace pixmara::batch
