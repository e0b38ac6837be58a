#pragma once
// Movies, read frame by frame and written frame by frame, behind a small
// interface so the engine never sees the video library. The FFmpeg side
// lives in platform/avi/. Frames cross this interface as rows of 24-bit
// blue-green-red pixels or 8-bit palette indices.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pixmara::platform {

struct VideoInfo {
    int width = 0, height = 0;
    int64_t frameCount = 0;
    // Frames per second is rate / scale.
    int rate = 0, scale = 1;
    bool palette = false;  // frames are palette indices (8 bits), else 24-bit colour
};

// Where a frame's pixels go or come from: the top row, the step in bytes
// from one row to the next one down (negative for bottom-up buffers) and,
// for palette frames, 256 colours as 0x00RRGGBB.
struct FrameRows {
    uint8_t* topRow = nullptr;
    ptrdiff_t stride = 0;
    uint32_t* palette = nullptr;
};

class VideoReader {
public:
    virtual ~VideoReader() = default;
    virtual const VideoInfo& info() const = 0;
    // Decodes frame `position` (0-based, in the order frames show) into
    // rows of the size info() gives. Stepping forward one frame at a time continues
    // decoding; anything else seeks to the nearest key frame at or before
    // the frame. False when the frame cannot be decoded.
    virtual bool readFrame(int64_t position, const FrameRows& into) = 0;
    // A reader of the same file with a decoder of its own, without reading
    // the whole stream again; nullptr when the file no longer opens.
    virtual std::unique_ptr<VideoReader> openAnother() const = 0;
};

// Why a movie did not open.
enum class VideoOpenFault {
    NotAMovie,         // no container FFmpeg knows, or a damaged one
    NoVideoStream,     // a movie with sound or data only
    Damaged,           // a video stream whose header cannot be right
    NoDecoder,         // a codec this build cannot decode
    NoDecodableFrame,  // the stream holds no frame the decoder can make
};

// The first video stream of a movie file, whatever its container. Opening
// reads the stream once to learn the order its frames show in. nullptr
// when it cannot open, with the reason in `fault` when asked for.
std::unique_ptr<VideoReader> openVideoReader(const std::string& path, VideoOpenFault* fault = nullptr);

// A reader of the first frame only, for a thumbnail: it does not read the
// stream through, and its info() counts one frame.
std::unique_ptr<VideoReader> openVideoFirstFrame(const std::string& path);

enum class VideoCodec { Raw, Ffv1, HuffYuv, Mjpeg, Mpeg4 };

// The encoders this build has that an AVI file can hold, in the order the
// compression choice lists them ("Full Frames" first).
std::vector<VideoCodec> availableVideoCodecs();
bool videoCodecIsLossless(VideoCodec codec);
bool videoCodecHasQuality(VideoCodec codec);
// "raw", "ffv1", "huffyuv", "mjpeg", "mpeg4".
const char* videoCodecKey(VideoCodec codec);

struct VideoWriteSettings {
    int width = 0, height = 0;
    bool palette = false;  // frames are palette indices; only Raw keeps them so
    int rate = 15, scale = 1;
    VideoCodec codec = VideoCodec::Raw;
    int quality = 75;  // 1 (smallest) to 100 (best), for the lossy codecs
};

class VideoWriter {
public:
    virtual ~VideoWriter() = default;
    // Appends one frame of the size and kind of the settings, as a key frame
    // where the codec allows.
    virtual bool writeFrame(const FrameRows& frame) = 0;
    // Completes the file and puts it in place of any old file of that name.
    // A writer destroyed without finishing leaves no new file behind.
    virtual bool finish() = 0;
};

// An AVI file at `path`, written atomically; nullptr when the codec is not
// available or the file cannot be created.
std::unique_ptr<VideoWriter> createAviWriter(const std::string& path, const VideoWriteSettings& settings);

}  // namespace pixmara::platform
