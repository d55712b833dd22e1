#pragma once
// main01 on the demo catalogue and the import window opened from its "导入".
#include "app/globals.h"
#include "catalogue/main01.h"
#include "platform/report/layout/layout.h"
#include "records/w_intput.h"
#include "shop_fixture.h"

#include <QDir>
#include <QFile>

namespace test {

class ImportTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        startProgram();
        ASSERT_TRUE(main01);
        main01->cb_2->click();
        pump();
        ASSERT_TRUE(w_intput && w_intput->isOpen());
    }

    WIntput& w() { return *w_intput; }
    pf::ReportView& grid() { return *w_intput->idw_dw; }

    // A file in the shop folder holding these bytes.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = shopPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QString demoFile(const char* ending)
    {
        return sourcePath(QStringLiteral("demo/import/商品导入.") + ending);
    }
    static QString fixture(const char* name)
    {
        return QStringLiteral(TIVOMA_FIXTURES_DIR "/import/") + name;
    }

    // "数据导入" with the file dialog answering `path`.
    void importThrough(const QString& path)
    {
        dialogs().answerFile(1, path);
        w().cb_1->click();
        pump();
    }

    QString text(long row, const char* column) { return grid().getItemString(row, column).value_or("<null>"); }
    double number(long row, const char* column) { return grid().getItemNumber(row, column).value_or(-1); }
};

} // namespace test
