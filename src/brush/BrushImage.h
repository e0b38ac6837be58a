#pragma once
// Make New Image From Brush: the brush's current animation frame becomes
// the one frame of a new document, in the kind of the picture being edited.

#include <memory>

#include "image/CAnimDoc.h"
#include "image/NewDocument.h"
#include "platform/Prompter.h"

namespace pixmara {

class Brush;

inline constexpr const char* kCannotMakeImageCaption = "Cannot Make Image";
inline constexpr const char* kNoPaletteBrushText = "There is currently no grabbed 256 Colour brush";
inline constexpr const char* kNoTrueColourBrushText = "There is currently no grabbed True Colour brush";

// Whether the brush holds a grabbed (or loaded) brush of the kind the
// source picture needs; otherwise shows the "Cannot Make Image" message.
bool brushImageAvailable(const Brush& brush, bool paletteSource, platform::Prompter& prompter);

// Fills `frame` (of a new document) with the brush's current frame: a
// 256-colour picture with the brush palette for a palette source, else a
// true-colour picture. A brush without a palette of its own takes the
// source picture's palette. False when the picture cannot be made.
bool fillFrameFromBrush(AnimFrame& frame, const Brush& brush, bool paletteSource, const COXDIB& source);

// The whole command: a new document of kind 7 (named like other new
// documents) holding the brush's current frame; null after the "Cannot
// Make Image" message or when the picture cannot be made.
std::unique_ptr<CAnimDoc> makeNewImageFromBrush(const Brush& brush, const COXDIB& source, NewDocumentContext& context);

}  // namespace pixmara
