#pragma once
// A worksheet as the workbook reader's code gives it in-process: its name
// and rows, or why the workbook was refused.
#include "platform/office/xls_reader/worksheet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace test {

struct SheetReading {
    std::optional<xls::SheetRefusal> refused;
    QString name;
    QList<QStringList> rows; // none when refused
};

// A whole file (the compound document), or a workbook stream taken out of one.
SheetReading readWorkbookFile(const QByteArray& file);
SheetReading readWorkbookStream(const std::vector<uint8_t>& stream);

} // namespace test
