#pragma once
// What a movie's video stream holds, learnt once when it opens: its packets
// in file order, which packet shows as which frame, and where the palette
// changes. Containers do not always say in which order frames show (AVI
// has no presentation times, so a movie with B-frames shows its frames in
// another order than it stores them), so frames are numbered by the
// packets' showing times where the container has them, and otherwise by
// what the decoder gives when it runs through the stream from the start.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/avi/FfmpegHandles.h"

namespace pixmara::platform {

struct StreamIndex {
    struct Packet {
        int64_t filePosition = -1;
        int64_t time = AV_NOPTS_VALUE;  // decoding time, else showing time, in stream ticks
        bool key = false;
    };
    std::vector<Packet> packets;         // the stream's packets in file order
    std::vector<int64_t> frames;         // the packet each frame comes from, in showing order
    // Frames can be found by their packet; when not (a decoder that loses
    // the packet numbers), frames are counted from the start instead.
    bool traceable = true;
    std::vector<int64_t> frameOfPacket;  // the frame each packet shows as, -1 for none
    std::vector<int64_t> keyPackets;     // packets a decoder can start from, in file order
    // Palettes as 0x00RRGGBB, each in force from its packet on.
    std::vector<std::pair<int64_t, std::array<uint32_t, 256>>> paletteChanges;
    std::unordered_map<int64_t, int64_t> packetAtPosition;
    // Every packet has a file position of its own, so a seek's landing
    // place can be told; without, every jump decodes from the start.
    bool positionsKnown = true;

    int64_t packetAt(int64_t filePosition) const;
    // The key packet to decode from to reach `frame`: the last one at or
    // before the frame's packet that does not itself show after the frame.
    // `before` asks for one before that packet (a retry); -1 for none.
    int64_t startFor(int64_t frame, int64_t before = INT64_MAX) const;
    // The palette in force at `packet`; nullptr when the stream gave none.
    const std::array<uint32_t, 256>* paletteAt(int64_t packet) const;
};

// Opens the decoder a stream needs, on one thread so frames come out as
// soon as they can. `orderOnly` skips the work that only changes pixels
// (the inverse transform, loop filters), for reading the showing order.
CodecContext openStreamDecoder(const AVStream& stream, bool orderOnly);

// How the showing order of a stream's frames is learnt.
enum class FrameOrder {
    Packets,       // intra-only codecs: each packet is a frame, in file order
    ShowingTimes,  // codecs that reorder: by the packets' showing times, when the container has them
    Decoding,      // by what a decoder gives (without the pixel work)
};
FrameOrder frameOrderOf(const AVStream& stream);

enum class IndexResult { Done, Failed, NeedsDecoding };
// Reads the whole stream once (the format context is left at its end).
// Failed when no packet of it shows as a frame; NeedsDecoding when the
// showing times asked for are missing (AVI has none): the stream must
// then be read again, from the start, by Decoding.
IndexResult indexStream(AVFormatContext& format, const AVStream& stream, FrameOrder order, StreamIndex& index);

}  // namespace pixmara::platform
