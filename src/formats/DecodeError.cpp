/*
 * Turns a DecodeError into the short reason shown with a file name.
 */
#include "formats/DecodeError.h"

namespace pixmara {

std::string DecodeError::describe() const {
    const char* what = "";
    switch (fault) {
    case DecodeFault::NotReadable: what = "cannot be read"; break;
    case DecodeFault::UnknownFormat: what = "unknown format"; break;
    case DecodeFault::Truncated: what = "truncated"; break;
    case DecodeFault::BadHeader: what = "bad header field"; break;
    case DecodeFault::TooLarge: what = "size over the limit"; break;
    case DecodeFault::Unsupported: what = "unsupported variant"; break;
    case DecodeFault::NoPicture: what = "no picture"; break;
    }
    // With BadHeader and detail "BMP: bit count 7" this gives "bad header field (BMP: bit count
    // 7)"; with no detail it gives only the phrase.
    return detail.empty() ? std::string(what) : std::string(what) + " (" + detail + ")";
}

}  // namespace pixmara
