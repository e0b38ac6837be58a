// Reading movies through FFmpeg: the first video stream of any container,
// frames decoded on demand. Frames are numbered in the order they show, as
// the stream's index learnt it, and found by the packet they come from, so
// B-frames and containers without showing times number alike. One decoder
// is kept open: stepping forward continues where the last frame ended, any
// other jump seeks to the key frame the wanted one is decoded from.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Video.h"
#include "platform/avi/FfmpegHandles.h"
#include "platform/avi/FfmpegStreamIndex.h"

namespace pixmara::platform {

namespace {

constexpr int64_t kMaxSide = 65535;
constexpr int64_t kMaxPixels = int64_t(1) << 28;

class FfmpegVideoReader final : public VideoReader {
public:
    // Opens the file and learns its stream (or, with `firstOnly`, takes it
    // to show one frame); false when it is no movie.
    bool open(const std::string& path, VideoOpenFault& fault, bool firstOnly = false);
    // Opens the file again for a reader of its own, with what `other` learnt.
    bool openLike(const FfmpegVideoReader& other);
    const VideoInfo& info() const override { return info_; }
    bool readFrame(int64_t position, const FrameRows& into) override;
    std::unique_ptr<VideoReader> openAnother() const override;

private:
    // Opens the container for decoding from its first packet.
    bool openInput();
    bool seekToPacket(int64_t packet);
    // Decodes on until frame `position` is in frame_; false when the
    // decoder passes it by or the stream ends first.
    bool decodeUpTo(int64_t position);
    bool receive(int64_t position, bool& got, bool& passed);
    bool feedOnePacket();
    bool convert(const FrameRows& into);

    std::string path_;
    bool probeStreams_ = false;  // the header alone does not say enough
    int streamNumber_ = -1;
    std::shared_ptr<const StreamIndex> index_;
    VideoInfo info_;
    FormatInput format_;
    CodecContext decoder_;
    Packet packet_;
    Frame frame_;
    ScaleContext scale_;
    std::vector<uint8_t> wideRows_;
    AVStream* stream_ = nullptr;
    int64_t held_ = -1;        // frame in frame_, -1 for none
    int64_t heldPacket_ = -1;  // the packet it came from
    int64_t nextPacket_ = 0;   // number of the next packet the container gives
    int64_t sendFrom_ = 0;     // packets before this one are not decoded
    int64_t counted_ = 0;      // frames the decoder gave since the start (untraceable streams)
    bool landed_ = false;      // packet_ holds the first packet after a seek, not yet used
    bool draining_ = false, ended_ = false;
};

bool FfmpegVideoReader::openInput() {
    format_.reset();
    stream_ = nullptr;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path_.c_str(), nullptr, nullptr) < 0) return false;
    format_.reset(raw);
    if (probeStreams_ && avformat_find_stream_info(raw, nullptr) < 0) return false;
    if (streamNumber_ < 0 || streamNumber_ >= int(raw->nb_streams)) return false;
    stream_ = raw->streams[streamNumber_];
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        if (int(i) != streamNumber_) raw->streams[i]->discard = AVDISCARD_ALL;
    nextPacket_ = 0;
    landed_ = false;
    return true;
}

bool FfmpegVideoReader::open(const std::string& path, VideoOpenFault& fault, bool firstOnly) {
    path_ = path;
    fault = VideoOpenFault::NotAMovie;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return false;
    format_.reset(raw);
    // The header of most containers says all a decoder needs; probing by
    // decoding frames is only worth it when it does not.
    int index = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const bool headerKnown = index >= 0 && raw->streams[index]->codecpar->width > 0 &&
                             raw->streams[index]->codecpar->codec_id != AV_CODEC_ID_NONE;
    if (!headerKnown) {
        probeStreams_ = true;
        if (avformat_find_stream_info(raw, nullptr) < 0) return false;
        index = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    }
    if (index < 0) {
        fault = VideoOpenFault::NoVideoStream;
        return false;
    }
    streamNumber_ = index;
    stream_ = raw->streams[index];
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        if (int(i) != index) raw->streams[i]->discard = AVDISCARD_ALL;

    const AVCodecParameters* par = stream_->codecpar;
    if (par->width < 1 || par->height < 1 || par->width > kMaxSide || par->height > kMaxSide ||
        int64_t(par->width) * par->height > kMaxPixels) {
        fault = VideoOpenFault::Damaged;
        return false;
    }
    info_.width = par->width;
    info_.height = par->height;

    AVRational rate = stream_->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = stream_->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = av_inv_q(stream_->time_base);
    if (rate.num <= 0 || rate.den <= 0) rate = {15, 1};
    info_.rate = rate.num;
    info_.scale = rate.den;

    decoder_ = openStreamDecoder(*stream_, false);
    if (!decoder_) {
        fault = VideoOpenFault::NoDecoder;
        return false;
    }
    auto index_ptr = std::make_shared<StreamIndex>();
    if (firstOnly) {
        // The first frame the decoder gives is the first to show: counted
        // frames need no index.
        index_ptr->traceable = false;
        index_ptr->frames = {0};
    } else {
        const FrameOrder order = frameOrderOf(*stream_);
        IndexResult indexed = indexStream(*raw, *stream_, order, *index_ptr);
        if (indexed == IndexResult::NeedsDecoding) {
            index_ptr = std::make_shared<StreamIndex>();
            indexed = openInput() ? indexStream(*format_, *stream_, FrameOrder::Decoding, *index_ptr)
                                  : IndexResult::Failed;
        }
        if (indexed != IndexResult::Done) {
            fault = VideoOpenFault::NoDecodableFrame;
            return false;
        }
    }
    index_ = std::move(index_ptr);
    info_.frameCount = int64_t(index_->frames.size());
    info_.palette = decoder_->pix_fmt == AV_PIX_FMT_PAL8;
    packet_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    fault = VideoOpenFault::NotAMovie;
    // The index read the file to its end: decoding starts again at the top.
    return packet_ && frame_ && (firstOnly || openInput());
}

