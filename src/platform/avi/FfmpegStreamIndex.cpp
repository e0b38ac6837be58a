#include "platform/avi/FfmpegStreamIndex.h"

#include <algorithm>
#include <cstring>

namespace pixmara::platform {

namespace {

// A stream claiming more packets than this is damaged; each costs memory.
constexpr size_t kMaxPackets = 4'000'000;

void notePalette(const AVPacket& packet, int64_t index, StreamIndex& into) {
    size_t size = 0;
    const uint8_t* data = av_packet_get_side_data(&packet, AV_PKT_DATA_PALETTE, &size);
    if (!data || size < AVPALETTE_SIZE) return;
    std::array<uint32_t, 256> colours;
    std::memcpy(colours.data(), data, AVPALETTE_SIZE);
    for (uint32_t& c : colours) c &= 0x00FFFFFFu;
    into.paletteChanges.emplace_back(index, colours);
}

// The decoder gives frames in showing order, each carrying the number of
// the packet it came from as its time stamp.
class OrderReader {
public:
    explicit OrderReader(const AVStream& stream)
        : decoder_(openStreamDecoder(stream, true)), frame_(av_frame_alloc()) {}
    bool ready() const { return decoder_ && frame_; }

    bool send(AVPacket* packet) {
        const int sent = avcodec_send_packet(decoder_.get(), packet);
        // A damaged packet shows nothing; the decoder goes on with the next.
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA && sent != AVERROR_EOF) return false;
        for (;;) {
            const int r = avcodec_receive_frame(decoder_.get(), frame_.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            shown_.push_back(frame_->pts);
            av_frame_unref(frame_.get());
        }
    }

    // Numbers each packet's frame; false when a frame came without its
    // packet's number, or a packet showed twice, so frames cannot be found
    // again by number and are counted instead.
    bool number(StreamIndex& into) const {
        into.frames = shown_;
        for (size_t i = 0; i < shown_.size(); ++i) {
            const int64_t packet = shown_[i];
            if (packet < 0 || packet >= int64_t(into.packets.size()) || into.frameOfPacket[size_t(packet)] >= 0) {
                std::fill(into.frameOfPacket.begin(), into.frameOfPacket.end(), -1);
                return false;
            }
            into.frameOfPacket[size_t(packet)] = int64_t(i);
        }
        return true;
    }

private:
    CodecContext decoder_;
    Frame frame_;
    std::vector<int64_t> shown_;
};

}  // namespace

CodecContext openStreamDecoder(const AVStream& stream, bool orderOnly) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) return nullptr;
    CodecContext decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream.codecpar) < 0) return nullptr;
    decoder->thread_count = 1;
    decoder->pkt_timebase = stream.time_base;
    if (orderOnly) {
        decoder->skip_idct = AVDISCARD_ALL;
        decoder->skip_loop_filter = AVDISCARD_ALL;
    }
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0) return nullptr;
    return decoder;
}

FrameOrder frameOrderOf(const AVStream& stream) {
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(stream.codecpar->codec_id);
    if (descriptor && (descriptor->props & AV_CODEC_PROP_INTRA_ONLY)) return FrameOrder::Packets;
    if (descriptor && (descriptor->props & AV_CODEC_PROP_REORDER)) return FrameOrder::ShowingTimes;
    return FrameOrder::Decoding;
}

namespace {

// Frames in the order of their packets' showing times; false when a
// packet has no time or shares one, so the times cannot be trusted.
bool orderByShowingTimes(const std::vector<int64_t>& showingTimes, StreamIndex& index) {
    std::vector<int64_t> order(showingTimes.size());
    for (size_t i = 0; i < order.size(); ++i) {
        if (showingTimes[i] == AV_NOPTS_VALUE) return false;
        order[i] = int64_t(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int64_t a, int64_t b) { return showingTimes[size_t(a)] < showingTimes[size_t(b)]; });
    for (size_t i = 1; i < order.size(); ++i)
        if (showingTimes[size_t(order[i])] == showingTimes[size_t(order[i - 1])]) return false;
    index.frames = order;
    for (size_t i = 0; i < order.size(); ++i) index.frameOfPacket[size_t(order[i])] = int64_t(i);
    return true;
}

}  // namespace

