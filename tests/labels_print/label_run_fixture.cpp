#include "label_run_fixture.h"

#include "labels/print/label_print.h"
#include "labels/single/w_102.h"
#include "labels/single/w_103.h"
#include "labels/single/w_104.h"
#include "labels/single/w_105.h"
#include "labels/single/w_106.h"
#include "labels/single/w_112.h"
#include "platform/runtime/application.h"

#include <QProcess>
#include <stdexcept>

namespace test {

template <class W>
static SingleLabelKind kindOf(const char* key, int rowsPerStep, const char* batch, const char* next,
                              QPointer<W>& var)
{
    return {key, rowsPerStep, batch, next, [&var](const pf::OptText& parm) -> LabelWindow* {
                return pf::openWithParm(var, parm, main01.data());
            }};
}

const std::vector<SingleLabelKind>& singleLabelKinds()
{
    static const std::vector<SingleLabelKind> kinds = {
        kindOf("w_102", 1, "cb_5", "cb_18", w_102), kindOf("w_103", 1, "cb_5", "cb_18", w_103),
        kindOf("w_104", 1, "cb_5", "cb_18", w_104), kindOf("w_105", 2, "cb_3", "cb_18", w_105),
        kindOf("w_106", 2, "cb_3", "cb_18", w_106), kindOf("w_112", 2, "cb_3", nullptr, w_112)};
    return kinds;
}

const SingleLabelKind& singleLabelKind(const QString& key)
{
    for (const auto& k : singleLabelKinds())
        if (key == QLatin1String(k.key))
            return k;
    throw std::out_of_range("no such label window");
}

void LabelRunTest::SetUp()
{
    ShopFixture::SetUp();
    pdfPath = shopPath(QStringLiteral("label.pdf"));
    pf::setPrintToPdf(pdfPath);
}

void LabelRunTest::TearDown()
{
    ShopFixture::TearDown();
    pf::setPrintToPdf(QString());
}

void LabelRunTest::startWithProducts(int rows)
{
    clearProducts();
    if (rows > 0)
        insertProducts(idOfRow(1), rows);
    startProgram();
    ASSERT_TRUE(main01);
    ASSERT_EQ(grid().rowCount(), rows);
}

LabelWindow* LabelRunTest::openOnRow(const QString& key, long row)
{
    grid().scrollToRow(row);
    pump();
    const pf::OptNumber id = grid().getItemNumber(row, QStringLiteral("id"));
    LabelWindow* w = singleLabelKind(key).open(id ? pf::OptText(QString::number(qint64(*id))) : std::nullopt);
    pump();
    return w;
}

std::optional<qint64> LabelRunTest::shownId(LabelWindow* w)
{
    const pf::OptNumber id = w->dw_1->getItemNumber(1, QStringLiteral("id"));
    return id ? std::optional<qint64>(qint64(*id)) : std::nullopt;
}

void LabelRunTest::recordPrints(LabelWindow* w, std::function<void(int)> during)
{
    QPointer<LabelWindow> win(w);
    w->printButton->clicked = [this, win, during] {
        if (!win)
            return;
        printed.push_back(shownId(win).value_or(-1));
        labels::printLabel(*win);
        if (during)
            during(int(printed.size()));
    };
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    // Fonts may map ideographs to look-alike radicals (⼭ for 山); NFKC folds them back.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace test
