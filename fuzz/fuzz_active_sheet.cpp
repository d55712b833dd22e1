// The workbook reader on arbitrary bytes: the compound file, the choice of the
// sheet saved in front and its cells. It must answer rows or a refusal, never
// read out of bounds or hang; rows come rising, each with a value.
#include "platform/office/xls_reader/worksheet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
class CheckedRows : public xls::RowSink {
public:
    void row(uint32_t number, const std::vector<std::u16string_view>& fields) override
    {
        if (number <= m_last || fields.empty() || fields.back().empty()
            || fields.size() > sheet_protocol::kMaxFields)
            std::abort();
        m_last = number;
    }

private:
    uint32_t m_last = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckedRows rows;
    (void)xls::readWorksheet(xls::Bytes(data, size), rows);
    return 0;
}
