#pragma once
// The compound document in which Excel 5 to 2003 keep a workbook: just
// enough of it to read one stream by name. Every read is bounds-checked, no
// table or chain grows beyond the sectors the file holds, and a broken file
// reads as nothing.
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace xls {

using Bytes = std::span<const uint8_t>;

inline constexpr uint8_t kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The signature at the start of the bytes. (Inline: the program asks it too,
// of a file's first bytes, without the reader's code.)
inline bool isCompoundDocument(Bytes file)
{
    return file.size() >= sizeof kCompoundSignature
        && std::memcmp(file.data(), kCompoundSignature, sizeof kCompoundSignature) == 0;
}

// A stream's bytes: in place in the file when its sectors follow one another
// there (as writers lay them out), else gathered.
struct Stream {
    std::vector<uint8_t> gathered;
    Bytes bytes;
};

// The whole stream of the first of `names` found (ASCII names, any case);
// null when there is none, or when the document is broken: its header or
// tables cannot be read, or the stream's sectors do not hold its full size
// (then *broken is set).
std::optional<Stream> readStream(Bytes file, std::initializer_list<std::u16string_view> names, bool* broken);

} // namespace xls
