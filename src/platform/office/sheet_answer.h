#pragma once
// The workbook reader's answer (sheet_protocol.h) as the program takes it:
// checked whole before a single row is used, then read row by row in place.
#include "platform/core/row_source.h"
#include "platform/office/sheet_protocol.h"

#include <QByteArray>
#include <optional>

namespace pf::office {

struct SheetAnswer {
    QByteArray bytes;
    std::optional<sheet_protocol::SheetRefusal> refusal; // set: there are no rows
    QString sheet;     // the worksheet's name
    long rows = 0;     // rows with a value
    long lastRow = 0;  // the sheet's number of the last of them
};

// The answer in `bytes` when it is whole and well-formed: every item within
// the bytes, the sheet's name first, rows rising, one end (or one refusal in
// place of name and rows) counting the rows, nothing after it. Null for
// anything else.
std::optional<SheetAnswer> checkSheetAnswer(QByteArray bytes);

// The sheet's rows of a checked answer from its first row to its last with a
// value: a row the sheet leaves empty is given as a row without fields, as a
// text gives an empty line, so that rows count as the sheet counts them.
class SheetAnswerRows : public RowSource {
public:
    explicit SheetAnswerRows(SheetAnswer answer);
    bool next(std::vector<QStringView>& fields) override;
    // "工作表「名」第 N 行": the workbook may show another sheet than the one read.
    QString place() const override;

private:
    SheetAnswer m_answer;
    qsizetype m_at;
    quint32 m_number = 0;  // the row last given
};

} // namespace pf::office
