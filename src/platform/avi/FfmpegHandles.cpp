/*
 * Sets up the FFmpeg pieces the movie code shares: quiet logging and a pixel-format converter that
 * is kept between frames. `prepare` must succeed before `scale`. It reuses the converter while all
 * six sizes and formats stay the same, and rebuilds it otherwise.
 */
#include "platform/avi/FfmpegHandles.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace pixmara::platform {

void silenceFfmpegLog() { av_log_set_level(AV_LOG_FATAL); }

bool ScaleContext::prepare(int srcW, int srcH, AVPixelFormat src, int dstW, int dstH, AVPixelFormat dst) {
    if (context_ && srcW == srcW_ && srcH == srcH_ && src == src_ && dstW == dstW_ && dstH == dstH_ && dst == dst_)
        return true;
    // The old converter is freed first, so a failed rebuild leaves context_ null and `scale`
    // refuses.
    sws_freeContext(context_);
    context_ = nullptr;
    if (src == AV_PIX_FMT_NONE || srcW < 1 || srcH < 1) return false;
    // Between RGB layouts every conversion is exact; from YUV the fast
    // unscaled converters serve, which accurate rounding would turn off.
    const AVPixFmtDescriptor* from = av_pix_fmt_desc_get(src);
    const AVPixFmtDescriptor* to = av_pix_fmt_desc_get(dst);
    // A missing descriptor counts as not RGB, so bilinear is used.
    const bool rgbBoth = from && to && (from->flags & AV_PIX_FMT_FLAG_RGB) && (to->flags & AV_PIX_FMT_FLAG_RGB);
    const int flags = rgbBoth ? SWS_POINT | SWS_ACCURATE_RND | SWS_BITEXACT : SWS_BILINEAR;
    context_ = sws_getContext(srcW, srcH, src, dstW, dstH, dst, flags, nullptr, nullptr, nullptr);
    if (!context_) return false;
    srcW_ = srcW;
    srcH_ = srcH;
    dstW_ = dstW;
    dstH_ = dstH;
    src_ = src;
    dst_ = dst;
    return true;
}

bool ScaleContext::scale(const AVFrame& from, uint8_t* const dst[4], const int dstStride[4]) {
    if (!context_) return false;
    // Success means every destination row came out, for example 480 rows for a target 480 high.
    return sws_scale(context_, from.data, from.linesize, 0, from.height, dst, dstStride) == dstH_;
}

}  // namespace pixmara::platform
