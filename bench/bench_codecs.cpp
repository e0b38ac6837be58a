// Decoding and encoding a 4000 x 3000 photo-like picture (smooth
// gradients with noise) in PNG, JPEG, GIF (after quantising to 256
// colours), TIFF, BMP and PMX.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "formats/CodecImage.h"
#include "formats/FileFormats.h"
#include "formats/codecs/Codecs.h"
#include "formats/pmx/PmxReader.h"
#include "formats/pmx/PmxWriter.h"
#include "image/CAnimDoc.h"

namespace {

using namespace pixmara;

// 4000 x 3000 is 12 million pixels, 36 million bytes at three bytes each.
constexpr int kWidth = 4000, kHeight = 3000;

// A linear congruential step that keeps only the top eight bits of the new state, so the result is
// always 0 to 255.
uint32_t nextNoise(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 24;
}

const CodecImage& photo() {
    // Built on the first call and shared by every benchmark; encodeBench and decodeBench call it
    // before their timed loops, so the build is never timed.
    static const CodecImage image = [] {
        CodecImage img;
        img.pixels.Create(24, kWidth, kHeight);
        uint32_t state = 1;
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = img.pixels.Row(y);
            for (int x = 0; x < kWidth; ++x, row += 3) {
                // The value modulo 17 lies in 0..16, so the noise is -8..8 and is added equally to
                // all three bytes of a pixel.
                const int noise = int(nextNoise(state) % 17) - 8;
                auto clamp = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
                // A ramp across the width: x = 2000 gives 2000 * 255 / 4000 = 127 before noise;
                // clamp keeps noisy values near 0 and 255 in range.
                row[0] = clamp(x * 255 / kWidth + noise);
                row[1] = clamp(y * 255 / kHeight + noise);
                // Diagonal bands 28 pixels wide; at this size (x + y) / 28 reaches at most 6998 /
                // 28 = 249.
                row[2] = clamp(((x + y) / 28) % 256 + noise);
            }
        }
        return img;
    }();
    return image;
}

// 3-3-2 bits per channel: a simple fixed 256-colour quantisation.
const CodecImage& quantised() {
    static const CodecImage image = [] {
        CodecImage img;
        img.bitDepth = 8;
        img.pixels.Create(8, kWidth, kHeight);
        // Entry i takes its first colour argument from bits 7-5 of i, its second from bits 4-2 and
        // its third from bits 1-0, matching how the loop below packs each pixel.
        for (int i = 0; i < 256; ++i)
            img.pixels.SetPaletteEntry(i, makeColour(uint8_t((i >> 5) * 255 / 7), uint8_t(((i >> 2) & 7) * 255 / 7),
                                                     uint8_t((i & 3) * 255 / 3)));
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* src = photo().pixels.Row(y);
            uint8_t* dst = img.pixels.Row(y);
            for (int x = 0; x < kWidth; ++x, src += 3)
                dst[x] = uint8_t((src[2] >> 5) << 5 | (src[1] >> 5) << 2 | (src[0] >> 6));
        }
        return img;
    }();
    return image;
}

// Wraps one image in a CodecFile; the quality goes to jpegQuality and defaults to 90.
CodecFile fileOf(const CodecImage& image, int quality = 90) {
    CodecFile file;
    file.images.push_back(image);
    file.jpegQuality = quality;
    return file;
}

void encodeBench(benchmark::State& state, FormatId format, bool palette) {
    // The file is built before the loop, and each iteration writes into a fresh ByteWriter, so
    // output buffer growth is part of the time.
    const CodecFile file = fileOf(palette ? quantised() : photo());
    for (auto _ : state) {
        ByteWriter out;
        if (!encodeWithCodec(format, file, out)) state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(out.bytes().data());
    }
}

void decodeBench(benchmark::State& state, FormatId format, bool palette) {
    ByteWriter encoded;
    // Encoding happens once, untimed; the loop decodes the same bytes each iteration.
    if (!encodeWithCodec(format, fileOf(palette ? quantised() : photo()), encoded)) {
        state.SkipWithError("encode failed");
        return;
    }
    for (auto _ : state) {
        auto file = decodeWithCodec(format, encoded.bytes());
        if (!file) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(file);
    }
    // Reports the encoded size, so each format's compression can be read beside its time.
    state.counters["bytes"] = double(encoded.size());
}

// The full PNG reader alone, for the quick reader's figures beside it.
void BM_DecodePngThroughLibpng(benchmark::State& state) {
    ByteWriter encoded;
    if (!encodeWithCodec(FormatId::Png, fileOf(photo()), encoded)) return state.SkipWithError("encode failed");
    for (auto _ : state) {
        auto file = decodePngThroughLibpng(encoded.bytes());
        if (!file) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(file);
    }
}

// A one-frame 24-bit document built by hand from the shared photo; frameCount is set to match the
// one frame pushed.
std::unique_ptr<CAnimDoc> photoDocument() {
    auto doc = std::make_unique<CAnimDoc>();
    auto frame = std::make_unique<AnimFrame>();
    frame->depth = 24;
    frame->width = kWidth;
    frame->height = kHeight;
    frame->image = photo().pixels;
    doc->frames.push_back(std::move(frame));
    doc->frameCount = 1;
    return doc;
}

void BM_EncodePmx(benchmark::State& state) {
    const auto doc = photoDocument();
    for (auto _ : state) {
        ByteWriter out;
        if (!writePmx(*doc, out)) state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(out.bytes().data());
    }
}

void BM_DecodePmx(benchmark::State& state) {
    ByteWriter encoded;
    writePmx(*photoDocument(), encoded);
    for (auto _ : state) {
        // A new document each iteration, so readPmx always starts from an empty one.
        CAnimDoc doc;
        if (!readPmx(encoded.bytes(), doc)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(doc.frames.data());
    }
}

}  // namespace

BENCHMARK_CAPTURE(encodeBench, Png, FormatId::Png, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeBench, Png, FormatId::Png, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePngThroughLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encodeBench, Jpeg, FormatId::Jpeg, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeBench, Jpeg, FormatId::Jpeg, false)->Unit(benchmark::kMillisecond);
// The GIF pair uses the 256-colour quantised image; the others use the true-colour photo.
BENCHMARK_CAPTURE(encodeBench, Gif, FormatId::Gif, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeBench, Gif, FormatId::Gif, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encodeBench, Tiff, FormatId::Tiff, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeBench, Tiff, FormatId::Tiff, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encodeBench, Bmp, FormatId::Bmp, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeBench, Bmp, FormatId::Bmp, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePmx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePmx)->Unit(benchmark::kMillisecond);
