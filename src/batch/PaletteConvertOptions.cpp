/*
 * Adds the converter's --palette option. Its parser reads and checks the palette file while the
 * command line is being taken apart, then returns a step that maps each document to those colours
 * when the run reaches it. The colours live in a shared vector that the step's closure keeps
 * alive. The mapper, chosen from the dither value at parse time, decides between plain
 * nearest-colour matching and the colour-depth dithers. A bad file leaves its message in the
 * parser's error string, and no step is made for it.
 */
#include "batch/ConvertOptions.h"

#include <memory>

#include "colour/DepthConversionTable.h"
#include "colour/PaletteFormats.h"
#include "colour/PaletteMapping.h"
#include "image/CAnimDoc.h"
#include "image/Palette.h"
#include "platform/FileIO.h"

namespace pixmara::batch {

namespace {

// Reads the palette once, when the command line is taken apart, so a bad
// file stops the run before any input is touched.
std::optional<std::vector<uint32_t>> readPaletteOption(const std::string& path, std::string& error) {
    platform::ReadFault fault = platform::ReadFault::None;
    const auto bytes = platform::readWholeFile(path, &fault, uint64_t(1) << 24);
    // When no bytes come back, the fault filled in by readWholeFile names the reason in the
    // message.
    if (!bytes) {
        error = "cannot read '" + path + "': " + platform::describeReadFault(fault);
        return std::nullopt;
    }
    // The file's extension is passed along with the bytes, so the palette format comes from the
    // name as well as the content.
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
    // Every fault case sets error and ends here. Only Fault::None returns colours.
    return std::nullopt;
}

// With --dither 2 or fs the palette's colours are reached through the
// dithers of the colour depth change; without, by the nearest colour.
PaletteMapper mapperFor(const std::string& dither) {
    // Any dither text other than "fs" or "2", the empty text included, means no dither. The plain
    // nearest-colour mapper is then returned as it is.
    const DitherMethod method = dither == "fs" ? DitherMethod::FloydSteinberg
                                : dither == "2" ? DitherMethod::TwoValue
                                                : DitherMethod::None;
    if (method == DitherMethod::None) return mapToPaletteNearest;
    return [method](const COXDIB& source, const std::vector<uint32_t>& colours, COXDIB& result) {
        // An empty list has no back() for the padding below, and more than 256 colours cannot fit
        // the 256-entry result, so both are refused before any mapping.
        if (colours.empty() || colours.size() > 256) return false;
        std::vector<RgbColour> palette;
        palette.reserve(colours.size());
        // Each packed colour is split into its channels because mapImageToPalette takes RgbColour
        // entries.
        for (uint32_t c : colours) palette.push_back({colourRed(c), colourGreen(c), colourBlue(c)});
        if (!mapImageToPalette(source, palette, method, result)) return false;
        // As with the nearest colour: entries past the file's colours repeat the last one.
        for (size_t i = colours.size(); i < 256; ++i) result.SetPaletteEntry(int(i), colours.back());
        return true;
    };
}

}  // namespace

void appendPaletteOptions(std::vector<ConvertOption>& options) {
    options.push_back(ConvertOption{
        "--palette", "FILE",
        "map every frame to the palette in FILE (.gpl, JASC .pal, .act, .hex or Pixmara .pal):\n"
        "a 256-colour image whose entries are the file's colours, each pixel the nearest\n"
        "(or dithered with --dither 2|fs)",
        nullptr,
        [](const std::string& value, const ConvertSettings& settings,
           std::string& error) -> std::optional<ConvertStep> {
            auto colours = readPaletteOption(value, error);
            // readPaletteOption has already written the message into error, so returning nothing
            // passes it up unchanged.
            if (!colours) return std::nullopt;
            // The closure holds the colours through a shared pointer to const, so copies of the
            // step share one read-only vector.
            auto shared = std::make_shared<const std::vector<uint32_t>>(std::move(*colours));
            // The mapper is picked now, from the value settings.dither holds when --palette is
            // parsed.
            return ConvertStep([shared, mapper = mapperFor(settings.dither)](CAnimDoc& doc, ConvertContext& context) {
                if (mapDocumentToPalette(doc, *shared, mapper)) return true;
                context.error = "cannot map the picture to the palette";
                return false;
            });
        }});
}

}  // namespace pixmara::batch
