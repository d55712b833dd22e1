#include "support/bench_workbook.h"

#include "records/import_routes.h"

#include <algorithm>
#include <optional>

namespace bench {

namespace {

// Product i's cells; the prices, which the rule gives only as Python's
// arithmetic, as nullopt.
std::vector<std::optional<QString>> productCells(int i)
{
    static const char16_t* const names[] = {u"农夫山泉", u"康师傅红烧牛肉面", u"蒙牛纯牛奶", u"旺旺雪饼",
                                            u"海天酱油", u"维达抽纸",         u"金龙鱼大米", u"鲁花花生油"};
    static const char16_t* const units[] = {u"瓶", u"袋", u"箱", u"盒", u"桶"};
    static const char16_t* const origins[] = {u"浙江杭州", u"天津",     u"内蒙古呼和浩特",
                                              u"湖南长沙", u"广东佛山", u"黑龙江五常"};
    static const char16_t* const officers[] = {u"李明", u"王芳", u"张伟"};
    static const char16_t* const categories[] = {u"饮料", u"食品", u"粮油", u"日用"};
    const std::optional<QString> price;
    return {QString::number(100000 + i),
            QString::fromUtf16(names[i % 8]) + QString::number(i) + u'号',
            QStringLiteral("%1g").arg(i % 50 + 1),
            QString::fromUtf16(units[i % 5]),
            QString::fromUtf16(origins[i % 6]),
            i % 2 ? QStringLiteral("一级") : QStringLiteral("合格品"),
            price,
            price,
            QString::number(6900000000000LL + i),
            price,
            QString(),
            QString::fromUtf16(officers[i % 3]),
            QStringLiteral("HH%1").arg(i, 5, 10, QChar(u'0')),
            QString::fromUtf16(categories[i % 4]),
            i % 10 ? QString() : QStringLiteral("新品")};
}

QString cell(const QStringList& row, qsizetype column) { return column < row.size() ? row[column] : QString(); }

QString columnName(qsizetype column)
{
    const QStringList& headings = catalogueHeadings();
    return column < headings.size() ? headings[column] : QStringLiteral("column %1").arg(column + 1);
}

QStringList withoutEmptyEnd(QStringList row)
{
    while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
    return row;
}

} // namespace

const QStringList& catalogueHeadings()
{
    static const QStringList headings = {"流水号", "品名", "规格", "单位", "产地", "等级", "零售价", "会员价",
                                         "条码",   "原价", "降价", "物价员", "货号", "分类", "备注"};
    return headings;
}

SheetRows readWithOurImport(const QString& path, QString* why)
{
    const records::ImportRows file = records::openImport(path, why);
    SheetRows rows;
    std::vector<QStringView> fields;
    while (file.rows && file.rows->next(fields)) {
        QStringList row;
        for (QStringView field : fields) row << field.toString();
        rows.push_back(withoutEmptyEnd(row));
    }
    if (file.rows && !file.rows->failure().isEmpty()) {
        *why = file.rows->failure();
        return {};
    }
    return rows;
}

SheetRows tabTextRows(const QByteArray& text)
{
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // after the last line's end
    SheetRows rows;
    for (const QString& line : lines) rows.push_back(withoutEmptyEnd(line.split(u'\t')));
    return rows;
}

QString workbookFault(const SheetRows& rows, int products)
{
    if (rows.size() != size_t(products) + 1)
        return QStringLiteral("%1 rows instead of a heading and %2 products").arg(rows.size()).arg(products);
    if (rows[0] != catalogueHeadings())
        return QStringLiteral("the headings read \"%1\"").arg(rows[0].join(u' '));
    for (int i = 1; i <= products; ++i) {
        const std::vector<std::optional<QString>> expected = productCells(i);
        for (size_t column = 0; column < expected.size(); ++column)
            if (expected[column] && cell(rows[i], qsizetype(column)) != *expected[column])
                return QStringLiteral("product %1's %2 reads \"%3\" instead of \"%4\"")
                    .arg(i)
                    .arg(columnName(qsizetype(column)), cell(rows[i], qsizetype(column)), *expected[column]);
        if (rows[i].size() > qsizetype(expected.size()))
            return QStringLiteral("product %1 has %2 fields instead of %3").arg(i).arg(rows[i].size()).arg(expected.size());
    }
    return {};
}

QString firstDifference(const SheetRows& ours, const SheetRows& theirs)
{
    for (size_t row = 0; row < std::max(ours.size(), theirs.size()); ++row) {
        if (row >= ours.size() || row >= theirs.size())
            return QStringLiteral("%1 rows where our import reads %2").arg(theirs.size()).arg(ours.size());
        for (qsizetype column = 0; column < std::max(ours[row].size(), theirs[row].size()); ++column)
            if (cell(ours[row], column) != cell(theirs[row], column))
                return QStringLiteral("row %1's %2 reads \"%3\" where our import reads \"%4\"")
                    .arg(row + 1)
                    .arg(columnName(column), cell(theirs[row], column), cell(ours[row], column));
    }
    return {};
}

} // namespace bench
