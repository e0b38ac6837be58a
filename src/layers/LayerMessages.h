#pragma once
// Captions and texts of the layer and alpha-channel messages, and the
// guard of the Layer Editor command.

#include "image/CAnimDoc.h"

namespace pixmara {

namespace platform {
class Prompter;
}

namespace layertext {
inline constexpr const char* kNotAvailableCaption = "Layers Not Available";
inline constexpr const char* kAviText =
    "Layers are unavailable for this AVI.\nPlease save in a different format, or as seperate images first.";
inline constexpr const char* kPaletteWithAlphaText =
    "This non True Colour image was loaded with an alpha channel.\nFor simplicity, and due to the rarity of "
    "this kind of image,\nPixmara alpha channels are only available for True Colour images.\nPlease "
    "convert image to True Colour first.\nYou can convert back to non True Colour before saving if you wish.";
inline constexpr const char* kPaletteAlphaNotEditableText =
    "This non True Colour image was loaded with an alpha channel.\nFor simplicity, and due to the rarity of "
    "this kind of image,\nPixmara alpha channels are only editable for True Colour images.\nPlease "
    "convert image to True Colour first.\nYou can convert back to non True Colour before saving if you wish.";
inline constexpr const char* kLayersNeedTrueColourText =
    "Layer capabilities are only available for True Colour images. Please convert image to True Colour first.";
inline constexpr const char* kAlphaNeedsTrueColourText =
    "Alpha channel capabilities are only available for True Colour images. Please convert image to True "
    "Colour first.";
inline constexpr const char* kConfirmDeleteCaption = "Confirm Delete";
inline constexpr const char* kConfirmDeleteAlphaText = "Are you sure you want to delete the Alpha Channel?";
inline constexpr const char* kConfirmDeleteLayerText = "Are you sure you want to delete this layer?";
inline constexpr const char* kAlphaPaletteCaption = "Alpha Channel Palette";
inline constexpr const char* kAlphaPaletteText = "You cannot alter the alpha channel palette.";
inline constexpr const char* kNoLayersVisibleCaption = "No Layers Visible";
inline constexpr const char* kNoLayersVisibleText =
    "You currently have no visible layers selected for an image. The first layer will be used.";
}  // namespace layertext

// True for documents read from an AVI file (their path ends in ".avi").
bool isAviDocument(const CAnimDoc& doc);

// The guards of the Layer Editor command (and of the window following a
// view): false, after telling the user why, for AVI documents and for
// frames of 8 bits per pixel or fewer.
bool layerEditorAllowed(const CAnimDoc& doc, const AnimFrame& frame, platform::Prompter& prompter);

// Palette commands call this first: false, after the message, when the
// edited image is the alpha channel, whose grey palette is fixed.
bool refuseAlphaPaletteChange(const AnimFrame& frame, platform::Prompter& prompter);

}  // namespace pixmara
