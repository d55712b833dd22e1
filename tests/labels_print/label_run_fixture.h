#pragma once
// A shop with the program started on a catalogue of numbered products, the
// label windows opened on a chosen catalogue row, and the labels that their
// print button prints recorded in order.
#include "catalogue/main01.h"
#include "labels/common/label_window.h"
#include "shop_fixture.h"
#include "support/control_lookup.h"
#include "support/label_windows.h"
#include "support/pdf_reader.h"
#include "support/print_server.h"

#include <QString>
#include <functional>
#include <vector>

namespace test {

struct SingleLabelKind {
    const char* key;           // "w_102" …
    const char* batchButton;   // "批打"
};

// w_102, w_103, w_104, w_105, w_106, w_112.
const std::vector<SingleLabelKind>& singleLabelKinds();
const SingleLabelKind& singleLabelKind(const QString& key);

// Products 1001, 1002, … in catalogue rows 1, 2, …, named 商品0, 商品1, …
inline qint64 idOfRow(long row) { return 1000 + row; }
// The catalogue row of the product a printed label shows (a sheet: its first
// product); -1 for none.
long rowOfPrintedLabel(const QString& pdf);

class LabelRunTest : public ShopFixture {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The catalogue holds exactly `rows` numbered products; main01 is open on them.
    void startWithProducts(int rows);
    // Open a label window on the product of a catalogue row, as the launcher does.
    LabelWindow* openOnRow(const QString& key, long row);

    pf::ReportView& grid() { return *main01->dw_1; }
    long gridRow() { return grid().getRow(); }
    // The product that a label window shows now.
    std::optional<qint64> shownId(LabelWindow* w);

    // Record the product on the label at every run of the print button, then
    // print as the button does. `during` runs after the recording (label number, 1-based).
    void recordPrints(LabelWindow* w, std::function<void(int label)> during = {});
    std::vector<qint64> printed;

    QString pdfPath;
};

// The same printing to a queue of a print server of the test's own; a
// request that the server does not answer gives up after kLimitMs. Skipped
// where no print server can run.
class ServerRunTest : public LabelRunTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr int kLimitMs = 2000;
    // Far beyond the limit: a server still stopped then resumes by itself, so
    // that a print waiting for ever fails the test instead of hanging it.
    static constexpr int kResumeAfterMs = 30000;
    const QString queue = QStringLiteral("TivomaTestPdf");
    PrintServer server;
};

} // namespace test
