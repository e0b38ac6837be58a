// The converter's options about what a written file keeps besides its
// pixels: --strip leaves out a photo's EXIF block and colour profile.

#include "batch/ConvertOptions.h"

namespace pixmara::batch {

void appendSaveOptions(std::vector<ConvertOption>& options) {
    options.push_back({"--strip", nullptr,
                       "with --to jpg or png: leave out the photo's EXIF block and colour profile\n"
                       "(kept by default: a JPEG keeps both, a PNG the profile)",
                       [](const std::string&, ConvertSettings& settings, std::string&) {
                           settings.stripMetadata = true;
                           return true;
                       },
                       nullptr});
}

}  // namespace pixmara::batch
