#pragma once
// Numbers as a workbook stores them: little-endian, at any byte offset.
#include <cstdint>
#include <cstring>

namespace xls {

inline uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t u32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline double f64(const uint8_t* p)
{
    const uint64_t bits = uint64_t(u32(p)) | uint64_t(u32(p + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace xls
