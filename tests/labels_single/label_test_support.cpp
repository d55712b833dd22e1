/*
 * Finds the row number box of a label window and builds a product with fixed sample fields, so
 * that tests choose just its id and name.
 */
#include "label_test_support.h"
#include "labels/single/single_label_base.h"

namespace test {

pf::StaticText* rowNumberBox(LabelWindow* w)
{
    // A window that is not a SingleLabelBase gives null instead of a box.
    auto* single = qobject_cast<SingleLabelBase*>(w);
    return single ? single->rowNumberBox() : nullptr;
}

Product labelProduct(qint64 id, const QString& name)
{
    Product p;
    p.id = id;
    p.name = name;
    p.size = QStringLiteral("500ml");
    p.unit = QStringLiteral("瓶");
    p.origin = QStringLiteral("浙江杭州");
    p.grade = QStringLiteral("一级");
    p.price = 3.5;
    p.memberPrice = 3.2;
    p.barcode = QStringLiteral("6901234567892");
    p.originalPrice = 4.8;
    p.reducedPrice = 2.9;
    p.officer = QStringLiteral("张丽");
    p.itemNumber = QStringLiteral("A1024");
    p.category = QStringLiteral("饮料");
    return p;
}

} // namespace test
