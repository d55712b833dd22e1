// Which sheet of a workbook is imported: the tab saved in front when its own
// BOF record says worksheet, else the first sheet whose BOF record does.
// BOUNDSHEET's type is the writer's word; the other sheets are not read, so
// nothing inside them refuses the workbook.
#include "workbook_writer.h"

#include "sheet_reading.h"
#include <gtest/gtest.h>

#include <functional>

namespace {

using test::WorkbookWriter;
using W = WorkbookWriter;
using xls::SheetRefusal;

constexpr quint16 kEof = 0x000A, kNumber = 0x0203;
constexpr quint8 kListedWorksheet = 0, kListedChart = 2;
constexpr quint16 kChartKind = 0x0020;

// A workbook whose worksheet holds 7 in A1, with the other sheets `add` puts in.
WorkbookWriter book(const std::function<void(WorkbookWriter&)>& add)
{
    WorkbookWriter w;
    w.addCellFormat(0);
    w.addSheetRecord(kNumber, W::cellHead(0, 0) + W::f64(7));
    add(w);
    return w;
}

// A chart's substream: its BOF, some of its records, its EOF.
QByteArray chart(const WorkbookWriter& w) { return w.bof(kChartKind) + W::record(0x1001, W::u16(0)) + W::record(kEof, {}); }

TEST(WorkbookSheetChoice, TheWorksheetWhateverTheOtherSheetsHold)
{
    struct Case {
        const char* what;
        std::function<void(WorkbookWriter&)> add;
    };
    const Case cases[] = {
        {"a chart sheet after it whose BOF comes twice and EOF once (Gnumeric's re-saves)",
         [](WorkbookWriter& w) { w.addOtherSheet(kListedChart, w.bof(kChartKind) + chart(w)); }},
        {"a chart sheet listed as a worksheet (the Ruby gem's re-saves), after it",
         [](WorkbookWriter& w) { w.addOtherSheet(kListedWorksheet, chart(w)); }},
        {"a chart sheet listed as a worksheet, first and saved in front",
         [](WorkbookWriter& w) { w.addOtherSheet(kListedWorksheet, chart(w), true); }},
        {"a sheet listed after it whose substream the stream ends inside",
         [](WorkbookWriter& w) { w.addOtherSheet(kListedChart, w.bof(kChartKind) + W::record(0x1001, W::u16(0))); }},
        {"a sheet listed after it with no BOF where it is said to start",
         [](WorkbookWriter& w) { w.addOtherSheet(kListedWorksheet, W::record(kNumber, W::cellHead(0, 0) + W::f64(8))); }},
        {"the worksheet listed 30,000 times, the last saved in front",
         [](WorkbookWriter& w) {
             w.listWorksheet(30000);
             w.setFrontTab(29999);
         }},
    };
    for (const Case& c : cases) {
        const test::SheetReading sheet = test::readWorkbookFile(book(c.add).file());
        EXPECT_FALSE(sheet.refused) << c.what;
        EXPECT_EQ(sheet.name, "Sheet") << c.what;
        EXPECT_EQ(sheet.rows, (QList<QStringList>{{"7"}})) << c.what;
    }
}

// A sheet looked at while choosing may be the one to import: where no BOF
// of a kind the format has stands at its offset, the workbook is damaged,
// rather than another sheet read in its place. A workbook whose sheets
// are all charts has no worksheet, whatever BOUNDSHEET says.
TEST(WorkbookSheetChoice, ASheetLookedAtThatIsNotWhereTheWorkbookSaysRefuses)
{
    struct Case {
        const char* what;
        std::function<void(WorkbookWriter&)> add;
        SheetRefusal refusal;
    };
    const QByteArray noBof = W::record(kNumber, W::cellHead(0, 0) + W::f64(8));
    const Case cases[] = {
        {"the tab saved in front",
         [&](WorkbookWriter& w) {
             w.addOtherSheet(kListedWorksheet, noBof);
             w.setFrontTab(1);
         },
         SheetRefusal::Damaged},
        {"the tab saved in front, the kind in its BOF zeroed (not a chart: no kind at all)",
         [&](WorkbookWriter& w) {
             w.addOtherSheet(kListedWorksheet, w.bof(0) + noBof + W::record(kEof, {}));
             w.setFrontTab(1);
         },
         SheetRefusal::Damaged},
        {"a sheet listed before the worksheet, a chart in front",
         [&](WorkbookWriter& w) {
             w.addOtherSheet(kListedChart, chart(w), true);
             w.addOtherSheet(kListedWorksheet, noBof, true);
         },
         SheetRefusal::Damaged},
        {"no worksheet: the one sheet listed is a chart listed as a worksheet",
         [](WorkbookWriter& w) {
             w.listWorksheet(0);
             w.addOtherSheet(kListedWorksheet, chart(w));
         },
         SheetRefusal::NoWorksheet},
    };
    for (const Case& c : cases) {
        const test::SheetReading sheet = test::readWorkbookFile(book(c.add).file());
        EXPECT_EQ(sheet.refused, c.refusal) << c.what;
        EXPECT_TRUE(sheet.rows.isEmpty()) << c.what;
    }
}

} // namespace
