/*
 * Message texts for refused adjustments and filters. The per-operation texts fill the refusal
 * column of the process table for each row marked true colour only. They are shown under the Not
 * True Colour Image caption.
 */
#pragma once
// Captions and texts of the adjustment and filter messages.

namespace pixmara::processtext {

inline constexpr const char* kNotTrueColourCaption = "Not True Colour Image";
// The Not Available caption and text are for an operation that is tried on the alpha channel.
inline constexpr const char* kNotAvailableCaption = "Not Available";
inline constexpr const char* kNotAvailableText = "This feature is not available for the Alpha Channel.";
// Each per-operation text names what was refused and asks for a conversion to True Colour, so keep
// one text per table row.
inline constexpr const char* kAutoBrightnessText =
    "You can only use automatic brightness correction on True Colour images. Please convert to True Colour first.";
// Gamma and auto brightness are adjustments, not filters, yet they still need true colour, so they
// also carry a text.
inline constexpr const char* kGammaText =
    "You can only use gamma correction for True Colour images. Please convert to True Colour first.";
inline constexpr const char* kSharpenText =
    "You can only sharpen True Colour images. Please convert to True Colour first.";
inline constexpr const char* kDespeckleText =
    "You can only despeckle True Colour images. Please convert to True Colour first.";
inline constexpr const char* kBlurText = "You can only blur True Colour images. Please convert to True Colour first.";
inline constexpr const char* kSimplifyText =
    "You can only simplify True Colour images. Please convert to True Colour first.";
inline constexpr const char* kNoiseText =
    "You can only add noise to True Colour images. Please convert to True Colour first.";
inline constexpr const char* kErodeText = "You can only erode True Colour images. Please convert to True Colour first.";
inline constexpr const char* kDilateText =
    "You can only dilate True Colour images. Please convert to True Colour first.";
inline constexpr const char* kJitterText =
    "You can only jitter True Colour images. Please convert to True Colour first.";
inline constexpr const char* kEdgeDetectText =
    "You can only edge detect True Colour images. Please convert to True Colour first.";
inline constexpr const char* kEmbossText =
    "You can only emboss True Colour images. Please convert to True Colour first.";

}  // namespace pixmara::processtext
