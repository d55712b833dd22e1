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
    long rows = 0;
};

// The answer in `bytes` when it is whole and well-formed: every item within
// the bytes, rows rising, one end (or one refusal in place of any row)
// counting the rows, nothing after it. Null for anything else.
std::optional<SheetAnswer> checkSheetAnswer(QByteArray bytes);

// The rows of a checked answer, numbered as the sheet numbers them.
class SheetAnswerRows : public RowSource {
public:
    explicit SheetAnswerRows(SheetAnswer answer);
    bool next(std::vector<QStringView>& fields) override;
    QString place() const override;

private:
    SheetAnswer m_answer;
    qsizetype m_at;
    quint32 m_number = 0;
};

} // namespace pf::office
