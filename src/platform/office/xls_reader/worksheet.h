#pragma once
// The cells of a workbook (Excel 5 to 2003: BIFF5 and BIFF8 in a compound
// document) as the sheet shows them, read from the worksheet the workbook
// was saved with in front.
#include "platform/office/sheet_protocol.h"
#include "platform/office/xls_reader/compound_file.h"

#include <optional>
#include <string_view>
#include <vector>

namespace xls {

using sheet_protocol::SheetRefusal;

// Receives the worksheet's name, then its rows, top to bottom, once the whole
// worksheet has been read.
class RowSink {
public:
    virtual ~RowSink() = default;
    // The name on the worksheet's tab; the view lasts for the call only.
    virtual void sheet(std::u16string_view name) = 0;
    // A sheet row (1-based) with at least one value; `fields` from column A
    // up to the last value, an empty view for an empty cell. The views last
    // for the call only.
    virtual void row(uint32_t number, const std::vector<std::u16string_view>& fields) = 0;
};

// Why a workbook was taken as damaged, for whoever looks into it: what
// showed it, and where in the workbook stream.
struct Damage {
    const char* why = nullptr;
    size_t at = 0;
};

// Reads the workbook in `file` (the whole file) into `sink`; null when it was
// read, or why not (then `sink` got no rows). Cells read as the sheet shows
// them: text as text (an empty text as an empty cell), whole numbers without
// ".0", other numbers with up to 15 significant digits, dates as yyyy-MM-dd
// (with HH:mm:ss when they hold a time), times as HH:mm:ss, formulas as their
// last computed value, TRUE and FALSE as 1 and 0, error values as empty cells.
// The worksheet is the tab the workbook was saved with in front, or the first
// worksheet when that tab is no worksheet, each as its own BOF record says;
// the other sheets are not read.
// A workbook protected without a password to open it (encrypted with the
// file format's default password) reads like any other (decryption.h).
std::optional<SheetRefusal> readWorksheet(Bytes file, RowSink& sink, Damage* damage = nullptr);

// The same, from the workbook stream already taken out of its compound
// document: the globals, then the substreams of the sheets.
std::optional<SheetRefusal> readWorkbookStream(Bytes stream, RowSink& sink, Damage* damage = nullptr);

} // namespace xls
