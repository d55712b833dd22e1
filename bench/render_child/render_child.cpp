// The process of ours that bench_report_render times against glabels-3-batch:
// it starts, opens a label layout in a report view (its pictures beside it),
// takes the products' rows from a TAB text, prints every label in one job to
// a PDF file, says how many rows it printed, and ends. It loads only what that
// work needs, as a program of its own would. Arguments: the layout file, the
// rows' text (UTF-8), the PDF file.
#include "platform/report/view/report_view.h"
#include "platform/runtime/application.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    pf::Application app(argc, argv);
    QFile rows(QString::fromLocal8Bit(argv[2]));
    if (!rows.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    pf::ReportView view(nullptr, QStringLiteral("dw_1"));
    view.setDataObject(QString::fromLocal8Bit(argv[1]));
    const long imported = view.importString(QString::fromUtf8(rows.readAll()));
    pf::setPrintToPdf(QString::fromLocal8Bit(argv[3]));
    if (imported <= 0 || view.print(false) != 1) {
        std::fprintf(stderr, "%s\n", qPrintable(view.lastError()));
        return 1;
    }
    std::printf("%ld\n", imported);
    return 0;
}
