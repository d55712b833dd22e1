// The workbook reader on arbitrary bytes: the compound file, the choice of the
// sheet saved in front and its cells. It must answer rows or a refusal, never
// read out of bounds or hang; the sheet's name comes first, then the rows,
// rising, each with a value.
#include "platform/office/xls_reader/worksheet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
class CheckedRows : public xls::RowSink {
public:
    void sheet(std::u16string_view name) override
    {
        if (m_named || m_last != 0) std::abort(); // once, before the rows
        m_named = true;
        (void)name;
    }
    void row(uint32_t number, const std::vector<std::u16string_view>& fields) override
    {
        if (!m_named || number <= m_last || number > sheet_protocol::kMaxRows || fields.empty() || fields.back().empty()
            || fields.size() > sheet_protocol::kMaxFields)
            std::abort();
        m_last = number;
    }

private:
    uint32_t m_last = 0;
    bool m_named = false;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckedRows rows;
    (void)xls::readWorksheet(xls::Bytes(data, size), rows);
    return 0;
}
