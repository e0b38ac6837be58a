#pragma once
// The first picture of a file, as the browser shows it: read through the
// format's decoder (or the native format's first frame) without making a
// document, so thumbnail workers may call it on their own threads.

#include <optional>
#include <string>

#include "image/COXDIB.h"

namespace pixmara {

// The first image or page of the file at `path`; nothing when the file is
// not a regular file, has no reader or cannot be decoded.
std::optional<COXDIB> readBrowserPicture(const std::string& path);

}  // namespace pixmara