bool FfmpegVideoReader::openLike(const FfmpegVideoReader& other) {
    path_ = other.path_;
    probeStreams_ = other.probeStreams_;
    streamNumber_ = other.streamNumber_;
    index_ = other.index_;
    info_ = other.info_;
    if (!openInput()) return false;
    decoder_ = openStreamDecoder(*stream_, false);
    packet_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    return decoder_ && packet_ && frame_;
}

std::unique_ptr<VideoReader> FfmpegVideoReader::openAnother() const {
    auto reader = std::make_unique<FfmpegVideoReader>();
    if (!reader->openLike(*this)) return nullptr;
    return reader;
}

bool FfmpegVideoReader::seekToPacket(int64_t packet) {
    avcodec_flush_buffers(decoder_.get());
    held_ = heldPacket_ = -1;
    draining_ = ended_ = false;
    sendFrom_ = packet;
    const StreamIndex& index = *index_;
    const int64_t time = packet > 0 ? index.packets[size_t(packet)].time : AV_NOPTS_VALUE;
    if (index.positionsKnown && time != AV_NOPTS_VALUE &&
        av_seek_frame(format_.get(), stream_->index, time, AVSEEK_FLAG_BACKWARD) >= 0) {
        // Where a seek lands depends on the container's index: the first
        // packet read tells. Landing before the key packet is fine (the
        // packets up to it are passed over); after it is not.
        for (;;) {
            if (av_read_frame(format_.get(), packet_.get()) < 0) break;
            if (packet_->stream_index != stream_->index) {
                av_packet_unref(packet_.get());
                continue;
            }
            const int64_t at = index.packetAt(packet_->pos);
            if (at >= 0 && at <= packet) {
                nextPacket_ = at;
                landed_ = true;
                return true;
            }
            av_packet_unref(packet_.get());
            break;
        }
    }
    // From the start: the container is opened afresh, which every
    // container does the same way.
    counted_ = 0;
    return openInput();
}

bool FfmpegVideoReader::feedOnePacket() {
    for (;;) {
        if (!landed_) {
            const int r = av_read_frame(format_.get(), packet_.get());
            if (r < 0) {
                draining_ = true;
                return avcodec_send_packet(decoder_.get(), nullptr) >= 0;
            }
            if (packet_->stream_index != stream_->index) {
                av_packet_unref(packet_.get());
                continue;
            }
        }
        landed_ = false;
        const int64_t number = nextPacket_++;
        if (number < sendFrom_) {
            av_packet_unref(packet_.get());
            continue;
        }
        // Each frame carries the number of its packet out of the decoder.
        packet_->pts = number;
        const int sent = avcodec_send_packet(decoder_.get(), packet_.get());
        av_packet_unref(packet_.get());
        // A damaged packet is skipped; the decoder goes on with the next.
        return sent >= 0 || sent == AVERROR(EAGAIN) || sent == AVERROR_INVALIDDATA;
    }
}

