// Any bytes as the workbook reader's answer: the program takes a whole,
// well-formed answer or none at all, and reads every row of one it took
// without leaving its bytes.
#include "platform/office/sheet_answer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<pf::office::SheetAnswer> answer = pf::office::checkSheetAnswer(bytes);
    if (!answer) return 0;
    const bool refused = answer->refusal.has_value();
    const long rows = answer->lastRow; // empty rows between them included
    pf::office::SheetAnswerRows source(std::move(*answer));
    std::vector<QStringView> fields;
    long read = 0;
    while (source.next(fields)) {
        ++read;
        for (QStringView f : fields) (void)f.count(u'\t');
        (void)source.place();
    }
    if (read != (refused ? 0 : rows)) std::abort();
    return 0;
}
