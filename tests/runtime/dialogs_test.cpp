// The real file dialog: filters match regardless of case.
#include "platform/runtime/runtime_internal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileDialog, FilterMatchesRegardlessOfCase)
{
    QTemporaryDir dir;
    for (const char* name : {"A.XLS", "b.xls", "c.txt", "D.Xls"}) {
        QFile f(dir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(pf::runtime::qtFilter("Excel文件 (*.xls),*.xls,文本文件,*.txt"),
              "Excel文件 (*.xls) (*.xls);;文本文件 (*.txt)");
    const auto dialog = pf::runtime::makeFileDialog("选择文件", dir.path(), "xls", "Excel (*.xls),*.xls", false);
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex root = model->index(dir.path());
    QDeadlineTimer deadline(5000);
    while (model->rowCount(root) < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QStringList shown;
    for (int r = 0; r < model->rowCount(root); ++r) {
        const QModelIndex index = model->index(r, 0, root);
        if (model->flags(index) & Qt::ItemIsEnabled)
            shown << model->fileName(index);
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"A.XLS", "D.Xls", "b.xls"}));
}
