#pragma once
// What a file reader hands to the import: rows of field texts, each with the
// number by which the file itself counts it (sheet row, record), or why the
// file could not be read.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace pf::office {

struct StringTable {
    QList<QStringList> rows;
    std::vector<long> numbers; // numbers[i]: the file's own number of rows[i]
    QString error;             // not empty: the file was not read and rows is empty

    bool ok() const { return error.isEmpty(); }
    static StringTable failure(const QString& why)
    {
        StringTable t;
        t.error = why;
        return t;
    }
};

} // namespace pf::office
