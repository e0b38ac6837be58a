#pragma once
// Why a file could not be read, as a value: the decoders return either
// what they read or one of these. The editor still shows its own fixed
// messages; the converter prints the reason with the file name.

#include <string>
#include <utility>
#include <variant>

namespace pixmara {

enum class DecodeFault {
    NotReadable,   // missing, not a regular file, no permission, too big to read
    UnknownFormat, // no reader for the extension
    Truncated,     // the data ends before what the headers promise
    BadHeader,     // a signature or header field that cannot be right
    TooLarge,      // the picture is bigger than the program accepts
    Unsupported,   // a valid variant this program does not read
    NoPicture,     // a valid file holding no picture (a movie with sound only)
};

struct DecodeError {
    DecodeFault fault = DecodeFault::BadHeader;
    std::string detail;  // the format and the field, "BMP: bit count 7"

    // "truncated (PNG: image rows end early)".
    std::string describe() const;
};

// Shorthands for the decoders' failure lines.
inline DecodeError truncated(std::string detail) { return {DecodeFault::Truncated, std::move(detail)}; }
inline DecodeError badHeader(std::string detail) { return {DecodeFault::BadHeader, std::move(detail)}; }
inline DecodeError tooLarge(std::string detail) { return {DecodeFault::TooLarge, std::move(detail)}; }
inline DecodeError unsupported(std::string detail) { return {DecodeFault::Unsupported, std::move(detail)}; }

// A decoded value or the reason there is none.
template <class T>
class Decoded {
public:
    Decoded(T value) : state_(std::move(value)) {}
    Decoded(DecodeError error) : state_(std::move(error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    // Only when there is no value.
    const DecodeError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, DecodeError> state_;
};

}  // namespace pixmara
