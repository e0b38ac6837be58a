#include "formats/SaveAsRules.h"

#include "image/CAnimDoc.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

constexpr int kMaxIconSide = 255;

//                       anim   alpha  layers true   palette
constexpr SaveFormatInfo kFormats[kSaveFormatCount] = {
    {"PMX", ".pmx", 1800, {true, true, true, true, true}},
    {"BMP", ".bmp", 1801, {false, false, false, true, true}},
    {"JPG", ".jpg", 1802, {false, false, false, true, false}},
    {"GIF", ".gif", 1803, {true, false, false, false, true}},
    {"TGA", ".tga", 1054, {false, true, false, true, true}},
    {"TIF", ".tif", 1053, {false, true, false, true, true}},
    {"PNG", ".png", 1804, {false, true, false, true, true}},
    {"ICO", ".ico", 1058, {false, true, false, true, true}},
    {"CUR", ".cur", 1835, {false, true, false, true, true}},
    {"PCX", ".pcx", 1052, {false, true, false, true, true}},
    {"WBMP", ".wbmp", 1055, {false, false, false, false, true}},
    {"AVI", ".avi", 1056, {true, false, false, true, true}},
};

int depthOf(const AnimFrame& frame) {
    if (frame.depth != 0) return frame.depth;
    const int bits = frame.image.IsEmpty() ? 24 : frame.image.GetBitCount();
    return bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
}

bool tooBig(const AnimFrame& frame) {
    const int w = frame.image.IsEmpty() ? frame.width : frame.image.Width();
    const int h = frame.image.IsEmpty() ? frame.height : frame.image.Height();
    return w > kMaxIconSide || h > kMaxIconSide;
}

const AnimFrame* currentFrameOf(const CAnimDoc& doc) {
    for (const auto& frame : doc.frames)
        if (frame->index == doc.currentFrame) return frame.get();
    if (doc.frames.empty()) return nullptr;
    const size_t pos = doc.currentFrame < 0 ? 0 : size_t(doc.currentFrame);
    return doc.frames[pos < doc.frames.size() ? pos : doc.frames.size() - 1].get();
}

// Joins the texts whose conditions hold, in order.
struct Notes {
    std::string text;
    void add(bool when, const char* note) {
        if (when) text += note;
    }
};

SaveAsCheck refuse(const char* message) { return {false, message}; }

}  // namespace

const SaveFormatInfo& saveFormatInfo(int format) {
    return kFormats[format >= 0 && format < kSaveFormatCount ? format : 0];
}

