#pragma once
// What a workbook's globals say that the cells of its sheets need: the
// version, the date system and code page, the sheets and where they start,
// the cell formats, the shared texts, and the tab saved in front.
#include "platform/office/xls_reader/cell_text.h"
#include "platform/office/xls_reader/code_page.h"
#include "platform/office/xls_reader/record.h"
#include "platform/office/xls_reader/worksheet.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace xls {

struct TextSpan {
    uint32_t offset = 0, length = 0;
};

// Everything of the workbook globals that the cells of one sheet need.
struct Globals {
    Biff biff = Biff::Eight;
    bool date1904 = false;
    bool decrypted = false; // the stream is an encrypted one decrypted
    size_t filePassAt = 0;  // else where its FILEPASS record stands, if encrypted
    int activeTab = -1;
    struct Sheet {
        uint32_t offset; // of its BOF record
        TextSpan name;   // in sheetNames
    };
    std::vector<Sheet> sheets;
    std::u16string sheetNames;
    std::vector<uint16_t> xfFormats;                          // format number of each cell format
    std::vector<std::pair<uint16_t, CellShown>> customFormats; // format number, what it shows
    std::u16string sharedText;
    std::vector<TextSpan> shared;
    CodePage codePage;

    // What each cell format shows a number as; a format the workbook
    // defines itself goes before the built-in one of its number.
    std::vector<CellShown> shownByXf();
};

// The globals of the workbook stream, from its start to their EOF record;
// the refusal when they cannot be read. An encrypted stream's globals end at
// its FILEPASS record (filePassAt), unless the stream is one decrypted.
std::optional<SheetRefusal> readGlobals(Bytes stream, Globals& g, Damage* damage);

// The refusal of a damaged workbook, with why and where in `damage`.
SheetRefusal damaged(Damage* damage, const char* why, size_t at);

} // namespace xls
