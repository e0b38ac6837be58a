#include "batch/ConvertOptions.h"

#include <memory>

#include "colour/PaletteFormats.h"
#include "colour/PaletteMapping.h"
#include "image/CAnimDoc.h"
#include "platform/FileIO.h"

namespace pixmara::batch {

namespace {

// Reads the palette once, when the command line is taken apart, so a bad
// file stops the run before any input is touched.
std::optional<std::vector<uint32_t>> readPaletteOption(const std::string& path, std::string& error) {
    platform::ReadFault fault = platform::ReadFault::None;
    const auto bytes = platform::readWholeFile(path, &fault, uint64_t(1) << 24);
    if (!bytes) {
        error = "cannot read '" + path + "': " + platform::describeReadFault(fault);
        return std::nullopt;
    }
    const PaletteFileRead read = readPaletteColours(*bytes, platform::extensionOf(path));
    switch (read.fault) {
    case PaletteFileRead::Fault::None:
        return read.colours;
    case PaletteFileRead::Fault::TooManyColours:
        error = "'" + path + "' holds " + std::to_string(read.colourCount) + " colours; a palette holds at most 256";
        break;
    case PaletteFileRead::Fault::NoColours:
        error = "'" + path + "' holds no colours";
        break;
    case PaletteFileRead::Fault::NotAPalette:
        error = "'" + path + "' is not a palette file (.gpl, JASC .pal, .act, .hex or Pixmara .pal)";
        break;
    }
    return std::nullopt;
}

}  // namespace

void appendPaletteOptions(std::vector<ConvertOption>& options) {
    options.push_back(ConvertOption{
        "--palette", "FILE",
        "map every frame to the palette in FILE (.gpl, JASC .pal, .act, .hex or Pixmara .pal):\n"
        "a 256-colour image whose entries are the file's colours, each pixel the nearest",
        nullptr,
        [](const std::string& value, const ConvertSettings&, std::string& error) -> std::optional<ConvertStep> {
            auto colours = readPaletteOption(value, error);
            if (!colours) return std::nullopt;
            auto shared = std::make_shared<const std::vector<uint32_t>>(std::move(*colours));
            return ConvertStep([shared](CAnimDoc& doc, ConvertContext& context) {
                if (mapDocumentToPalette(doc, *shared)) return true;
                context.error = "cannot map the picture to the palette";
                return false;
            });
        }});
}

}  // namespace pixmara::batch
