// The anchor that bench_import times our workbook import against: Debian's
// freexl, a C reader of Excel 97-2003 workbooks, reading the first sheet
// whole and writing every cell as text, TAB between the fields, a line per
// row. Texts come out in UTF-8, numbers with up to 15 significant digits, as
// our reader shows them. Argument: the workbook.
#include <freexl.h>

#include <cstdio>

namespace {

bool writeCell(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_NULL: return true;
    case FREEXL_CELL_INT: return std::printf("%d", cell.value.int_value) >= 0;
    case FREEXL_CELL_DOUBLE: return std::printf("%.15g", cell.value.double_value) >= 0;
    default: return std::fputs(cell.value.text_value, stdout) >= 0; // texts, dates and times
    }
}

} // namespace

int main(int argc, char** argv)
{
    const void* book = nullptr;
    if (argc != 2 || freexl_open(argv[1], &book) != FREEXL_OK) return 1;
    unsigned rows = 0;
    unsigned short columns = 0;
    bool ok = freexl_select_active_worksheet(book, 0) == FREEXL_OK
              && freexl_worksheet_dimensions(book, &rows, &columns) == FREEXL_OK;
    for (unsigned row = 0; ok && row < rows; ++row) {
        for (unsigned short column = 0; ok && column < columns; ++column) {
            FreeXL_CellValue cell;
            ok = (column == 0 || std::putchar('\t') != EOF)
                 && freexl_get_cell_value(book, row, column, &cell) == FREEXL_OK && writeCell(cell);
        }
        ok = ok && std::putchar('\n') != EOF;
    }
    freexl_close(book);
    return ok && std::fflush(stdout) == 0 ? 0 : 1;
}
