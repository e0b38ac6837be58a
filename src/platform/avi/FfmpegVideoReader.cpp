// Reading movies through FFmpeg: the first video stream of any container,
// frames decoded on demand. One decoder is kept open, so stepping forward
// continues where the last frame ended; any other jump seeks to the key
// frame at or before the wanted one and decodes forward from there.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Video.h"
#include "platform/avi/FfmpegHandles.h"

namespace pixmara::platform {

namespace {

constexpr int64_t kMaxSide = 65535;
constexpr int64_t kMaxPixels = int64_t(1) << 28;

class FfmpegVideoReader final : public VideoReader {
public:
    bool open(const std::string& path);
    const VideoInfo& info() const override { return info_; }
    bool readFrame(int64_t position, const FrameRows& into) override;

private:
    bool openDecoder();
    bool seekTo(int64_t position);
    // Decodes until the frame at `position` (or the first one after it
    // when the stream lacks it) is in frame_.
    bool decodeUpTo(int64_t position);
    bool receive(int64_t position, bool& got);
    int64_t positionOf(const AVFrame& frame) const;
    int64_t timestampOf(int64_t position) const;
    bool convert(const FrameRows& into);

    VideoInfo info_;
    FormatInput format_;
    CodecContext decoder_;
    Packet packet_;
    Frame frame_;
    ScaleContext scale_;
    std::vector<uint8_t> wideRows_;
    AVStream* stream_ = nullptr;
    int64_t startTime_ = 0;
    int64_t ticksPerFrame_ = 1;  // stream time-base ticks between frames
    int64_t held_ = -1;          // position of the frame in frame_, -1 for none
    int64_t nextCounted_ = 0;    // position given to frames without a time stamp
    bool draining_ = false, ended_ = false;
};

bool FfmpegVideoReader::open(const std::string& path) {
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return false;
    format_.reset(raw);
    // The header of most containers says all a decoder needs; probing by
    // decoding frames is only worth it when it does not.
    int index = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const bool headerKnown = index >= 0 && raw->streams[index]->codecpar->width > 0 &&
                             raw->streams[index]->codecpar->codec_id != AV_CODEC_ID_NONE;
    if (!headerKnown) {
        if (avformat_find_stream_info(raw, nullptr) < 0) return false;
        index = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    }
    if (index < 0) return false;
    stream_ = raw->streams[index];
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        if (int(i) != index) raw->streams[i]->discard = AVDISCARD_ALL;

    const AVCodecParameters* par = stream_->codecpar;
    if (par->width < 1 || par->height < 1 || par->width > kMaxSide || par->height > kMaxSide ||
        int64_t(par->width) * par->height > kMaxPixels)
        return false;
    info_.width = par->width;
    info_.height = par->height;

    AVRational rate = stream_->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = stream_->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = av_inv_q(stream_->time_base);
    if (rate.num <= 0 || rate.den <= 0) rate = {15, 1};
    info_.rate = rate.num;
    info_.scale = rate.den;
    ticksPerFrame_ = std::max<int64_t>(1, av_rescale_q(1, av_inv_q(rate), stream_->time_base));
    startTime_ = stream_->start_time == AV_NOPTS_VALUE ? 0 : stream_->start_time;

    info_.frameCount = stream_->nb_frames;
    if (info_.frameCount <= 0 && stream_->duration > 0) info_.frameCount = stream_->duration / ticksPerFrame_;
    if (info_.frameCount <= 0 && raw->duration > 0)
        info_.frameCount = av_rescale_q(raw->duration, AV_TIME_BASE_Q, av_inv_q(rate));
    if (info_.frameCount <= 0) return false;

    if (!openDecoder()) return false;
    info_.palette = decoder_->pix_fmt == AV_PIX_FMT_PAL8;
    return true;
}

bool FfmpegVideoReader::openDecoder() {
    const AVCodec* codec = avcodec_find_decoder(stream_->codecpar->codec_id);
    if (!codec) return false;
    decoder_.reset(avcodec_alloc_context3(codec));
    if (!decoder_ || avcodec_parameters_to_context(decoder_.get(), stream_->codecpar) < 0) return false;
    // Frames are asked for one at a time: frame threads would only delay each.
    decoder_->thread_count = 1;
    decoder_->pkt_timebase = stream_->time_base;
    if (avcodec_open2(decoder_.get(), codec, nullptr) < 0) return false;
    packet_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    return packet_ && frame_;
}

int64_t FfmpegVideoReader::timestampOf(int64_t position) const { return startTime_ + position * ticksPerFrame_; }

int64_t FfmpegVideoReader::positionOf(const AVFrame& frame) const {
    const int64_t ts = frame.best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) return nextCounted_;
    // Rounded to the nearest frame; stamps before the start belong to no frame.
    const int64_t offset = ts - startTime_;
    return offset < 0 ? -1 : (offset + ticksPerFrame_ / 2) / ticksPerFrame_;
}

bool FfmpegVideoReader::seekTo(int64_t position) {
    if (av_seek_frame(format_.get(), stream_->index, timestampOf(position), AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(format_.get(), stream_->index, timestampOf(0), AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
        return false;
    avcodec_flush_buffers(decoder_.get());
    held_ = -1;
    draining_ = ended_ = false;
    // Without time stamps the key frame's place is unknown: count from the start.
    nextCounted_ = 0;
    return true;
}

bool FfmpegVideoReader::receive(int64_t position, bool& got) {
    got = false;
    for (;;) {
        const int r = avcodec_receive_frame(decoder_.get(), frame_.get());
        if (r == AVERROR(EAGAIN)) return true;
        if (r == AVERROR_EOF) {
            ended_ = true;
            return true;
        }
        if (r < 0) return false;
        held_ = positionOf(*frame_);
        nextCounted_ = held_ + 1;
        if (held_ >= position) {
            got = true;
            return true;
        }
    }
}

bool FfmpegVideoReader::decodeUpTo(int64_t position) {
    bool got = false;
    if (!receive(position, got)) return false;
    while (!got && !ended_) {
        if (!draining_) {
            const int r = av_read_frame(format_.get(), packet_.get());
            if (r < 0) {
                draining_ = true;
                if (avcodec_send_packet(decoder_.get(), nullptr) < 0) return false;
            } else {
                const bool ours = packet_->stream_index == stream_->index;
                const int sent = ours ? avcodec_send_packet(decoder_.get(), packet_.get()) : 0;
                av_packet_unref(packet_.get());
                // A damaged packet is skipped; the decoder goes on with the next.
                if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) return false;
            }
        }
        if (!receive(position, got)) return false;
    }
    return got;
}

bool FfmpegVideoReader::readFrame(int64_t position, const FrameRows& into) {
    if (position < 0 || position >= info_.frameCount || !into.topRow) return false;
    if (held_ != position) {
        // Forward within reach of the decoder: no key frame lies between the
        // frame decoded last and the wanted one, so decoding on is cheaper.
        bool decodeOn = held_ >= 0 && position > held_ && !ended_;
        if (decodeOn && position > held_ + 1) {
            const int index = av_index_search_timestamp(stream_, timestampOf(position), AVSEEK_FLAG_BACKWARD);
            const AVIndexEntry* key = index >= 0 ? avformat_index_get_entry(stream_, index) : nullptr;
            if (key && key->timestamp > timestampOf(held_)) decodeOn = false;
        }
        if (!decodeOn && !seekTo(position)) return false;
        if (!decodeUpTo(position)) {
            // A seek can land after the wanted frame in badly indexed files:
            // decoding from the start always reaches it.
            if (!seekTo(0) || !decodeUpTo(position)) return false;
        }
        // When the stream lacks the frame, the next one stands for it.
    }
    return convert(into);
}

bool FfmpegVideoReader::convert(const FrameRows& into) {
    const AVFrame& f = *frame_;
    const int w = info_.width, h = info_.height;
    if (info_.palette) {
        if (f.format != AV_PIX_FMT_PAL8 || f.width != w || f.height != h || !into.palette) return false;
        for (int y = 0; y < h; ++y)
            std::memcpy(into.topRow + y * into.stride, f.data[0] + int64_t(y) * f.linesize[0], size_t(w));
        const auto* colours = reinterpret_cast<const uint32_t*>(f.data[1]);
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

std::unique_ptr<VideoReader> openVideoReader(const std::string& path) {
    // Damaged files are reported by their result, not by lines on the terminal.
    av_log_set_level(AV_LOG_FATAL);
    auto reader = std::make_unique<FfmpegVideoReader>();
    if (!reader->open(path)) return nullptr;
    return reader;
}

}  // namespace pixmara::platform
