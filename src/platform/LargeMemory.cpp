#include "platform/LargeMemory.h"

#include <sys/mman.h>

#include <new>

namespace pixmara::platform {

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
}

void* allocateLarge(size_t bytes) {
    void* block = ::operator new(bytes, std::align_val_t(kHugePage), std::nothrow);
    // Only a hint: without huge pages the block is ordinary memory.
    if (block) madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

void freeLarge(void* block, size_t) { ::operator delete(block, std::align_val_t(kHugePage)); }

}  // namespace pixmara::platform
