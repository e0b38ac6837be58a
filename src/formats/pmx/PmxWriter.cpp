#include "formats/pmx/PmxWriter.h"

#include "formats/AtomicFileSink.h"
#include "formats/pmx/PmxFormat.h"

namespace pixmara {

namespace {

// One image record: the 40-byte header, height x stride pixel bytes and,
// unless it is an alpha record, the colour table sized by the bit count.
// The header's image size is always height x stride, so a reader that
// reads exactly that many bytes stays in step whatever the buffer's own
// header claimed.
bool writeImageRecord(const COXDIB& image, bool withTable, ByteWriter& out) {
    if (image.IsEmpty()) return false;
    const int bits = image.GetBitCount();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    const int width = image.Width(), height = image.Height();
    if (!imageSizeAllowed(width, height)) return false;
    const int64_t imageSize = image.ImageSize();

    out.i32(pmx::kInfoHeaderSize);
    out.i32(width);
    out.i32(height);
    out.u16(1);
    out.u16(uint16_t(bits));
    out.u32(0);  // no compression
    out.u32(uint32_t(imageSize));
    out.i32(image.HeaderInt(24));  // resolutions, colours used and important as held
    out.i32(image.HeaderInt(28));
    out.i32(image.HeaderInt(32));
    out.i32(image.HeaderInt(36));

    const uint8_t* rows = image.GetBits();
    out.write(rows, size_t(imageSize));

    if (withTable) {
        const int entries = pmx::tableEntriesFor(bits);
        const int held = image.NumColours();
        for (int i = 0; i < entries; ++i) {
            const uint32_t c = i < held ? image.GetPaletteEntry(i) : 0;
            out.u8(colourBlue(c));
            out.u8(colourGreen(c));
            out.u8(colourRed(c));
            out.u8(0);
        }
    }
    return true;
}

// The main image of a plain frame at its nominal depth: 8-bit buffers of
// 2- and 16-colour frames are packed to 1 and 4 bits.
bool writeMainImage(const AnimFrame& frame, ByteWriter& out) {
    const COXDIB& image = frame.image;
    if (image.GetBitCount() == 8 && (frame.depth == 1 || frame.depth == 4)) {
        COXDIB packed;
        const bool ok = frame.depth == 1 ? image.ConvertTo1(packed) : image.ConvertTo4(packed);
        return ok && writeImageRecord(packed, true, out);
    }
    return writeImageRecord(image, true, out);
}

bool writeFrame(const AnimFrame& frame, ByteWriter& out) {
    out.i32(int32_t(frame.layers.size()));
    if (frame.layers.empty()) {
        if (!writeMainImage(frame, out)) return false;
    } else {
        out.i32(frame.currentLayer);
        for (const Layer& layer : frame.layers) {
            if (!writeImageRecord(layer.image, true, out)) return false;
            out.i32(layer.visible ? 1 : 0);
            out.i32(layer.transparentIndex);
            out.i32(layer.opacity);
        }
    }
    const bool alpha = frame.hasAlpha && frame.alpha && !frame.alpha->IsEmpty();
    out.u8(alpha ? 1 : 0);
    if (alpha) {
        out.i32(frame.alphaShown ? 1 : 0);
        out.u8(frame.editingAlpha ? 1 : 0);
        if (!writeImageRecord(*frame.alpha, false, out)) return false;
    }
    return true;
}

}  // namespace

bool writePmx(const CAnimDoc& doc, ByteWriter& out, platform::Progress* progress, const FramePixels* pixels) {
    if (doc.frames.empty()) return false;
    out.write(pmx::kMagic, 4);
    out.i32(int32_t(doc.frames.size()));
    pmx::FrameProgress steps(progress, "Saving...", int(doc.frames.size()));
    for (size_t i = 0; i < doc.frames.size(); ++i) {
        const AnimFrame* frame = doc.frames[i].get();
        if (!frame) return false;
        const bool borrowed = pixels && frame->image.IsEmpty();
        if (borrowed && !pixels->bring(i)) return false;
        const bool written = writeFrame(*frame, out);
        if (borrowed) pixels->giveBack(i);
        if (!written) return false;
        steps.step();
    }
    return true;
}

bool writePmxFile(const CAnimDoc& doc, const std::string& path, platform::Progress* progress) {
    return writeFileStreamed(path, [&](ByteWriter& out) { return writePmx(doc, out, progress); });
}

}  // namespace pixmara
