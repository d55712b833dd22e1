/*
 * Renders three demo layouts with sample rows into /tmp/scratch for looking at by eye: the normal
 * view, the print preview with rulers, and the printed PDF. It asserts nothing and only logs load
 * and import results. The DISABLED_ prefix makes gtest skip it unless disabled tests are asked
 * for.
 */
#include "view_fixture.h"
#include <QFile>
#include <QDir>
#include <QScrollBar>
namespace viewtest {
TEST_F(ViewTest, DISABLED_Scratch)
{
    QDir().mkpath("/tmp/scratch");
    for (const char* name : {"d102.psr", "main01.psr", "d105.psr"}) {
        const QString target = m_dir.filePath(name);
        QFile::copy(QStringLiteral(TIVOMA_SOURCE_DIR "/demo/psr/") + name, target);
        // From the second layout on the logo is already there; QFile::copy() does not overwrite,
        // so the first copy stays.
        QFile::copy(QStringLiteral(TIVOMA_SOURCE_DIR "/demo/psr/shop_logo.png"), m_dir.filePath("shop_logo.png"));
        view = std::make_unique<pf::ReportView>(nullptr, QStringLiteral("dw_1"));
        view->setDataObject(target);
        qDebug() << view->lastError();
        QString rows;
        for (int i = 1; i <= 60; ++i)
            rows += QStringLiteral("%1\t农夫山泉矿泉水%1\t550ml\t瓶\t浙江\t一级\t2.50\t2.00\t6921168509256\t3.00\t1.80\t张三\tA%1\t饮料\t\n").arg(i);
        qDebug() << view->importString(rows) << view->lastError();
        view->scrollToRow(1);
        widget()->resize(1000, 700);
        widget()->show();
        settle();
        view->selectRow(3, true);
        widget()->viewport()->grab().save(QString("/tmp/scratch/%1.png").arg(name));
        view->modify("datawindow.print.preview= yes");
        view->modify("datawindow.print.preview.Rulers= yes");
        settle();
        widget()->viewport()->grab().save(QString("/tmp/scratch/%1-preview.png").arg(name));
        view->modify("datawindow.print.preview= no");
        printTo(QString("/tmp/scratch/%1.pdf").arg(name));
    }
}
}
