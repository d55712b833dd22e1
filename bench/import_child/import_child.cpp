// The process of ours that bench_import times against the shell tools: it
// starts, imports one file into rows of the import grid's layout as the import
// window does (its routes, readers and conversion), says how many rows it
// took, and ends. It loads only what that work needs, as a program of its own
// would. Arguments: the layout file, the file to import.
#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout_file.h"
#include "records/import_routes.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    QString why;
    const std::optional<pf::report::Layout> layout = pf::report::loadLayoutFile(QString::fromLocal8Bit(argv[1]), &why);
    if (!layout) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    pf::report::DataStore grid;
    grid.setLayout(&*layout);
    const records::ImportRows file = records::openImport(QString::fromLocal8Bit(argv[2]), &why);
    const long rows = file.rows ? grid.importRows(*file.rows, file.startRow) : -1;
    if (rows < 0) std::fprintf(stderr, "%s\n", qPrintable(file.rows ? grid.lastError() : why));
    std::printf("%ld\n", rows);
    return 0;
}
