// Large buffers come from their own mappings; every size works end to end and
// a vector on them keeps its elements across growth past the threshold.
#include "platform/core/large_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

TEST(LargeMemory, EverySizeIsWholeAndWritable)
{
    for (std::size_t bytes : {std::size_t(0), std::size_t(1), pf::kLargeBytes - 1, pf::kLargeBytes,
                              std::size_t(3) << 20, (std::size_t(2) << 20) + 1}) {
        auto* p = static_cast<unsigned char*>(pf::allocateLarge(bytes));
        ASSERT_NE(p, nullptr) << bytes;
        std::memset(p, 0xAB, bytes);
        if (bytes) EXPECT_EQ(p[bytes - 1], 0xAB) << bytes;
        if (bytes >= pf::kLargeBytes) // on a huge-page boundary, so every huge page can be used
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (std::uintptr_t(2) << 20), 0u) << bytes;
        pf::freeLarge(p, bytes);
    }
}

TEST(LargeMemory, AVectorKeepsItsElementsWhileGrowingPastTheThreshold)
{
    std::vector<std::uint64_t, pf::LargeAllocator<std::uint64_t>> v;
    const std::size_t n = 4 * pf::kLargeBytes / sizeof(std::uint64_t);
    for (std::size_t i = 0; i < n; ++i) v.push_back(i * 2654435761u);
    for (std::size_t i = 0; i < n; i += 4099) ASSERT_EQ(v[i], i * 2654435761u);
    v.clear();
    v.shrink_to_fit();
}
