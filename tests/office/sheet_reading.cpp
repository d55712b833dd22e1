/*
 * Runs the workbook reader with a sink that copies the sheet's name and rows into a SheetReading,
 * then returns that with the reader's refusal, if any.
 */
#include "sheet_reading.h"

namespace test {

namespace {
class Rows : public xls::RowSink {
public:
    explicit Rows(SheetReading& sheet) : m_sheet(sheet) {}
    void sheet(std::u16string_view name) override { m_sheet.name = QString::fromUtf16(name.data(), qsizetype(name.size())); }
    // The row number is dropped: rows are kept in order of arrival, so a list index need not be
    // the sheet's row.
    void row(uint32_t, const std::vector<std::u16string_view>& fields) override
    {
        QStringList row;
        for (std::u16string_view f : fields) row << QString::fromUtf16(f.data(), qsizetype(f.size()));
        m_sheet.rows << row;
    }

private:
    SheetReading& m_sheet;
};
} // namespace

SheetReading readWorkbookFile(const QByteArray& file)
{
    SheetReading sheet;
    Rows rows(sheet);
    sheet.refused = xls::readWorksheet(xls::Bytes(reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size())), rows);
    return sheet;
}

SheetReading readWorkbookStream(const std::vector<uint8_t>& stream)
{
    SheetReading sheet;
    Rows rows(sheet);
    // Rows are not cleared on a refusal here; that none remain rests on the reader.
    sheet.refused = xls::readWorkbookStream(xls::Bytes(stream.data(), stream.size()), rows);
    return sheet;
}

} // namespace test
