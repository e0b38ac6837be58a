/*
 * Derives the Save As facts from a document's frames and answers the format dialog's questions for
 * each format by indexing the table of formats. computeSaveAsFacts reads the current frame first
 * and, unless the document is an AVI, then scans every frame. checkSaveAs hands the facts to the
 * chosen row's check function. The other functions choose the offered and initial formats, the
 * preselection from a path, the file filter, the captions and the capability pictures. Format
 * numbers are SaveFormat values, and saveFormatInfo turns any out-of-range number into row 0.
 */
#include "formats/SaveAsRules.h"

#include "image/CAnimDoc.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

// Both currentTooBig and anyTooBig use this limit on either side.
constexpr int kMaxIconSide = 255;

int depthOf(const AnimFrame& frame) {
    if (frame.depth != 0) return frame.depth;
    const int bits = frame.image.IsEmpty() ? 24 : frame.image.GetBitCount();
    // A nonzero stored depth wins; otherwise the bit count is rounded up to 1, 4, 8 or 24, so 2
    // bits gives 4 and 16 gives 24, and an empty image counts as 24.
    return bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
}

bool tooBig(const AnimFrame& frame) {
    // An empty image falls back to the frame's stored width and height.
    const int w = frame.image.IsEmpty() ? frame.width : frame.image.Width();
    const int h = frame.image.IsEmpty() ? frame.height : frame.image.Height();
    return w > kMaxIconSide || h > kMaxIconSide;
}

const AnimFrame* currentFrameOf(const CAnimDoc& doc) {
    for (const auto& frame : doc.frames)
        if (frame->index == doc.currentFrame) return frame.get();
    // When no frame has that index, currentFrame is taken as a position and clamped: -1 gives the
    // first frame, 7 with three frames the last. Null only for a document without frames.
    if (doc.frames.empty()) return nullptr;
    const size_t pos = doc.currentFrame < 0 ? 0 : size_t(doc.currentFrame);
    return doc.frames[pos < doc.frames.size() ? pos : doc.frames.size() - 1].get();
}

}  // namespace

const FileFormat& saveFormatInfo(int format) {
    return fileFormat(FormatId(format >= 0 && format < kSaveFormatCount ? format : 0));
}

SaveAsFacts computeSaveAsFacts(const CAnimDoc& doc, bool isBatch, bool isAviDocument) {
    SaveAsFacts facts;
    facts.isBatch = isBatch;
    // A batch never counts as an animation, however many frames it has.
    facts.isAnimation = !isBatch && doc.frames.size() > 1;
    const AnimFrame* current = currentFrameOf(doc);
    // Without frames the facts keep their defaults, including currentDepth 24.
    if (!current) return facts;
    facts.currentHasLayers = !current->layers.empty();
    facts.currentHasAlpha = current->hasAlpha;
    facts.currentTooBig = tooBig(*current);
    facts.currentDepth = depthOf(*current);
    // The per-frame scan is skipped, so every "any" fact and depthsVary stay false.
    if (isAviDocument) return facts;
    for (const auto& frame : doc.frames) {
        const int depth = depthOf(*frame);
        // Current depth 8 with another frame at 24 sets depthsVary and both any256Colour and
        // anyTrueColour.
        facts.depthsVary |= depth != facts.currentDepth;
        facts.anyTwoColour |= depth == 1;
        facts.anySixteenColour |= depth == 4;
        facts.any256Colour |= depth == 8;
        facts.anyTrueColour |= depth == 24;
        facts.anyHasAlpha |= frame->hasAlpha;
        facts.anyHasLayers |= frame->layers.size() > 1;
        facts.anyTooBig |= tooBig(*frame);
    }
    return facts;
}

SaveAsCheck checkSaveAs(const SaveAsFacts& facts, int format, bool saveAll) {
    // An out-of-range format, or a row without a check function, is refused with an empty text.
    if (format < 0 || format >= kSaveFormatCount) return {false, ""};
    const FileFormat& row = saveFormatInfo(format);
    return row.checkSaveAs ? row.checkSaveAs(facts, saveAll) : SaveAsCheck{false, ""};
}

bool saveAllEnabled(const SaveAsFacts& facts, int format) {
    // JPG enables the box even for a single image or a batch.
    return (facts.isAnimation && !facts.isBatch) || format == kFormatJpg;
}

bool customJpegShown(int format) { return format == kFormatJpg; }

bool formatOffered(const SaveAsFacts& facts, int format) {
    if (format < 0 || format >= kSaveFormatCount) return false;
    return !facts.isBatch || saveFormatInfo(format).offeredInBatch;
}

int initialSaveFormat(const SaveAsFacts& facts, int preselected) {
    if (formatOffered(facts, preselected)) return preselected;
    // The lowest-numbered offered format wins; PMX is the last resort when none is offered.
    for (int format = 0; format < kSaveFormatCount; ++format)
        if (formatOffered(facts, format)) return format;
    return kFormatPmx;
}

int saveFormatForPath(const std::string& path) {
    // Only the first extension of a format preselects it (".jpeg" does not).
    const std::string extension = platform::extensionOf(path);
    for (int format = 0; format < kSaveFormatCount; ++format)
        if (extension == saveFormatInfo(format).extensions[0]) return format;
    return kFormatPmx;
}

std::string saveAsFileFilter(int format) {
    const FileFormat& info = saveFormatInfo(format);
    const std::string pattern = std::string("*.") + info.extensions[0];
    // Ends with '|' after the all-files pattern.
    return std::string(info.name) + " Files (" + pattern + ")|" + pattern + "|All Files (*.*)|*.*|";
}

std::string saveAsCaption(const SaveAsFacts& facts) {
    return facts.isBatch ? "Batch Conversion File Format Selection" : "Save As";
}

std::string contentsLine(const SaveAsFacts& facts) {
    if (facts.isBatch) return "This batch of images contains:";
    return facts.isAnimation ? "This animation contains:" : "This image contains:";
}

Capabilities documentContents(const SaveAsFacts& f) {
    Capabilities c{};
    c[kCapAnimation] = f.isAnimation;
    // For an AVI document only the current frame's facts can set these, since the "any" facts stay
    // false.
    c[kCapAlpha] = f.currentHasAlpha || f.anyHasAlpha;
    c[kCapLayers] = f.currentHasLayers || f.anyHasLayers;
    c[kCapTrueColour] = f.currentDepth > 8 || f.anyTrueColour;
    // Both colour pictures can be on at once, as with a current 8-bit frame and another 24-bit
    // one.
    c[kCapPalette] = f.currentDepth <= 8 || f.anyPaletteDepth();
    return c;
}

}  // namespace pixmara
