#include "batch/ConvertOptions.h"

namespace pixmara::batch {

void appendGeometryOptions(std::vector<ConvertOption>&) {}

}  // namespace pixmara::batch
