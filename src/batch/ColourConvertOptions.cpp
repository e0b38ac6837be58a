#include "batch/ConvertOptions.h"

namespace pixmara::batch {

void appendColourOptions(std::vector<ConvertOption>&) {}

}  // namespace pixmara::batch
