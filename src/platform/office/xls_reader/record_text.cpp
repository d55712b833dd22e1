#include "platform/office/xls_reader/record_text.h"

#include <vector>

namespace xls {

namespace {
bool readLength(RecordReader& in, int lengthBytes, size_t& count)
{
    if (lengthBytes == 1) {
        uint8_t n;
        if (!in.u8(n)) return false;
        count = n;
        return true;
    }
    uint16_t n;
    if (!in.u16(n)) return false;
    count = n;
    return true;
}

// Characters that go on in each part after a fresh option byte; a 16-bit
// character is never cut in two.
bool readCharsAfterOptionBytes(RecordReader& in, size_t count, bool wide, std::u16string& out)
{
    while (true) {
        const Bytes part = in.restOfPart();
        const size_t width = wide ? 2 : 1;
        const size_t here = std::min(count, part.size() / width);
        appendChars(out, part.data(), here, wide);
        in.advance(here * width);
        count -= here;
        if (count == 0) return true;
        uint8_t option;
        if (!in.restOfPart().empty() || !in.nextPart() || !in.u8(option) || (option & 0xFE) != 0) return false;
        wide = option & 0x01;
    }
}
} // namespace

TextRead readUnicodeText(RecordReader& in, int lengthBytes, ContinuedChars how, std::u16string& out)
{
    size_t count;
    uint8_t flags;
    if (!readLength(in, lengthBytes, count) || !in.u8(flags)) return TextRead::Broken;
    uint16_t runs = 0;
    uint32_t phonetic = 0;
    if ((flags & 0x08) && !in.u16(runs)) return TextRead::Broken;
    if ((flags & 0x04) && !in.u32(phonetic)) return TextRead::Broken;
    const bool wide = flags & 0x01;
    const size_t start = out.size();
    if (how == ContinuedChars::AfterOptionByte) {
        if (!readCharsAfterOptionBytes(in, count, wide, out)) {
            out.resize(start);
            return TextRead::Broken;
        }
    } else {
        std::vector<uint8_t> bytes(count * (wide ? 2 : 1));
        if (!in.take(bytes.size(), bytes.data())) return TextRead::Broken;
        appendChars(out, bytes.data(), count, wide);
    }
    return in.take(size_t(runs) * 4) && in.take(phonetic) ? TextRead::Whole : TextRead::RunsCut; // four bytes a run
}

bool readByteText(RecordReader& in, int lengthBytes, CodePage& codePage, std::u16string& out)
{
    size_t count;
    if (!readLength(in, lengthBytes, count)) return false;
    const Bytes part = in.restOfPart();
    if (part.size() >= count) { // most texts: in one piece, read in place
        codePage.append(out, part.data(), count);
        in.advance(count);
        return true;
    }
    std::vector<uint8_t> bytes(count);
    if (!in.take(count, bytes.data())) return false;
    codePage.append(out, bytes.data(), count);
    return true;
}

} // namespace xls
