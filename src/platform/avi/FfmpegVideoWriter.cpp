// Writing AVI files through FFmpeg: one video stream, frames encoded as
// they come and muxed into a temporary file beside the target, which
// replaces the target only when the whole file is written.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/FileIO.h"
#include "platform/Video.h"
#include "platform/avi/FfmpegHandles.h"

namespace pixmara::platform {

namespace {

struct CodecRow {
    VideoCodec codec;
    AVCodecID id;
    const char* key;
    bool lossless;
};

constexpr CodecRow kCodecs[] = {
    {VideoCodec::Raw, AV_CODEC_ID_RAWVIDEO, "raw", true},
    {VideoCodec::Ffv1, AV_CODEC_ID_FFV1, "ffv1", true},
    {VideoCodec::HuffYuv, AV_CODEC_ID_HUFFYUV, "huffyuv", true},
    {VideoCodec::Mjpeg, AV_CODEC_ID_MJPEG, "mjpeg", false},
    {VideoCodec::Mpeg4, AV_CODEC_ID_MPEG4, "mpeg4", false},
};

const CodecRow& rowOf(VideoCodec codec) {
    for (const CodecRow& row : kCodecs)
        if (row.codec == codec) return row;
    return kCodecs[0];
}

// The encoder's pixel format: the first of our preferences it accepts.
AVPixelFormat chooseFormat(const AVCodec& encoder, const CodecRow& row, bool palette) {
    if (row.codec == VideoCodec::Raw) return palette ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_BGR24;
    static constexpr AVPixelFormat kLossless[] = {AV_PIX_FMT_BGR24, AV_PIX_FMT_RGB24, AV_PIX_FMT_BGR0,
                                                 AV_PIX_FMT_BGRA, AV_PIX_FMT_GBRP};
    static constexpr AVPixelFormat kLossy[] = {AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P};
    const AVPixelFormat* offered = encoder.pix_fmts;
    if (!offered) return AV_PIX_FMT_NONE;
    auto accepts = [offered](AVPixelFormat f) {
        for (const AVPixelFormat* p = offered; *p != AV_PIX_FMT_NONE; ++p)
            if (*p == f) return true;
        return false;
    };
    if (row.lossless) {
        for (AVPixelFormat f : kLossless)
            if (accepts(f)) return f;
    } else {
        for (AVPixelFormat f : kLossy)
            if (accepts(f)) return f;
    }
    return AV_PIX_FMT_NONE;
}

// The output goes through the descriptor of an AtomicFile, at positions the
// muxer chooses (it goes back to fill in sizes and the index header).
struct FileOutput {
    int fd = -1;
    int64_t position = 0, size = 0;
    bool failed = false;

    static int write(void* opaque, uint8_t* data, int n) {
        auto* self = static_cast<FileOutput*>(opaque);
        int done = 0;
        while (done < n) {
            const ssize_t w = ::pwrite(self->fd, data + done, size_t(n - done), off_t(self->position + done));
            if (w <= 0) {
                self->failed = true;
                return AVERROR(EIO);
            }
            done += int(w);
        }
        self->position += n;
        self->size = std::max(self->size, self->position);
        return n;
    }
    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<FileOutput*>(opaque);
        if (whence & AVSEEK_SIZE) return self->size;
        int64_t to = offset;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET: break;
            case SEEK_CUR: to += self->position; break;
            case SEEK_END: to += self->size; break;
            default: return AVERROR(EINVAL);
        }
        if (to < 0) return AVERROR(EINVAL);
        self->position = to;
        return to;
    }
};

class FfmpegAviWriter final : public VideoWriter {
public:
    explicit FfmpegAviWriter(const std::string& path) : file_(path) {}
    bool open(const VideoWriteSettings& settings);
    bool writeFrame(const FrameRows& frame) override;
    bool finish() override;

private:
    bool encode(const AVFrame* frame);

    AtomicFile file_;
    FileOutput output_;
    VideoWriteSettings settings_;
    FormatOutput muxer_;
    IoContext io_;
    CodecContext encoder_;
    AVStream* stream_ = nullptr;
    Frame frame_;
    Packet packet_;
    ScaleContext scale_;
    int64_t next_ = 0;
    bool headerWritten_ = false, failed_ = false;
};

bool FfmpegAviWriter::open(const VideoWriteSettings& settings) {
    settings_ = settings;
    if (!file_.isOpen() || settings.width < 1 || settings.height < 1 || settings.rate < 1 || settings.scale < 1)
        return false;
    const CodecRow& row = rowOf(settings.codec);
    const AVCodec* codec = avcodec_find_encoder(row.id);
    if (!codec) return false;
    const bool palette = settings.palette && settings.codec == VideoCodec::Raw;
    const AVPixelFormat format = chooseFormat(*codec, row, palette);
    if (format == AV_PIX_FMT_NONE) return false;

    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "avi", nullptr) < 0 || !raw) return false;
    muxer_.reset(raw);
    output_.fd = file_.descriptor();
    constexpr int kBufferSize = 1 << 16;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
    if (!buffer) return false;
    io_.reset(avio_alloc_context(buffer, kBufferSize, 1, &output_, nullptr, FileOutput::write, FileOutput::seek));
    if (!io_) {
        av_free(buffer);
        return false;
    }
    raw->pb = io_.get();
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;

    encoder_.reset(avcodec_alloc_context3(codec));
    if (!encoder_) return false;
    AVCodecContext& c = *encoder_;
    c.width = settings.width;
    c.height = settings.height;
    c.pix_fmt = format;
    c.time_base = {settings.scale, settings.rate};
    c.framerate = {settings.rate, settings.scale};
    c.thread_count = 1;
    if (!row.lossless) {
        // Quality 100 gives the finest quantiser (2), quality 1 the coarsest (31).
        const int q = 31 - (std::clamp(settings.quality, 1, 100) - 1) * 29 / 99;
        c.flags |= AV_CODEC_FLAG_QSCALE;
        c.global_quality = FF_QP2LAMBDA * q;
        c.qmin = c.qmax = q;
        c.gop_size = 12;
        if (format == AV_PIX_FMT_YUV420P) c.strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
    }
    if (raw->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(&c, codec, nullptr) < 0) return false;

    stream_ = avformat_new_stream(raw, nullptr);
    if (!stream_ || avcodec_parameters_from_context(stream_->codecpar, &c) < 0) return false;
    stream_->time_base = c.time_base;
    stream_->avg_frame_rate = c.framerate;
    stream_->r_frame_rate = c.framerate;
    if (avformat_write_header(raw, nullptr) < 0) return false;
    headerWritten_ = true;

    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    if (!frame_ || !packet_) return false;
    frame_->format = format;
    frame_->width = settings.width;
    frame_->height = settings.height;
    return av_frame_get_buffer(frame_.get(), 0) >= 0;
}

