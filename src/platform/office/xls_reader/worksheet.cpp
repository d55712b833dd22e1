#include "platform/office/xls_reader/worksheet.h"

#include "platform/office/xls_reader/decryption.h"
#include "platform/office/xls_reader/sheet_cells.h"
#include "platform/office/xls_reader/substream.h"
#include "platform/office/xls_reader/workbook_globals.h"

#include <vector>

namespace xls {

namespace {
// Each sheet's substream starts where its BOUNDSHEET record says, with a
// BOF record of the kind it says, and ends within the stream. Where they
// stand, in which order and what lies between them is the writer's choice.
// Returns the first sheet that is not in place; null when all are.
const Globals::Sheet* sheetOutOfPlace(Bytes stream, const Globals& g)
{
    for (const Globals::Sheet& s : g.sheets) {
        uint16_t kind = 0;
        const size_t end = substreamEnd(stream, s.offset, kind);
        const uint16_t expected = s.type == 0 ? 0x0010 : s.type == 1 ? 0x0040 : s.type == 2 ? 0x0020 : s.type == 6 ? 0x0006 : 0;
        if (end == 0 || kind != expected) return &s;
    }
    return nullptr;
}

// The sheet shown on opening: the tab saved in front when it is a
// worksheet, else the first worksheet.
const Globals::Sheet* frontWorksheet(const Globals& g)
{
    if (g.activeTab >= 0 && size_t(g.activeTab) < g.sheets.size() && g.sheets[size_t(g.activeTab)].type == 0)
        return &g.sheets[size_t(g.activeTab)];
    for (const Globals::Sheet& s : g.sheets)
        if (s.type == 0) return &s;
    return nullptr;
}

std::optional<SheetRefusal> readWorkbook(Bytes stream, RowSink& sink, bool decrypted, Damage* damage)
{
    Globals globals;
    globals.decrypted = decrypted;
    if (const auto refused = readGlobals(stream, globals, damage)) return refused;
    if (globals.filePassAt) { // read once decrypted, when it opens without a password
        std::vector<uint8_t> plain;
        if (const auto refused = decryptWorkbookStream(stream, globals.filePassAt, globals.biff, plain))
            return *refused == SheetRefusal::Damaged ? damaged(damage, "an encryption record that cannot be what it says", globals.filePassAt)
                                                     : *refused;
        return readWorkbook(plain, sink, true, damage);
    }
    if (const Globals::Sheet* s = sheetOutOfPlace(stream, globals))
        return damaged(damage, "a sheet that is not where the workbook says", s->offset);
    const Globals::Sheet* sheet = frontWorksheet(globals);
    if (!sheet) return SheetRefusal::NoWorksheet;
    size_t where = 0;
    if (const char* why = readSheet(stream, *sheet, globals, sink, &where)) return damaged(damage, why, where);
    return std::nullopt;
}
} // namespace

std::optional<SheetRefusal> readWorkbookStream(Bytes stream, RowSink& sink, Damage* damage)
{
    return readWorkbook(stream, sink, false, damage);
}

std::optional<SheetRefusal> readWorksheet(Bytes file, RowSink& sink, Damage* damage)
{
    if (!isCompoundDocument(file)) return SheetRefusal::NotAWorkbook;
    bool broken = false;
    const std::optional<Stream> stream = readStream(file, {u"Workbook", u"Book"}, &broken);
    if (!stream) return broken ? damaged(damage, "a compound document cut short or broken", 0) : SheetRefusal::NotAWorkbook;
    return readWorkbookStream(stream->bytes, sink, damage);
}

} // namespace xls
