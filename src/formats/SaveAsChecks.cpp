/*
 * Decides, per format, whether Save As may go ahead and which warnings to show, using facts about
 * the document and whether every frame is to be saved. Each check either refuses with one message
 * at the first failing condition or accepts with the notes whose conditions hold, joined in order.
 * Most checks build Common first, so that other frames' facts count only when saveAll is set.
 */
#include "formats/SaveAsChecks.h"

namespace pixmara::saveas {

namespace {

// Joins the texts whose conditions hold, in order.
struct Notes {
    std::string text;
    // Appends without separators; each note carries its own trailing space, and an empty text
    // means nothing to warn about.
    void add(bool when, const char* note) {
        if (when) text += note;
    }
};

SaveAsCheck refuse(const char* message) { return {false, message}; }

// The conditions most formats share.
struct Common {
    bool onlyCurrent, layers, alpha, tooBigForIcon;
    // Each flag takes the current frame's fact, plus the any-frame fact only with saveAll. For
    // example, layers only on another frame with saveAll false gives false. onlyCurrent holds for
    // an animation saved without saveAll.
    Common(const SaveAsFacts& f, bool saveAll)
        : onlyCurrent(f.isAnimation && !saveAll),
          layers(f.currentHasLayers || (f.anyHasLayers && saveAll)),
          alpha(f.currentHasAlpha || (f.anyHasAlpha && saveAll)),
          tooBigForIcon(f.currentTooBig || (f.anyTooBig && saveAll)) {}
};

}  // namespace

// PMX holds everything the document has, so it accepts with no notes whatever the facts.
SaveAsCheck checkPmx(const SaveAsFacts&, bool) { return {true, ""}; }

SaveAsCheck checkBmp(const SaveAsFacts& f, bool saveAll) {
    const Common c(f, saveAll);
    Notes notes;
    notes.add(c.onlyCurrent, "BMP will only save the currently selected image. ");
    notes.add(c.layers, "BMP will apply the active layers and not save them seperately. ");
    notes.add(c.alpha, "BMP will apply the alpha channel and not save it seperately. ");
    return {true, notes.text};
}

SaveAsCheck checkJpg(const SaveAsFacts& f, bool saveAll) {
    const Common c(f, saveAll);
    Notes notes;
    // Refused before any note is gathered: a current depth of 8 or below, or any palette frame
    // when all frames are saved.
    if (f.currentDepth <= 8 || (saveAll && f.anyPaletteDepth()))
        return refuse(
            "JPG can only save True Colour images. Please first increase colour depth to True Colour to save "
            "JPG images.");
    notes.add(c.onlyCurrent, "JPG will only save the currently selected image. ");
    notes.add(c.layers, "JPG will apply the active layers and not save them seperately. ");
    notes.add(c.alpha, "JPG will apply the alpha channel and not save it seperately. ");
    notes.add(true, "Image quality may deteriorate slightly due to JPG compression. ");
    return {true, notes.text};
}

SaveAsCheck checkGif(const SaveAsFacts& f, bool saveAll) {
    const Common c(f, saveAll);
    Notes notes;
    // Varying depths refuse whatever saveAll is, and a True Colour frame refuses when saving an
    // animation or all frames; isBatch only picks the wording.
    if (f.depthsVary || (f.anyTrueColour && (f.isAnimation || saveAll)))
        return refuse(f.isBatch
                          ? "Images in the batch in colour depth, or are True Colour. Please first ensure "
                            "images have the same number of colours and that they are 256 Colour or less (GIF "
                            "cannot save True Colour images)."
                          : "Images in the animation vary in colour depth, or are True Colour. Please first "
                            "ensure images have the same number of colours and that they are 256 Colour or "
                            "less (GIF cannot save True Colour images).");
    // Catches a True Colour current image that the first test let through, for example a single
    // image saved alone.
    if (f.currentDepth > 8)
        return refuse(
            "GIF cannot save True Colour images. Please first decrease the colour depth to 256 colours or "
            "less to save as a GIF.");
    // For GIF the only-current condition brings the shared-palette note instead of an only-current
    // note.
    notes.add(c.onlyCurrent, "GIF will use the first image's palette for ALL images. ");
    notes.add(c.layers, "GIF will apply the active layers and not save them seperately. ");
    notes.add(c.alpha, "GIF will apply the alpha channel and not save it seperately. ");
    return {true, notes.text};
}

SaveAsCheck checkTga(const SaveAsFacts& f, bool saveAll) {
    const Common c(f, saveAll);
    Notes notes;
    // Depths below 8 refuse, so 1 and 4 fail while 8 and 24 pass. TGA adds no alpha note.
    if (f.currentDepth < 8 || (saveAll && (f.anySixteenColour || f.anyTwoColour)))
        return refuse(
            "TGA cannot save images with 16 colours or less. Please first increase colour depth to save as "
            "TGA images.");
    notes.add(c.onlyCurrent, "TGA will only save the currently selected image. ");
    notes.add(c.layers, "TGA will apply the active layers and not save them seperately. ");
    return {true, notes.text};
}

SaveAsCheck checkTif(const SaveAsFacts& f, bool saveAll) {
    const Common c(f, saveAll);
    Notes notes;
    notes.add(c.onlyCurrent, "TIF will only save the currently selected image. ");
    // The frame-rate note depends on isAnimation alone, not on saveAll.
    notes.add(f.isAnimation, "TIF will not save the frame rate of the animation. ");
    notes.add(c.layers, "TIF will apply the active layers and not save them seperately. ");
    notes.add(f.currentDepth > 8 || (f.anyTrueColour && saveAll),
              "Image quality may deteriorate slightly due to TIF True Colour compression. ");
    return {true, notes.text};
}

SaveAsCheck checkPng(const SaveAsFacts& f, bool saveAll) {
    const Common c(f, saveAll);
    Notes notes;
    notes.add(c.onlyCurrent, "PNG will only save the currently selected image. ");
    notes.add(c.layers, "PNG will apply the active layers and not save them seperately. ");
    return {true, notes.text};
}

// ICO ignores saveAll: any too-big frame refuses, any layered frame adds the note, and there is no
// only-current note.
SaveAsCheck checkIco(const SaveAsFacts& f, bool) {
    Notes notes;
    if (f.currentTooBig || f.anyTooBig)
        return refuse(
            "ICO cannot save images more than 255 pixels in width or height. Please first reduce the size "
            "before saving as an ICO.");
    notes.add(f.currentHasLayers || f.anyHasLayers,
              "ICO will apply the active layers and not save them seperately. ");
    return {true, notes.text};
}

SaveAsCheck checkCur(const SaveAsFacts& f, bool saveAll) {
    const Common c(f, saveAll);
    Notes notes;
    // Unlike ICO, CUR counts other frames' sizes only when saveAll is set.
    if (c.tooBigForIcon)
        return refuse(
            "CUR cannot save images more than 255 pixels in width or height. Please first reduce size "
            "before saving CUR images.");
    notes.add(c.onlyCurrent, "CUR will only save the currently selected image. ");
    notes.add(c.layers, "CUR will apply the active layers and not save them seperately. ");
    return {true, notes.text};
}

SaveAsCheck checkPcx(const SaveAsFacts& f, bool saveAll) {
    const Common c(f, saveAll);
    Notes notes;
    notes.add(c.onlyCurrent, "PCX will only save the currently selected image. ");
    notes.add(c.layers, "PCX will apply the active layers and not save them seperately. ");
    return {true, notes.text};
}

SaveAsCheck checkWbmp(const SaveAsFacts& f, bool saveAll) {
    const Common c(f, saveAll);
    Notes notes;
    if (c.tooBigForIcon)
        return refuse(
            "WBMP cannot save images more than 255 pixels in width or height. Please first reduce the size "
            "before saving as a WBMP.");
    // Size is tested first, so a large colour image gets the size message; only depth 1 passes for
    // the current frame.
    if (f.currentDepth > 1 || (saveAll && (f.anyTrueColour || f.any256Colour || f.anySixteenColour)))
        return refuse(
            "WBMP can only save single Monochrome (2 colour) images. Please first decrease the colour depth "
            "to Monochrome to save as a WBMP.");
    notes.add(c.onlyCurrent, "WBMP will only save the currently selected image. ");
    notes.add(c.layers, "WBMP will apply the active layers and not save them seperately. ");
    notes.add(c.alpha, "WBMP will apply the alpha channel and not save it seperately. ");
    return {true, notes.text};
}

// AVI ignores saveAll and looks at every frame; a single image is accepted with a note rather than
// refused.
SaveAsCheck checkAvi(const SaveAsFacts& f, bool) {
    Notes notes;
    if (f.depthsVary)
        return refuse(
            "Images in the animation vary in colour depth (True Colour/256/16/2 colour). AVI cannot save "
            "varying colour depths. Please ensure colour depth does not vary to save as an AVI.");
    notes.add(!f.isAnimation, "AVI is not recommended for single images. ");
    notes.add(f.currentHasLayers || f.anyHasLayers,
              "AVI will apply the active layers and not save them seperately. ");
    notes.add(f.currentHasAlpha || f.anyHasAlpha,
              "AVI will apply the alpha channel and not save it seperately. ");
    return {true, notes.text};
}

}  // namespace pixmara::saveas
