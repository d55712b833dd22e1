// The demo shop's label layouts: each loads, names the product's fields, draws
// the barcode with the barcode face, holds the layout picture and lets the
// user move and size every object.
#include "label_test_support.h"
#include "platform/report/layout/layout_file.h"

#include <QFile>

using namespace test;
using pf::report::ObjectKind;

namespace {

struct DemoLabel {
    const char* file;
    const char* price;      // the column shown as the price
    bool reduction;         // original price struck through
};

const DemoLabel kDemoLabels[] = {
    {"d102.psr", "s6", false},  {"d103.psr", "s6", false},  {"d104.psr", "s6", false},
    {"d105.psr", "s10", true},  {"d106.psr", "s10", true},  {"d112.psr", "s10", true},
};

} // namespace

TEST(DemoLabelLayouts, EachIsARealPriceLabel)
{
    for (const DemoLabel& d : kDemoLabels) {
        SCOPED_TRACE(d.file);
        QString error;
        const auto layout =
            pf::report::loadLayoutFile(sourcePath(QStringLiteral("demo/psr/") + d.file), &error);
        ASSERT_TRUE(layout) << error.toStdString();

        // One product, chosen by its id.
        ASSERT_EQ(layout->table.arguments.size(), 1);
        EXPECT_EQ(layout->table.arguments[0].type, pf::report::ArgumentType::Number);
        EXPECT_TRUE(layout->table.updateTable.isEmpty());

        for (const char* column : {"s1", "s2", "s3", "s4", "s5", "s8", d.price}) {
            const auto* o = layout->findObject(QString::fromLatin1(column));
            ASSERT_NE(o, nullptr) << column;
            EXPECT_EQ(o->kind, ObjectKind::Column) << column;
            EXPECT_TRUE(o->visible) << column;
        }
        EXPECT_EQ(layout->findObject(u"s8")->font.face, QStringLiteral("EAN-13 Half Height"));
        EXPECT_EQ(layout->findObject(QString::fromLatin1(d.price))->format, QStringLiteral("¥0.00"));
        if (d.reduction) {
            ASSERT_NE(layout->findObject(u"s9"), nullptr);
            ASSERT_NE(layout->findObject(u"l_strike"), nullptr);
        }

        const auto* picture = layout->findObject(u"p_1");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->kind, ObjectKind::Picture);
        EXPECT_TRUE(QFile::exists(sourcePath(QStringLiteral("demo/psr/") + picture->filename)));

        for (const auto& o : layout->objects)
            EXPECT_TRUE(o.moveable && o.resizable) << o.name.toStdString();
    }
}