bool FfmpegAviWriter::encode(const AVFrame* frame) {
    if (avcodec_send_frame(encoder_.get(), frame) < 0) return false;
    for (;;) {
        const int r = avcodec_receive_packet(encoder_.get(), packet_.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return false;
        av_packet_rescale_ts(packet_.get(), encoder_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        if (av_interleaved_write_frame(muxer_.get(), packet_.get()) < 0) return false;
    }
}

bool FfmpegAviWriter::writeFrame(const FrameRows& rows) {
    if (failed_ || !rows.topRow) return false;
    failed_ = true;
    if (av_frame_make_writable(frame_.get()) < 0) return false;
    AVFrame& f = *frame_;
    const int w = settings_.width, h = settings_.height;
    if (f.format == AV_PIX_FMT_PAL8) {
        if (!rows.palette) return false;
        for (int y = 0; y < h; ++y)
            std::memcpy(f.data[0] + int64_t(y) * f.linesize[0], rows.topRow + y * rows.stride, size_t(w));
        auto* colours = reinterpret_cast<uint32_t*>(f.data[1]);
        for (int i = 0; i < 256; ++i) colours[i] = 0xFF000000u | rows.palette[i];
    } else {
        // Palette frames given to a codec that keeps only colour are turned
        // into colour rows first.
        std::vector<uint8_t> expanded;
        const uint8_t* src = rows.topRow;
        ptrdiff_t srcStride = rows.stride;
        if (settings_.palette) {
            if (!rows.palette) return false;
            expanded.resize(size_t(w) * 3 * size_t(h));
            for (int y = 0; y < h; ++y) {
                const uint8_t* in = rows.topRow + y * rows.stride;
                uint8_t* out = expanded.data() + size_t(y) * size_t(w) * 3;
                for (int x = 0; x < w; ++x) {
                    const uint32_t c = rows.palette[in[x]];
                    out[3 * x] = uint8_t(c);
                    out[3 * x + 1] = uint8_t(c >> 8);
                    out[3 * x + 2] = uint8_t(c >> 16);
                }
            }
            src = expanded.data();
            srcStride = w * 3;
        }
        if (f.format == AV_PIX_FMT_BGR24) {
            for (int y = 0; y < h; ++y)
                std::memcpy(f.data[0] + int64_t(y) * f.linesize[0], src + y * srcStride, size_t(w) * 3);
        } else {
            if (!scale_.prepare(w, h, AV_PIX_FMT_BGR24, w, h, AVPixelFormat(f.format))) return false;
            AVFrame source{};
            source.data[0] = const_cast<uint8_t*>(src);
            source.linesize[0] = int(srcStride);
            source.height = h;
            if (!scale_.scale(source, f.data, f.linesize)) return false;
        }
    }
    f.pts = next_++;
    f.pict_type = AV_PICTURE_TYPE_NONE;
    if (!encode(&f)) return false;
    failed_ = output_.failed;
    return !failed_;
}

bool FfmpegAviWriter::finish() {
    if (failed_ || !headerWritten_) return false;
    failed_ = true;
    if (!encode(nullptr)) return false;
    if (av_write_trailer(muxer_.get()) < 0) return false;
    avio_flush(io_.get());
    if (output_.failed) return false;
    // The file ends where the muxer's data ends, whatever was seeked over.
    if (::ftruncate(output_.fd, off_t(output_.size)) != 0) return false;
    failed_ = !file_.commit();
    return !failed_;
}

}  // namespace

std::vector<VideoCodec> availableVideoCodecs() {
    std::vector<VideoCodec> list;
    for (const CodecRow& row : kCodecs)
        if (avcodec_find_encoder(row.id)) list.push_back(row.codec);
    return list;
}

bool videoCodecIsLossless(VideoCodec codec) { return rowOf(codec).lossless; }
bool videoCodecHasQuality(VideoCodec codec) { return !rowOf(codec).lossless; }
const char* videoCodecKey(VideoCodec codec) { return rowOf(codec).key; }

std::unique_ptr<VideoWriter> createAviWriter(const std::string& path, const VideoWriteSettings& settings) {
    silenceFfmpegLog();
    auto writer = std::make_unique<FfmpegAviWriter>(path);
    if (!writer->open(settings)) return nullptr;
    return writer;
}

}  // namespace pixmara::platform
