#include "platform/office/xls_reader/worksheet.h"

#include "platform/office/xls_reader/decryption.h"
#include "platform/office/xls_reader/sheet_cells.h"
#include "platform/office/xls_reader/substream.h"
#include "platform/office/xls_reader/workbook_globals.h"

#include <vector>

namespace xls {

namespace {
// The sheet to import: the tab saved in front when its own BOF record says
// it is a worksheet, else the first sheet whose BOF record does. BOUNDSHEET's
// type is the writer's word and some get it wrong (a chart listed as a
// worksheet); the BOF record is the sheet's own. Only the BOF records are
// looked at: sheets that are not imported are neither read nor checked, so
// whatever a writer does inside them (a chart's BOF written twice) costs
// nothing. A sheet looked at without a BOF record at its offset, or with one
// that names no kind there is, refuses the workbook: it may be the one to
// import, and reading another sheet in its place would be a silent misread.
struct Choice {
    const Globals::Sheet* sheet = nullptr;
    std::optional<SheetRefusal> refused;
};

Choice sheetToImport(Bytes stream, const Globals& g, Damage* damage)
{
    auto notInPlace = [&](const Globals::Sheet& s) {
        return Choice{nullptr, damaged(damage, "a sheet that is not where the workbook says", s.offset)};
    };
    if (g.activeTab >= 0 && size_t(g.activeTab) < g.sheets.size()) {
        const Globals::Sheet& front = g.sheets[size_t(g.activeTab)];
        const std::optional<uint16_t> kind = bofKind(stream, front.offset, g.biff);
        if (!kind) return notInPlace(front);
        if (*kind == kWorksheetKind) return {&front, std::nullopt};
    }
    for (const Globals::Sheet& s : g.sheets) {
        const std::optional<uint16_t> kind = bofKind(stream, s.offset, g.biff);
        if (!kind) return notInPlace(s);
        if (*kind == kWorksheetKind) return {&s, std::nullopt};
    }
    return {nullptr, SheetRefusal::NoWorksheet};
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
    const Choice choice = sheetToImport(stream, globals, damage);
    if (!choice.sheet) return choice.refused;
    size_t where = 0;
    if (const char* why = readSheet(stream, *choice.sheet, globals, sink, &where)) return damaged(damage, why, where);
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