bool FfmpegVideoReader::receive(int64_t position, bool& got, bool& passed) {
    got = passed = false;
    const StreamIndex& index = *index_;
    for (;;) {
        const int r = avcodec_receive_frame(decoder_.get(), frame_.get());
        if (r == AVERROR(EAGAIN)) return true;
        if (r == AVERROR_EOF) {
            ended_ = true;
            return true;
        }
        if (r < 0) return false;
        const int64_t packet = frame_->pts;
        int64_t frame = -1;
        if (!index.traceable)
            frame = counted_++;
        else if (packet >= 0 && packet < int64_t(index.frameOfPacket.size()))
            frame = index.frameOfPacket[size_t(packet)];
        held_ = frame;
        heldPacket_ = -1;
        if (frame < 0) continue;
        heldPacket_ = index.traceable ? packet : -1;
        if (frame == position) {
            got = true;
            return true;
        }
        // Frames come in showing order: one past the wanted frame means
        // the decoder could not make it from where it started.
        if (frame > position) {
            passed = true;
            return true;
        }
    }
}

bool FfmpegVideoReader::decodeUpTo(int64_t position) {
    bool got = false, passed = false;
    if (!receive(position, got, passed)) return false;
    while (!got && !passed && !ended_) {
        if (!draining_ && !feedOnePacket()) return false;
        if (!receive(position, got, passed)) return false;
    }
    return got;
}

bool FfmpegVideoReader::readFrame(int64_t position, const FrameRows& into) {
    if (position < 0 || position >= info_.frameCount || !into.topRow) return false;
    if (held_ == position) return convert(into);
    const StreamIndex& index = *index_;
    int64_t start = index.traceable ? index.startFor(position) : 0;
    if (start < 0) return false;
    // Forward with no better place to start from: decoding on is cheaper.
    const bool decodeOn = held_ >= 0 && position > held_ && !ended_ && start <= nextPacket_;
    if (decodeOn && decodeUpTo(position)) return convert(into);
    for (;;) {
        if (!seekToPacket(start)) return false;
        if (decodeUpTo(position)) return convert(into);
        // An earlier key frame may be where this one is decoded from.
        if (start == 0) return false;
        start = index.startFor(position, start);
        if (start < 0) start = 0;
    }
}

bool FfmpegVideoReader::convert(const FrameRows& into) {
    const AVFrame& f = *frame_;
    const int w = info_.width, h = info_.height;
    if (info_.palette) {
        if (f.format != AV_PIX_FMT_PAL8 || f.width != w || f.height != h || !into.palette) return false;
        for (int y = 0; y < h; ++y)
            std::memcpy(into.topRow + y * into.stride, f.data[0] + int64_t(y) * f.linesize[0], size_t(w));
        // The palette in force at the frame's packet: after a seek the
        // decoder no longer has the changes that came before it.
        const std::array<uint32_t, 256>* known = heldPacket_ >= 0 ? index_->paletteAt(heldPacket_) : nullptr;
        const auto* colours = known ? known->data() : reinterpret_cast<const uint32_t*>(f.data[1]);
        for (int i = 0; i < 256; ++i) into.palette[i] = colours[i] & 0x00FFFFFFu;
        return true;
    }
    if (!scale_.prepare(f.width, f.height, AVPixelFormat(f.format), w, h, AV_PIX_FMT_BGR24)) return false;
    // The fast YUV converters write whole groups of 8 pixels and leave the
    // last few of a row out when the row has no room for a whole group: rows
    // of such widths go through a wider buffer first.
    const ptrdiff_t rowBytes = ptrdiff_t(w) * 3;
    if (w % 8 == 0) {
        uint8_t* dst[4] = {into.topRow, nullptr, nullptr, nullptr};
        int dstStride[4] = {int(into.stride), 0, 0, 0};
        return scale_.scale(f, dst, dstStride);
    }
    const ptrdiff_t wide = ptrdiff_t((w + 15) / 16 * 16) * 3;
    wideRows_.resize(size_t(wide) * size_t(h));
    uint8_t* dst[4] = {wideRows_.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(wide), 0, 0, 0};
    if (!scale_.scale(f, dst, dstStride)) return false;
    for (int y = 0; y < h; ++y) std::memcpy(into.topRow + y * into.stride, wideRows_.data() + y * wide, size_t(rowBytes));
    return true;
}

}  // namespace

std::unique_ptr<VideoReader> openVideoFirstFrame(const std::string& path) {
    silenceFfmpegLog();
    auto reader = std::make_unique<FfmpegVideoReader>();
    VideoOpenFault fault;
    if (!reader->open(path, fault, true)) return nullptr;
    return reader;
}

std::unique_ptr<VideoReader> openVideoReader(const std::string& path, VideoOpenFault* fault) {
    silenceFfmpegLog();
    auto reader = std::make_unique<FfmpegVideoReader>();
    VideoOpenFault why = VideoOpenFault::NotAMovie;
    const bool opened = reader->open(path, why);
    if (fault) *fault = why;
    if (!opened) return nullptr;
    return reader;
}

}  // namespace pixmara::platform
