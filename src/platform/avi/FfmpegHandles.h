#pragma once
// Owning handles for the FFmpeg objects the video reader and writer use,
// and the pixel-format conversion both share.

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace pixmara::platform {

// Damaged files and odd conversions are reported by results, not by the
// library's lines on the terminal.
void silenceFfmpegLog();

struct FormatInputCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct FormatOutputCloser {
    void operator()(AVFormatContext* c) const { avformat_free_context(c); }
};
struct CodecContextCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct IoContextCloser {
    void operator()(AVIOContext* io) const {
        if (!io) return;
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

using FormatInput = std::unique_ptr<AVFormatContext, FormatInputCloser>;
using FormatOutput = std::unique_ptr<AVFormatContext, FormatOutputCloser>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextCloser>;
using Packet = std::unique_ptr<AVPacket, PacketCloser>;
using Frame = std::unique_ptr<AVFrame, FrameCloser>;
using IoContext = std::unique_ptr<AVIOContext, IoContextCloser>;

// A conversion between two pixel formats of the same size, kept while the
// formats stay the same. Exact for conversions between RGB layouts.
class ScaleContext {
public:
    ScaleContext() = default;
    ~ScaleContext() { sws_freeContext(context_); }
    ScaleContext(const ScaleContext&) = delete;
    ScaleContext& operator=(const ScaleContext&) = delete;

    bool prepare(int srcW, int srcH, AVPixelFormat src, int dstW, int dstH, AVPixelFormat dst);
    bool scale(const AVFrame& from, uint8_t* const dst[4], const int dstStride[4]);

private:
    SwsContext* context_ = nullptr;
    int srcW_ = 0, srcH_ = 0, dstW_ = 0, dstH_ = 0;
    AVPixelFormat src_ = AV_PIX_FMT_NONE, dst_ = AV_PIX_FMT_NONE;
};

}  // namespace pixmara::platform
