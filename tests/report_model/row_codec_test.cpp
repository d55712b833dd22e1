/*
 * Writes values into the byte form of a row and reads them back by position. The same list goes
 * through appendCell and through RowEncoder::put, and decode must return equal values from both
 * results. A second test swaps one cell with replaceCell and checks its neighbours. decode needs
 * only a cell's position, while rowSize and replaceCell are also told how many cells the row has.
 */
#include "platform/report/data/row_buffer.h"

#include <gtest/gtest.h>

using namespace pf::report;

namespace {

// Every kind of value survives both encoders (the retrieve's and the general
// one) and comes back at its own position in the row.
TEST(RowCodec, ValuesRoundTripThroughBothEncoders)
{
    // The two long strings take 300 and 600 bytes in UTF-8, more than a single length byte could
    // count.
    const QVariantList values = {
        QVariant(), QVariant(qint64(0)), QVariant(qint64(-1)), QVariant(qint64(1) << 40),
        QVariant(std::numeric_limits<qint64>::min()), QVariant(3.5), QVariant(0.01), QVariant(-0.5),
        QVariant(1e-7), QVariant(1e20), QVariant(12.0), QVariant(QString()), QVariant(QString("abc")),
        QVariant(QString("中文 It's")), QVariant(QString("é~")), QVariant(QString(300, u'x')),
        QVariant(QString(200, u'价')), QVariant(7), QVariant(true)};
    QByteArray general;
    codec::RowEncoder fast;
    for (const QVariant& v : values) {
        codec::appendCell(general, Cell::fromVariant(v));
        fast.put(v);
    }
    ASSERT_EQ(size_t(general.size()), fast.size());
    const auto* a = reinterpret_cast<const quint8*>(general.constData());
    EXPECT_EQ(codec::rowSize(a, int(values.size())), fast.size());
    for (int i = 0; i < values.size(); ++i) {
        const Cell fromGeneral = codec::decode(a, i);
        const Cell fromFast = codec::decode(fast.data(), i);
        const QVariant& v = values[i];
        SCOPED_TRACE(i);
        // In Qt 6 a variant that holds a null QString is not itself null, so that value is checked
        // as text in the next branch and must come back empty.
        if (v.isNull()) {
            EXPECT_TRUE(fromGeneral.isNull());
            EXPECT_TRUE(fromFast.isNull());
        } else if (v.typeId() == QMetaType::QString) {
            EXPECT_EQ(fromGeneral.text, v.toString());
            EXPECT_EQ(fromFast.text, v.toString());
        } else {
            // Comparing as doubles lets 7 and true share this branch; true must read back as 1.
            EXPECT_EQ(fromGeneral.number(), v.toDouble());
            EXPECT_EQ(fromFast.number(), v.toDouble());
        }
    }
}

TEST(RowCodec, ReplacingACellKeepsTheOthers)
{
    QByteArray row;
    for (const char* text : {"a", "bb", "ccc"}) codec::appendCell(row, Cell::ofText(QString::fromLatin1(text)));
    // Of three cells, the one at index 1 grows from two characters to 500, so "ccc" has to move
    // and still be found at index 2.
    const QByteArray changed = codec::replaceCell(reinterpret_cast<const quint8*>(row.constData()), 3, 1,
                                                  Cell::ofText(QString(500, u'长')));
    const auto* p = reinterpret_cast<const quint8*>(changed.constData());
    EXPECT_EQ(codec::decode(p, 0).text, "a");
    EXPECT_EQ(codec::decode(p, 1).text, QString(500, u'长'));
    EXPECT_EQ(codec::decode(p, 2).text, "ccc");
}

} // namespace
