#pragma once
// COXDIB: the one pixel container. It holds a packed device-independent
// bitmap (40-byte BITMAPINFOHEADER, room for 256 colour entries, then the
// pixel rows bottom-up, each padded to 4 bytes) in one contiguous block, so
// the block can be handed as-is to the clipboard or written as a BMP body.
//
// Palette images live in 8-bit buffers whatever their colour count; 1- and
// 4-bit buffers exist only around loading and saving.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <new>
#include <vector>

#include "image/ByteStream.h"
#include "image/Palette.h"
#include "platform/LargeMemory.h"

namespace pixmara {

// Largest image any buffer accepts: at most 65535 on a side and 2^28 pixels.
constexpr int64_t kMaxImageSide = 65535;
constexpr int64_t kMaxImagePixels = int64_t(1) << 28;

// True when a w x h image is within the limits above (and both sides >= 1).
bool imageSizeAllowed(int64_t width, int64_t height);

// Bytes per row for a width and bit count: ((w * bits + 31) / 32) * 4.
inline int64_t dibStride(int64_t width, int bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

// Leaves new bytes uninitialised so that a buffer is filled only once.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    // Big pictures come from huge pages where the system has them.
    T* allocate(size_t n) {
        if (n * sizeof(T) < platform::kLargeBlock) return std::allocator<T>::allocate(n);
        void* block = platform::allocateLarge(n * sizeof(T));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, size_t n) {
        if (n * sizeof(T) < platform::kLargeBlock) return std::allocator<T>::deallocate(p, n);
        platform::freeLarge(p, n * sizeof(T));
    }
};

class COXDIB {
public:
    static constexpr int kHeaderSize = 40;
    static constexpr int kTableRoom = 1024;  // 256 entries, whatever the depth

    COXDIB() = default;
    COXDIB(const COXDIB& other) { CopyFrom(other); }
    COXDIB& operator=(const COXDIB& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    COXDIB(COXDIB&&) noexcept = default;
    COXDIB& operator=(COXDIB&& other) noexcept {
        if (this != &other) {
            block_ = std::move(other.block_);
            flags = other.flags;
            changed();
            other.changed();
        }
        return *this;
    }

    // Maps the bit count (1 -> 1, 2..4 -> 4, 5..8 -> 8, more -> 24),
    // allocates a zero-filled block, copies DefaultPalette words into the
    // colour table and fills the pixels with white (index 0 or 255,255,255).
    // Fails (leaving the buffer empty) for sizes outside the limits.
    bool Create(int bitCount, int width, int height);
    void Empty();
    bool IsEmpty() const { return block_.empty(); }

    void CopyFrom(const COXDIB& other);
    bool CopyTo(COXDIB& destination) const;
    // Replaces the content with a copy of a packed DIB whose header size is
    // 40; other blocks (and blocks too short for their own header) are ignored.
    void AttachHandle(std::span<const uint8_t> packedDib);

    int Width() const;
    int Height() const;
    int GetBitCount() const;
    int NumColours() const;  // 0, 2, 16 or 256
    int64_t Stride() const { return dibStride(Width(), GetBitCount()); }
    int64_t ImageSize() const { return Stride() * Height(); }

    // Pixels. Row y counts from the top of the image (y = 0 is the top row,
    // which is the last row of the bottom-up block).
    uint8_t* GetBits();
    const uint8_t* GetBits() const;
    uint8_t* Row(int y) { return GetBits() + (int64_t(Height()) - 1 - y) * Stride(); }
    const uint8_t* Row(int y) const {
        return GetBits() + (int64_t(Height()) - 1 - y) * Stride();
    }

    // Colour table access in colour-reference order (red in the low byte).
    uint32_t GetPaletteEntry(int index) const;
    void SetPaletteEntry(int index, uint32_t colour);
    void SetMonoColours(uint32_t colour0, uint32_t colour1);
    void GetMonoColours(uint32_t& colour0, uint32_t& colour1) const;
    Palette GetPalette() const;
    void SetPalette(const Palette& palette);  // writes min(count, table) entries

    // Nearest-neighbour resize of 8- and 24-bit buffers with the
    // error-accumulating repeat counts.
    bool ResizeTo(int newWidth, int newHeight);

    bool ConvertTo4(COXDIB& destination) const;
    bool ConvertTo1(COXDIB& destination) const;
    bool ConvertTo24(COXDIB& destination) const;
    bool ExpandTo8();

    // mode 1: identity index list; otherwise the first n entries of palette.
    void MapToPalette(const Palette* palette, int mode);

    // BMP body ("BM" file header, info header, colour table, pixels).
    bool ReadDib(ByteReader& in);
    bool WriteDib(ByteWriter& out) const;

    // The packed DIB block itself (header, colour table, pixels).
    std::span<const uint8_t> PackedDib() const;

    // Goes up whenever this object's header, colours or pixels may have
    // changed: every non-const member (handing out a writable pointer
    // included) and every assignment counts. An unchanged count proves the
    // content unchanged, so a costly comparison is only needed otherwise.
    uint64_t ChangeCount() const { return changes_; }

    uint32_t flags = 0;  // byte 0: grey alpha plane marker set by the layer code

    // Header field access for callers that read or write raw headers.
    int32_t HeaderInt(int offset) const;
    void SetHeaderInt(int offset, int32_t value);

private:
    int colourTableBytes() const { return NumColours() * 4; }
    // Sizes the block for the header, the table room and the rows; the
    // header and table are zeroed and the pixel bytes set to pixelFill.
    bool allocate(int bitCount, int width, int height, int coloursUsed, uint8_t pixelFill = 0);

    void changed() { ++changes_; }

    std::vector<uint8_t, UninitialisedAllocator<uint8_t>> block_;
    uint64_t changes_ = 0;
};

// Repeat counts of the nearest-neighbour resize: for every source index
// (0..oldSize-1) how many times it is used in a line of newSize.
std::vector<int> resizeRepeatCounts(int oldSize, int newSize);

}  // namespace pixmara
