#include "label_windows.h"

#include "labels/column/w_107.h"
#include "labels/column/w_108.h"
#include "labels/column/w_109.h"
#include "labels/column/w_110.h"
#include "labels/column/w_111.h"
#include "labels/single/w_102.h"
#include "labels/single/w_103.h"
#include "labels/single/w_104.h"
#include "labels/single/w_105.h"
#include "labels/single/w_106.h"
#include "labels/single/w_112.h"

namespace test {

namespace {

template <class W>
LabelWindowKind kindOf(const char* key, QPointer<W>& var)
{
    return {key,
            [&var](const pf::OptText& parm, pf::Window* parent) -> LabelWindow* {
                return pf::openWithParm(var, parm, parent);
            },
            [&var]() -> LabelWindow* { return var.data(); },
            []() -> std::unique_ptr<LabelWindow> {
                auto w = std::make_unique<W>();
                w->setUpWidget(nullptr);
                w->create();
                return w;
            }};
}

} // namespace

const std::vector<LabelWindowKind>& labelWindowKinds()
{
    static const std::vector<LabelWindowKind> kinds = {
        kindOf("w_102", w_102), kindOf("w_103", w_103), kindOf("w_104", w_104),
        kindOf("w_105", w_105), kindOf("w_106", w_106), kindOf("w_112", w_112),
        kindOf("w_107", w_107)};
    return kinds;
}

const std::vector<LabelWindowKind>& sheetWindowKinds()
{
    static const std::vector<LabelWindowKind> kinds = {
        kindOf("w_108", w_108), kindOf("w_109", w_109), kindOf("w_110", w_110),
        kindOf("w_111", w_111)};
    return kinds;
}

const LabelWindowKind& labelWindowKind(const QString& key)
{
    for (const LabelWindowKind& k : sheetWindowKinds())
        if (key == QLatin1String(k.key))
            return k;
    return kindByKey(labelWindowKinds(), key);
}

} // namespace test
