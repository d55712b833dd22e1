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

// Products 1001, 1002, … in catalogue rows 1, 2, …
inline qint64 idOfRow(long row) { return 1000 + row; }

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

} // namespace test
