#pragma once
// Texts inside records, read whole however the CONTINUE records cut them.
#include "platform/office/xls_reader/code_page.h"
#include "platform/office/xls_reader/record.h"

#include <string>

namespace xls {

// How the characters of a BIFF8 text go on in a CONTINUE record.
enum class ContinuedChars : uint8_t {
    AfterOptionByte, // each part starts with its own 8- or 16-bit option byte (the rule)
    AsTheyStand,     // the bytes just go on in the width the text began with (how some writers keep a cell's long text)
};

// How much of a text a record holds.
enum class TextRead : uint8_t {
    Broken,  // its length or characters run past the record: no text
    Whole,   // the characters and the runs and phonetic data they announce
    RunsCut, // the characters, but the runs or phonetic data run past the record
};

// A BIFF8 text: its length in characters (1 or 2 bytes), option flags, the
// number of rich-text runs and the size of the phonetic data where flagged,
// the characters, then the runs and the phonetic data, which go on across
// parts as they stand. The characters are appended to `out` unless Broken.
TextRead readUnicodeText(RecordReader& in, int lengthBytes, ContinuedChars how, std::u16string& out);

// A BIFF5 text: its length in bytes (1 or 2 bytes), then the bytes in the
// workbook's code page, going on across parts as they stand.
bool readByteText(RecordReader& in, int lengthBytes, CodePage& codePage, std::u16string& out);

// Either, by the workbook's version: false when the characters run past
// the record (runs and phonetic data past it are left).
inline bool readText(RecordReader& in, int lengthBytes, Biff biff, CodePage& codePage, std::u16string& out)
{
    return biff == Biff::Eight ? readUnicodeText(in, lengthBytes, ContinuedChars::AfterOptionByte, out) != TextRead::Broken
                               : readByteText(in, lengthBytes, codePage, out);
}

// The same, of a record's text from its byte `from` on.
inline bool readTextAt(const Record& r, size_t from, int lengthBytes, Biff biff, CodePage& codePage, std::u16string& out)
{
    RecordReader in(r);
    return in.take(from) && readText(in, lengthBytes, biff, codePage, out);
}

} // namespace xls
