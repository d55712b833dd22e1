/*
 * Prepares the shop for the column-label tests and hands out the five windows by key. SetUp puts
 * the sheet and the ini in place before it starts the program, and each open then passes main01
 * along with the parameter. The other way in builds only a window's controls, with no parameter.
 */
#include "column_fixture.h"

#include "catalogue/main01.h"
#include "labels/column/w_107.h"
#include "labels/column/w_108.h"
#include "labels/column/w_109.h"
#include "labels/column/w_110.h"
#include "labels/column/w_111.h"

#include <QFile>

namespace test {

namespace {
template <class W>
ColumnLabelWindow* openIn(QPointer<W>& var, const pf::OptText& parm)
{
    return pf::openWithParm(var, parm, main01.data());
}
} // namespace

void ColumnTest::SetUp()
{
    ShopFixture::SetUp();
    // QFile::copy does not overwrite, so an existing sheet has to go first.
    QFile::remove(shopPath(QStringLiteral("psr/sheet.psr")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TIVOMA_FIXTURES_DIR "/column/sheet.psr"),
                            shopPath(QStringLiteral("psr/sheet.psr"))));
    writeReportIni(QStringLiteral("[report]\ndmain01=main01.psr\nd107=sheet.psr\nd108=sheet.psr\n"
                                  "d109=sheet.psr\nd110=sheet.psr\nd111=sheet.psr\n"));
    startProgram();
    ASSERT_TRUE(main01);
}

ColumnLabelWindow* ColumnTest::open(const QString& key, const pf::OptText& parm)
{
    // A key that matches none of the five leaves this null, which the caller gets back.
    ColumnLabelWindow* w = nullptr;
    if (key == "w_107") w = openIn(w_107, parm);
    if (key == "w_108") w = openIn(w_108, parm);
    if (key == "w_109") w = openIn(w_109, parm);
    if (key == "w_110") w = openIn(w_110, parm);
    if (key == "w_111") w = openIn(w_111, parm);
    pump();
    return w;
}

std::unique_ptr<ColumnLabelWindow> ColumnTest::created(const QString& key)
{
    std::unique_ptr<ColumnLabelWindow> w;
    if (key == "w_107") w = std::make_unique<W107>();
    if (key == "w_108") w = std::make_unique<W108>();
    if (key == "w_109") w = std::make_unique<W109>();
    if (key == "w_110") w = std::make_unique<W110>();
    if (key == "w_111") w = std::make_unique<W111>();
    w->setUpWidget(nullptr);
    w->create();
    return w;
}

} // namespace test
