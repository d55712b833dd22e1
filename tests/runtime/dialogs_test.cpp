// The real file dialog: filters match regardless of case. The printer setup.
#include "platform/print/printer_setup_dialog.h"
#include "platform/runtime/runtime_internal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Three of the four files end in .xls in some mix of cases. What the dialog offers is read from
// its file model, so the dialog need not be shown.
TEST(FileDialog, FilterMatchesRegardlessOfCase)
{
    QTemporaryDir dir;
    for (const char* name : {"A.XLS", "b.xls", "c.txt", "D.Xls"}) {
        QFile f(dir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The input is a flat list of label, pattern, label, pattern. Each pair becomes "label
    // (pattern)" and pairs are joined with ";;"; a label that already carries "(*.xls)" keeps it
    // and gets the pattern a second time.
    EXPECT_EQ(pf::runtime::qtFilter("Excel文件 (*.xls),*.xls,文本文件,*.txt"),
              "Excel文件 (*.xls) (*.xls);;文本文件 (*.txt)");
    const auto dialog = pf::runtime::makeFileDialog("选择文件", dir.path(), "xls", "Excel (*.xls),*.xls", false);
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex root = model->index(dir.path());
    // QFileSystemModel reads the folder in a background thread and adds rows through events, so
    // the loop must process them. The deadline turns a listing that never comes into a failed
    // comparison instead of a hang.
    QDeadlineTimer deadline(5000);
    while (model->rowCount(root) < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QStringList shown;
    for (int r = 0; r < model->rowCount(root); ++r) {
        const QModelIndex index = model->index(r, 0, root);
        // The model can keep files that fail the filter as disabled rows, so being listed is not
        // enough to count as offered.
        if (model->flags(index) & Qt::ItemIsEnabled)
            shown << model->fileName(index);
    }
    // The sort is case-sensitive: capitals come before small letters, which puts D.Xls ahead of
    // b.xls.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"A.XLS", "D.Xls", "b.xls"}));
}

// The printer setup sets up later prints and prints nothing: printer, paper
// and orientation, "确定" and "取消"; no page range, no number of copies.
TEST(PrinterSetup, ChoosesPaperAndOrientationForLaterPrints)
{
    // Starts from a known A4 portrait, so that A5 landscape afterwards can only come from the
    // dialog.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    pf::PrinterSetupDialog dialog(printer, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("打印设置"));
    QStringList buttons;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) buttons << b->text();
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("取消"), QStringLiteral("确定")}));
    EXPECT_TRUE(dialog.findChildren<QSpinBox*>().isEmpty()) << "no copies, no page range";

    // Each entry carries the page size key as its data, so lookups do not depend on the names
    // displayed.
    EXPECT_EQ(dialog.paperList()->currentData().toString(), QPageSize(QPageSize::A4).key());
    const int a5 = dialog.paperList()->findData(QPageSize(QPageSize::A5).key());
    // findData() gives -1 for a paper that is not listed, and selecting index -1 would just clear
    // the choice.
    ASSERT_GE(a5, 0);
    dialog.paperList()->setCurrentIndex(a5);
    dialog.landscapeButton()->setChecked(true);
    // Called without exec(): accepting is what carries both choices over to the printer.
    dialog.accept();
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.copyCount(), 1);

    // Cancelled, nothing changes.
    pf::PrinterSetupDialog again(printer, nullptr);
    again.landscapeButton()->setChecked(false);
    again.reject();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(QuestionBox, OffersYesAndNoWithNoAsDefaultAndEscape)
{
    const auto box = pf::runtime::makeQuestionBox(QStringLiteral("提示信息"), QStringLiteral("确实要全部删除吗？"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("提示信息"));
    ASSERT_NE(box->button(QMessageBox::Yes), nullptr);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("是"));
    EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("否"));
    // Enter and Escape both lead to the answer that deletes nothing.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
    // Escape while the box is up answers 否.
    QTimer::singleShot(0, box.get(), [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(box.get(), &escape);
    });
    // exec() blocks in its own event loop. The zero timer set above fires there and sends the key;
    // set after this call, it would never be reached.
    EXPECT_EQ(box->exec(), QMessageBox::No);
}

TEST(StderrDialogs, AreOnForAnyValueButEmptyOrZero)
{
    // An unset variable reads as empty here and is put back as empty at the end; both count as
    // off.
    const QByteArray saved = qgetenv("TIVOMA_DIALOGS_TO_STDERR");
    // "yes" shows that the value is not parsed as a number: only "0" and the empty text switch it
    // off.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"yes", true}, {"0", false}, {"", false}};
    for (const auto& [value, on] : cases) {
        qputenv("TIVOMA_DIALOGS_TO_STDERR", value);
        EXPECT_EQ(pf::runtime::dialogsGoToStderr(), on) << value;
    }
    qunsetenv("TIVOMA_DIALOGS_TO_STDERR");
    EXPECT_FALSE(pf::runtime::dialogsGoToStderr());
    qputenv("TIVOMA_DIALOGS_TO_STDERR", saved);
}
