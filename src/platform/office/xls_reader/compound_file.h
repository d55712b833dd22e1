#pragma once
// The compound document in which Excel 5 to 2003 keep a workbook: just
// enough of it to read one stream of its root storage by name. Every read is
// bounds-checked, no table or chain grows beyond the sectors the file holds,
// and a broken file reads as nothing. A file may end at the last byte its
// last sector uses (some writers do not pad it out).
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

// The whole stream of the first of `names` (ASCII names, any case) among
// the root storage's own streams (a workbook embedded as an object, in a
// storage of its own, never counts); null when there is none, or when the
// document is broken: its header cannot be read, a byte that the stream or
// the directory needs is missing, or a chain or the directory tree is broken
// (then *broken is set).
std::optional<Stream> readStream(Bytes file, std::initializer_list<std::u16string_view> names, bool* broken);

} // namespace xls
