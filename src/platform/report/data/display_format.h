#pragma once
// Display formats of column and compute objects: "" or "[general]" shows the
// value as is; number masks such as "0", "0.00", "#,##0.00" round and group.
#include "platform/report/data/row_buffer.h"
#include "platform/report/layout/layout.h"
#include <QString>

namespace pf::report {

// A display format read once, for formatting many values.
class DisplayFormat {
public:
    explicit DisplayFormat(const QString& format = QString());
    QString text(const Cell& cell) const;

private:
    // One section of a number mask: literal prefix, digits part ("#,##0.00"), literal suffix.
    struct Mask {
        bool hasDigits = false; // no '0' or '#': the number as is
        QString prefix, suffix;
        int decimals = 0, minDecimals = 0;
        bool grouping = false, leadingZero = false;
    };
    static Mask readMask(const QString& section);
    QString formatNumber(double value) const;

    bool m_general = true;
    bool m_twoSections = false; // "positive;negative"
    Mask m_positive, m_negative;
};

// How a column shows its values, worked out once from its column object: the
// display text of its code table entry, else the value in the object's format.
// It keeps what the layout said when it was made.
class ColumnDisplay {
public:
    ColumnDisplay(const Layout* layout, int column);
    // Null shows as "". A text shown as it is is handed over from the cell.
    QString text(Cell cell) const;

private:
    QList<CodeEntry> m_codes;
    DisplayFormat m_format;
};

QString formatCell(const Cell& cell, const QString& format);
// What a column shows for a value as the layout stands now.
QString displayValue(const Layout* layout, int column, const Cell& cell);

} // namespace pf::report
