#pragma once
// The column-label windows (w_107 to w_111): a sheet of labels, one to four
// across as the layout decides, for the products from the window's own on.
// Besides the shared style, preview and print tools they filter the sheet by a
// text in s13 and set the band height; w_108 to w_111 also select all or no
// rows and set the width of a picked line. One design serves all five: each
// window gives its names, captions and places in a ColumnWindowSetup.
#include "labels/column/column_places.h"
#include "labels/common/label_window.h"

#include <vector>

namespace labels {

struct ColumnWindowSetup {
    QString title;
    int width = 0, height = 2680;
    QString layoutKey;              // d107 …
    QString bandHeightText;         // sle_3 until the open reads the layout's
    QString bandHeightCaption;      // cb_7
    int bandButtonWidth = 398;
    Sheet sheet = Sheet::Four;
    ColumnNames names;
    // Controls that stand elsewhere in this window than in its design.
    std::vector<pf::Position> ownPlaces;

    // The one-across window has no line tools ("全选", "取消全选", the line
    // width) and offers the face "Code EAN13".
    bool lineTools() const { return sheet != Sheet::One; }
};

} // namespace labels

class ColumnLabelWindow : public LabelWindow {
    Q_OBJECT
public:
    void create() override;
    void open() override;
    void resize() override;
    void showProduct(const pf::OptText& parm) override;

    const labels::ColumnWindowSetup& setup() const { return m_setup; }

    pf::SingleLineEdit* sle_tt4 = nullptr;  // the filter text
    pf::SingleLineEdit* sle_3 = nullptr;    // band height
    pf::SingleLineEdit* sle_4 = nullptr;    // line width; none in w_107
    pf::StaticText* st_2 = nullptr;         // catalogue row number (hidden)

    // The picked line's ends and the width last applied (w_108 to w_111).
    qint16 kd1 = 0, kd2 = 0, kd3 = 0;

    static constexpr int kRefitAllowance = 400;

protected:
    ColumnLabelWindow(const QString& className, labels::ColumnWindowSetup setup);

private:
    pf::ControlTable family() const;
    pf::CommandTable commands();
    void showRowNumber();

    labels::ColumnWindowSetup m_setup;
};
