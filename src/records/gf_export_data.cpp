#include "records/gf_export_data.h"

#include "catalogue/main01.h"
#include "platform/files/text_file.h"
#include "platform/report/view/report_view.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/paint_pacing.h"
#include "records/export_columns.h"
#include "records/w_jdt.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <optional>

namespace {

const QString kFailureTitle = QStringLiteral("提示信息");
// The progress display is brought up to date at most this often: a repaint per
// row would cost more than writing the row.
constexpr qint64 kProgressIntervalMs = 8;

bool g_exporting = false;

struct ExportRun {
    ExportRun() { g_exporting = true; }
    ~ExportRun() { g_exporting = false; }
};

// Windows whose closing ends the export: the progress window, the window of
// the exported view and main01, each as far as it was open when the export began.
class Watch {
public:
    explicit Watch(pf::ReportView& view)
        : m_view(&view), m_window(view.parentWindow()), m_main(main01),
          m_hadWindow(m_window), m_hadMain(main01 && main01->isOpen())
    {
    }
    bool intact() const
    {
        return m_view && w_jdt && w_jdt->isOpen()
               && (!m_hadWindow || (m_window && m_window->isOpen()))
               && (!m_hadMain || (m_main && m_main->isOpen()));
    }

private:
    QPointer<pf::ReportView> m_view;
    QPointer<pf::Window> m_window;
    QPointer<Main01> m_main;
    bool m_hadWindow, m_hadMain;
};

void showProgress(WJdt& w, long row, long rows)
{
    w.hpb_1->setPosition(int(row));
    // Whole percent, the fraction dropped: 100% only on the last row.
    const long percent = rows > 0 ? long(double(row) / double(rows) * 100.0) : 0;
    w.st_2->setText(QString::number(percent) + QStringLiteral("%"));
}

void reportNotWritten(const QString& path, const QString& reason)
{
    pf::messageBox(kFailureTitle, QStringLiteral("导出失败，文件没有保存：%1\n%2")
                                      .arg(QDir::toNativeSeparators(path), reason));
}

void closeProgress()
{
    if (w_jdt && w_jdt->isOpen())
        pf::close(w_jdt);
}

} // namespace

int gf_export_data(pf::ReportView& ad_dw)
{
    if (g_exporting)
        return 0; // one export at a time: they would share the one progress window
    const ExportRun run;

    QString ls_path, ls_fname;
    const int li_value = pf::dialogs().getFileSaveName(
        QStringLiteral("请选择导出文件"), ls_path, ls_fname, QStringLiteral("TXT"),
        QStringLiteral("Excel文件(*.XLS),*.xls,") + QStringLiteral("文本文件 (*.TXT),*.txt,"));
    if (li_value != 1)
        return 0;

    const Watch watch(ad_dw);
    // An export is a run: the progress window and the windows behind it
    // repaint a few times a second while the rows are written, not at every
    // progress step.
    const pf::PaintPacing pacing;
    pf::open(w_jdt);
    if (!w_jdt || !w_jdt->isOpen())
        return -1;
    w_jdt->st_1->setText(QStringLiteral("正在保存数据......"));
    // A maximum of 0 would turn the bar into a busy indicator.
    w_jdt->hpb_1->setRange(0, int(std::max(1L, ad_dw.rowCount())));

    const QList<records::ExportColumn> columns = records::exportColumns(ad_dw);

    pf::files::TextWriter file;
    if (!file.open(ls_path)) {
        reportNotWritten(ls_path, file.errorString());
        closeProgress();
        return -1;
    }
    QString ls_data;
    for (const records::ExportColumn& c : columns)
        records::appendField(ls_data, c.heading);
    bool written = file.writeLine(ls_data);

    QElapsedTimer sinceShown;
    std::optional<records::DisplayValues> values;
    for (long j = 1; written && j <= ad_dw.rowCount(); ++j) {
        if (j == 1 || j == ad_dw.rowCount() || sinceShown.hasExpired(kProgressIntervalMs)) {
            showProgress(*w_jdt, j, ad_dw.rowCount());
            pf::yield();
            sinceShown.start();
            if (!watch.intact()) {
                file.discard();
                closeProgress();
                return -1;
            }
            // The events may have changed the view's layout: read how it displays anew.
            values.emplace(ad_dw, columns);
        }
        ls_data.resize(0); // keeps its room for the next row
        values->appendRow(ls_data, j);
        written = file.writeLine(ls_data);
    }
    if (!written || !file.close()) {
        reportNotWritten(ls_path, file.errorString());
        closeProgress();
        return -1;
    }

    w_jdt->st_1->setText(QStringLiteral("提示信息,导出数据成功!"));
    closeProgress();
    return 1;
}
