#pragma once
// Memory for large buffers that are filled at once (the rows of a retrieve).
// Fresh memory costs a page fault for every 4 KiB page when it is first
// written, and on a virtual machine a fault costs microseconds: filling a
// store of tens of thousands of rows then spends more time in faults than in
// reading. Blocks of kLargeBytes and more are mapped on their own and, where
// the system offers transparent huge pages, ask for them (one fault per
// 2 MiB). Smaller blocks come from the ordinary heap.
#include <cstddef>
#include <new>

namespace pf {

inline constexpr std::size_t kLargeBytes = std::size_t(256) << 10;

// Throws std::bad_alloc when no memory is left, as operator new does.
void* allocateLarge(std::size_t bytes);
// `bytes` is the size the block was allocated with.
void freeLarge(void* block, std::size_t bytes) noexcept;

// Keeps memory the program freed for its next use instead of handing it back
// to the system at once: printing and reading build and drop buffers of a few
// megabytes again and again, and memory handed back must be faulted in anew.
// Called once at start.
void keepFreedMemoryForReuse();

template <class T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { freeLarge(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargeAllocator<U>&) const noexcept { return true; }
};

} // namespace pf
