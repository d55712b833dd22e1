#include "label_test_support.h"
#include "labels/column/w_107.h"
#include "labels/single/w_102.h"
#include "labels/single/w_103.h"
#include "labels/single/w_104.h"
#include "labels/single/w_105.h"
#include "labels/single/w_106.h"
#include "labels/single/w_112.h"

namespace test {

template <class W>
static LabelWindowKind kindOf(const char* key, QPointer<W>& var)
{
    return {key,
            [&var](const pf::OptText& parm) -> LabelWindow* {
                return pf::openWithParm(var, parm, nullptr);
            },
            [&var]() -> LabelWindow* { return var.data(); },
            []() -> std::unique_ptr<LabelWindow> {
                auto w = std::make_unique<W>();
                w->setUpWidget(nullptr);
                w->create();
                return w;
            }};
}

const std::vector<LabelWindowKind>& labelWindowKinds()
{
    static const std::vector<LabelWindowKind> kinds = {
        kindOf("w_102", w_102), kindOf("w_103", w_103), kindOf("w_104", w_104),
        kindOf("w_105", w_105), kindOf("w_106", w_106), kindOf("w_112", w_112),
        kindOf("w_107", w_107)};
    return kinds;
}

const LabelWindowKind& labelWindowKind(const QString& key)
{
    for (const auto& k : labelWindowKinds())
        if (key == QLatin1String(k.key))
            return k;
    throw std::out_of_range("no such label window");
}

pf::StaticText* rowNumberBox(LabelWindow* w)
{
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