SaveAsFacts computeSaveAsFacts(const CAnimDoc& doc, bool isBatch, bool isAviDocument) {
    SaveAsFacts facts;
    facts.isBatch = isBatch;
    facts.isAnimation = !isBatch && doc.frames.size() > 1;
    const AnimFrame* current = currentFrameOf(doc);
    if (!current) return facts;
    facts.currentHasLayers = !current->layers.empty();
    facts.currentHasAlpha = current->hasAlpha;
    facts.currentTooBig = tooBig(*current);
    facts.currentDepth = depthOf(*current);
    if (isAviDocument) return facts;
    for (const auto& frame : doc.frames) {
        const int depth = depthOf(*frame);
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

SaveAsCheck checkSaveAs(const SaveAsFacts& f, int format, bool saveAll) {
    // The conditions most formats share.
    const bool onlyCurrent = f.isAnimation && !saveAll;
    const bool layers = f.currentHasLayers || (f.anyHasLayers && saveAll);
    const bool alpha = f.currentHasAlpha || (f.anyHasAlpha && saveAll);
    const bool tooBigForIcon = f.currentTooBig || (f.anyTooBig && saveAll);
    Notes notes;

    switch (format) {
        case kFormatPmx:
            break;
        case kFormatBmp:
            notes.add(onlyCurrent, "BMP will only save the currently selected image. ");
            notes.add(layers, "BMP will apply the active layers and not save them seperately. ");
            notes.add(alpha, "BMP will apply the alpha channel and not save it seperately. ");
            break;
        case kFormatJpg:
            if (f.currentDepth <= 8 || (saveAll && f.anyPaletteDepth()))
                return refuse(
                    "JPG can only save True Colour images. Please first increase colour depth to True Colour to save "
                    "JPG images.");
            notes.add(onlyCurrent, "JPG will only save the currently selected image. ");
            notes.add(layers, "JPG will apply the active layers and not save them seperately. ");
            notes.add(alpha, "JPG will apply the alpha channel and not save it seperately. ");
            notes.add(true, "Image quality may deteriorate slightly due to JPG compression. ");
            break;
        case kFormatGif:
            if (f.depthsVary || (f.anyTrueColour && (f.isAnimation || saveAll)))
                return refuse(f.isBatch
                                  ? "Images in the batch in colour depth, or are True Colour. Please first ensure "
                                    "images have the same number of colours and that they are 256 Colour or less (GIF "
                                    "cannot save True Colour images)."
                                  : "Images in the animation vary in colour depth, or are True Colour. Please first "
                                    "ensure images have the same number of colours and that they are 256 Colour or "
                                    "less (GIF cannot save True Colour images).");
            if (f.currentDepth > 8)
                return refuse(
                    "GIF cannot save True Colour images. Please first decrease the colour depth to 256 colours or "
                    "less to save as a GIF.");
            notes.add(onlyCurrent, "GIF will use the first image's palette for ALL images. ");
            notes.add(layers, "GIF will apply the active layers and not save them seperately. ");
            notes.add(alpha, "GIF will apply the alpha channel and not save it seperately. ");
            break;
        case kFormatTga:
            if (f.currentDepth < 8 || (saveAll && (f.anySixteenColour || f.anyTwoColour)))
                return refuse(
                    "TGA cannot save images with 16 colours or less. Please first increase colour depth to save as "
                    "TGA images.");
            notes.add(onlyCurrent, "TGA will only save the currently selected image. ");
            notes.add(layers, "TGA will apply the active layers and not save them seperately. ");
            break;
        case kFormatTif:
            notes.add(onlyCurrent, "TIF will only save the currently selected image. ");
            notes.add(f.isAnimation, "TIF will not save the frame rate of the animation. ");
            notes.add(layers, "TIF will apply the active layers and not save them seperately. ");
            notes.add(f.currentDepth > 8 || (f.anyTrueColour && saveAll),
                      "Image quality may deteriorate slightly due to TIF True Colour compression. ");
            break;
        case kFormatPng:
            notes.add(onlyCurrent, "PNG will only save the currently selected image. ");
            notes.add(layers, "PNG will apply the active layers and not save them seperately. ");
            break;
        case kFormatIco:
            if (f.currentTooBig || f.anyTooBig)
                return refuse(
                    "ICO cannot save images more than 255 pixels in width or height. Please first reduce the size "
                    "before saving as an ICO.");
            notes.add(f.currentHasLayers || f.anyHasLayers,
                      "ICO will apply the active layers and not save them seperately. ");
            break;
        case kFormatCur:
            if (tooBigForIcon)
                return refuse(
                    "CUR cannot save images more than 255 pixels in width or height. Please first reduce size "
                    "before saving CUR images.");
            notes.add(onlyCurrent, "CUR will only save the currently selected image. ");
            notes.add(layers, "CUR will apply the active layers and not save them seperately. ");
            break;
        case kFormatPcx:
            notes.add(onlyCurrent, "PCX will only save the currently selected image. ");
            notes.add(layers, "PCX will apply the active layers and not save them seperately. ");
            break;
        case kFormatWbmp:
            if (tooBigForIcon)
                return refuse(
                    "WBMP cannot save images more than 255 pixels in width or height. Please first reduce the size "
                    "before saving as a WBMP.");
            if (f.currentDepth > 1 || (saveAll && (f.anyTrueColour || f.any256Colour || f.anySixteenColour)))
                return refuse(
                    "WBMP can only save single Monochrome (2 colour) images. Please first decrease the colour depth "
                    "to Monochrome to save as a WBMP.");
            notes.add(onlyCurrent, "WBMP will only save the currently selected image. ");
            notes.add(layers, "WBMP will apply the active layers and not save them seperately. ");
            notes.add(alpha, "WBMP will apply the alpha channel and not save it seperately. ");
            break;
        case kFormatAvi:
            if (f.depthsVary)
                return refuse(
                    "Images in the animation vary in colour depth (True Colour/256/16/2 colour). AVI cannot save "
                    "varying colour depths. Please ensure colour depth does not vary to save as an AVI.");
            notes.add(!f.isAnimation, "AVI is not recommended for single images. ");
            notes.add(f.currentHasLayers || f.anyHasLayers,
                      "AVI will apply the active layers and not save them seperately. ");
            notes.add(f.currentHasAlpha || f.anyHasAlpha,
                      "AVI will apply the alpha channel and not save it seperately. ");
            break;
        default:
            return {false, ""};
    }
    return {true, notes.text};
}

bool saveAllEnabled(const SaveAsFacts& facts, int format) {
    return (facts.isAnimation && !facts.isBatch) || format == kFormatJpg;
}

bool customJpegShown(int format) { return format == kFormatJpg; }

bool formatOffered(const SaveAsFacts& facts, int format) {
    if (format < 0 || format >= kSaveFormatCount) return false;
    return !facts.isBatch || (format != kFormatPmx && format != kFormatAvi);
}

int initialSaveFormat(const SaveAsFacts& facts, int preselected) {
    if (formatOffered(facts, preselected)) return preselected;
    for (int format = 0; format < kSaveFormatCount; ++format)
        if (formatOffered(facts, format)) return format;
    return kFormatPmx;
}

int saveFormatForPath(const std::string& path) {
    const std::string extension = "." + platform::extensionOf(path);
    for (int format = 0; format < kSaveFormatCount; ++format)
        if (extension == kFormats[format].extension) return format;
    return kFormatPmx;
}

std::string saveAsFileFilter(int format) {
    const SaveFormatInfo& info = saveFormatInfo(format);
    const std::string pattern = std::string("*") + info.extension;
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
    c[kCapAlpha] = f.currentHasAlpha || f.anyHasAlpha;
    c[kCapLayers] = f.currentHasLayers || f.anyHasLayers;
    c[kCapTrueColour] = f.currentDepth > 8 || f.anyTrueColour;
    c[kCapPalette] = f.currentDepth <= 8 || f.anyPaletteDepth();
    return c;
}

}  // namespace pixmara
