/*
 * Reads the first picture of a file for a thumbnail. The format found for the path picks one of
 * three routes: movies, the native format, or any other format's decoder. Each route gives a
 * single image, and every failure gives nothing.
 */
#include "batch/BrowserPicture.h"

#include "anim/AviDocument.h"
#include "formats/FileFormats.h"
#include "formats/pmx/PmxReader.h"
#include "platform/FileIO.h"

namespace pixmara {

std::optional<COXDIB> readBrowserPicture(const std::string& path) {
    const FileFormat* format = formatForPath(path);
    if (!format) return std::nullopt;
    // A movie shows its first frame; it is not read whole.
    if (format->id == FormatId::Avi || format->id == FormatId::Movie) {
        COXDIB first = readMovieFirstFrame(path);
        if (first.IsEmpty()) return std::nullopt;
        return first;
    }
    // Refuses folders, FIFOs and devices at once, without blocking.
    const auto bytes = platform::readWholeFile(path);
    if (!bytes) return std::nullopt;
    if (format->id == FormatId::Pmx) {
        AnimFrame frame;
        bool animation = false;
        // A frame that is read but has no width counts as no picture.
        if (!readPmxFirstFrame(*bytes, frame, animation) || frame.image.Width() <= 0) return std::nullopt;
        return std::move(frame.image);
    }
    if (!format->decode) return std::nullopt;
    Decoded<CodecFile> file = format->decode(*bytes);
    // Only the first decoded image is kept; an empty image list or a zero-width first image gives
    // nothing.
    if (!file || file->images.empty() || file->images.front().pixels.Width() <= 0) return std::nullopt;
    return std::move(file->images.front().pixels);
}

}  // namespace pixmara