IndexResult indexStream(AVFormatContext& format, const AVStream& stream, FrameOrder order, StreamIndex& index) {
    std::unique_ptr<OrderReader> decoder;
    if (order == FrameOrder::Decoding) {
        decoder = std::make_unique<OrderReader>(stream);
        if (!decoder->ready()) return IndexResult::Failed;
    }
    std::vector<int64_t> showingTimes;
    Packet packet(av_packet_alloc());
    if (!packet) return IndexResult::Failed;
    while (av_read_frame(&format, packet.get()) >= 0) {
        if (packet->stream_index != stream.index) {
            av_packet_unref(packet.get());
            continue;
        }
        if (index.packets.size() >= kMaxPackets) return IndexResult::Failed;
        const int64_t number = int64_t(index.packets.size());
        const int64_t time = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        const bool intra = order == FrameOrder::Packets;
        index.packets.push_back({packet->pos, time, intra || (packet->flags & AV_PKT_FLAG_KEY)});
        index.frameOfPacket.push_back(-1);
        notePalette(*packet, number, index);
        switch (order) {
        case FrameOrder::Packets:
            if (packet->size > 0) {
                index.frameOfPacket.back() = int64_t(index.frames.size());
                index.frames.push_back(number);
            }
            break;
        case FrameOrder::ShowingTimes: showingTimes.push_back(packet->pts); break;
        case FrameOrder::Decoding:
            packet->pts = number;
            if (!decoder->send(packet.get())) return IndexResult::Failed;
            break;
        }
        av_packet_unref(packet.get());
    }
    if (decoder && !decoder->send(nullptr)) return IndexResult::Failed;
    if (decoder) index.traceable = decoder->number(index);
    if (order == FrameOrder::ShowingTimes && !orderByShowingTimes(showingTimes, index)) return IndexResult::NeedsDecoding;

    for (size_t i = 0; i < index.packets.size(); ++i) {
        const StreamIndex::Packet& p = index.packets[i];
        if (p.key && index.frameOfPacket[i] >= 0 && index.traceable) index.keyPackets.push_back(int64_t(i));
        if (p.filePosition < 0 || !index.packetAtPosition.emplace(p.filePosition, int64_t(i)).second)
            index.positionsKnown = false;
    }
    // A stream whose first packets are not key frames starts from packet 0
    // all the same: what the decoder makes of them is what it shows.
    if (index.keyPackets.empty() || index.keyPackets.front() != 0) index.keyPackets.insert(index.keyPackets.begin(), 0);
    return index.frames.empty() ? IndexResult::Failed : IndexResult::Done;
}

int64_t StreamIndex::packetAt(int64_t filePosition) const {
    auto it = packetAtPosition.find(filePosition);
    return it == packetAtPosition.end() ? -1 : it->second;
}

int64_t StreamIndex::startFor(int64_t frame, int64_t before) const {
    if (frame < 0 || frame >= int64_t(frames.size())) return -1;
    const int64_t last = std::min(frames[size_t(frame)], before - 1);
    auto it = std::upper_bound(keyPackets.begin(), keyPackets.end(), last);
    while (it != keyPackets.begin()) {
        --it;
        // A key frame showing after the wanted one (an open group of
        // pictures) cannot be where the wanted one is decoded from.
        if (frameOfPacket[size_t(*it)] <= frame) return *it;
    }
    return -1;
}

const std::array<uint32_t, 256>* StreamIndex::paletteAt(int64_t packet) const {
    auto it = std::upper_bound(paletteChanges.begin(), paletteChanges.end(), packet,
                               [](int64_t p, const auto& change) { return p < change.first; });
    return it == paletteChanges.begin() ? nullptr : &std::prev(it)->second;
}

}  // namespace pixmara::platform
