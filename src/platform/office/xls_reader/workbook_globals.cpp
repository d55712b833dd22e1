#include "platform/office/xls_reader/workbook_globals.h"

#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/record_rules.h"
#include "platform/office/xls_reader/record_text.h"
#include "platform/office/xls_reader/substream.h"

#include <algorithm>

namespace xls {

using namespace record_type;

std::vector<CellShown> Globals::shownByXf()
{
    auto byNumber = [](const auto& x, const auto& y) { return x.first < y.first; };
    std::stable_sort(customFormats.begin(), customFormats.end(), byNumber);
    std::vector<CellShown> shown(xfFormats.size(), CellShown::Number);
    for (size_t i = 0; i < xfFormats.size(); ++i) {
        const std::pair<uint16_t, CellShown> key{xfFormats[i], CellShown::Number};
        const auto end = std::upper_bound(customFormats.begin(), customFormats.end(), key, byNumber);
        const bool defined = end != customFormats.begin() && std::prev(end)->first == key.first;
        shown[i] = defined ? std::prev(end)->second : builtInFormatShows(key.first);
    }
    return shown;
}

namespace {
// The shared strings, which fill their record: its size is theirs. A
// count beyond the strings the record holds reads those it holds (a cell
// that names another is damaged); formatting runs or phonetic data of the
// last one that run past the record are left.
bool readSharedStrings(const Record& r, Globals& g)
{
    RecordReader in(r);
    uint32_t total, unique;
    if (!in.u32(total) || !in.u32(unique)) return false;
    // Each string takes three bytes at least: a count beyond that is no count.
    g.shared.reserve(std::min<size_t>(unique, in.left() / 3));
    for (uint32_t i = 0; i < unique && !in.done(); ++i) {
        const size_t from = g.sharedText.size();
        const TextRead read = readUnicodeText(in, 2, ContinuedChars::AfterOptionByte, g.sharedText);
        if (read == TextRead::Broken) return false;
        g.shared.push_back({uint32_t(from), uint32_t(g.sharedText.size() - from)});
        if (read == TextRead::RunsCut) return true; // its runs end the record
    }
    return in.done();
}

} // namespace

SheetRefusal damaged(Damage* damage, const char* why, size_t at)
{
    if (damage) *damage = {why, at};
    return SheetRefusal::Damaged;
}

std::optional<SheetRefusal> readGlobals(Bytes stream, Globals& g, Damage* damage)
{
    if (stream.size() < 6 || u16(stream.data()) != kBof || u16(stream.data() + 2) < 2)
        return damaged(damage, "no BOF record where the workbook starts", 0);
    const uint16_t version = u16(stream.data() + 4);
    if (version != 0x0600 && version != 0x0500) return SheetRefusal::NotAWorkbook;
    g.biff = version == 0x0600 ? Biff::Eight : Biff::Five;
    Substream globals(stream, 0, Substream::Kind::Globals, g.biff);
    Record r;
    while (globals.next(r)) {
        const uint8_t* d = r.data.data();
        switch (r.type) {
        case kFilePass:
            if (g.decrypted) break;
            g.filePassAt = size_t(r.data.data() - stream.data()) - 4;
            return std::nullopt; // the rest is encrypted
        case kDateMode: g.date1904 = u16(d) == 1; break;
        case kCodePage:
            if (g.biff == Biff::Five) g.codePage.select(u16(d));
            break;
        case kWindow1:
            if (g.activeTab < 0) g.activeTab = u16(d + 10);
            break;
        case kBoundSheet: {
            // Where the sheet starts, its visibility and type (read over: the
            // sheet's BOF record says what it is), then its name.
            const size_t from = g.sheetNames.size();
            if (r.data.size() < 6 || !readTextAt(r, 6, 1, g.biff, g.codePage, g.sheetNames))
                return damaged(damage, "a sheet's name that runs past its record", globals.whereDamaged());
            g.sheets.push_back({u32(d), {uint32_t(from), uint32_t(g.sheetNames.size() - from)}});
            break;
        }
        case kXf: g.xfFormats.push_back(u16(d + 2)); break;
        case kFormat: {
            std::u16string code;
            if (!readTextAt(r, 2, g.biff == Biff::Eight ? 2 : 1, g.biff, g.codePage, code))
                return damaged(damage, "a number format that runs past its record", globals.whereDamaged());
            g.customFormats.emplace_back(u16(d), formatShows(code));
            break;
        }
        case kSst:
            if (!readSharedStrings(r, g)) return damaged(damage, "shared texts that do not fill their record", globals.whereDamaged());
            break;
        default: break;
        }
    }
    if (globals.damaged()) return damaged(damage, globals.why(), globals.whereDamaged());
    return std::nullopt;
}

} // namespace xls
