#include "batch/ConvertOptions.h"

namespace pixmara::batch {

void appendPaletteOptions(std::vector<ConvertOption>&) {}

}  // namespace pixmara::batch
