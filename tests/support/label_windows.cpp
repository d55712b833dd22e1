#include "label_windows.h"

#include "labels/column/w_107.h"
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

const LabelWindowKind& labelWindowKind(const QString& key) { return kindByKey(labelWindowKinds(), key); }

} // namespace test
