#pragma once
// Memory for big pictures. On this system each 4 KiB page of a fresh
// block costs a fault when first touched; a 36 MB picture costs ~9,000 of
// them. Blocks of several megabytes are aligned to 2 MiB and marked for
// huge pages, so the same picture takes a few dozen faults.

#include <cstddef>

namespace pixmara::platform {

// Blocks from this size up go the huge-page way.
inline constexpr size_t kLargeBlock = size_t(4) << 20;

// nullptr when out of memory. Free with freeLarge and the same size.
void* allocateLarge(size_t bytes);
void freeLarge(void* block, size_t bytes);

}  // namespace pixmara::platform
