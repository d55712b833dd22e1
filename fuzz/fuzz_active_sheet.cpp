// The workbook's compound-file and window-record reader on arbitrary bytes:
// it must answer an index (0 when in doubt), never read out of bounds or hang.
#include "platform/office/active_sheet.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)pf::office::activeWorksheet(bytes);
    return 0;
}
