#include "platform/core/large_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <cstdint>
#include <cstdlib>

namespace pf {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t mappedSize(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

} // namespace

void* allocateLarge(std::size_t bytes)
{
    if (bytes < kLargeBytes) {
        if (void* p = std::malloc(bytes ? bytes : 1)) return p;
        throw std::bad_alloc();
    }
    // Mapped a huge page larger and trimmed, so that the block starts on a
    // huge-page boundary and every one of its huge pages can be used.
    const std::size_t size = mappedSize(bytes);
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const auto aligned = (start + kHugePage - 1) & ~(std::uintptr_t(kHugePage) - 1);
    if (const std::size_t head = aligned - start) munmap(raw, head);
    if (const std::size_t tail = kHugePage - (aligned - start)) munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE); // a hint: without huge pages the block still works
#endif
    return block;
}

void keepFreedMemoryForReuse()
{
    // Buffers below 32 MiB come from the heap, and the heap keeps up to 128 MiB
    // it no longer uses (glibc hands back anything above 128 KiB by default).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

void freeLarge(void* block, std::size_t bytes) noexcept
{
    if (!block) return;
    if (bytes < kLargeBytes) std::free(block);
    else munmap(block, mappedSize(bytes));
}

} // namespace pf
