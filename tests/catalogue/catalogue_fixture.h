#pragma once
// A shop folder with the program started: main01 open on the demo catalogue.
#include "catalogue/main01.h"
#include "platform/report/view/view_widget.h"
#include "shop_fixture.h"
#include "support/mouse.h"

#include <QApplication>
#include <QLineEdit>
#include <optional>

namespace test {

class CatalogueTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        startProgram();
        ASSERT_TRUE(main01);
    }

    Main01& w() { return *main01; }
    pf::ReportView& grid() { return *main01->dw_1; }

    // The id shown in a row of the catalogue grid.
    std::optional<qint64> idAt(long row)
    {
        const pf::OptNumber id = grid().getItemNumber(row, QStringLiteral("id"));
        return id ? std::optional<qint64>(qint64(*id)) : std::nullopt;
    }
    std::optional<qint64> currentId() { return idAt(grid().getRow()); }

    // The row that shows a product, 0 when none.
    long rowOf(qint64 id)
    {
        for (long row = 1; row <= grid().rowCount(); ++row)
            if (idAt(row) == id)
                return row;
        return 0;
    }

    // Click a cell of the grid as the user does; the cell editor opens on it.
    QLineEdit* clickCell(long row, const QString& column)
    {
        pf::report::ViewWidget* view = grid().viewWidget();
        if (!view)
            return nullptr;
        view->ensureRowVisible(row);
        const QRect cell = view->objectRect(column, row);
        if (cell.isEmpty())
            return nullptr;
        clickLeft(view->viewport(), cell.center());
        pump();
        return view->isEditing() ? view->editor() : nullptr;
    }

    // Type into a cell without leaving it: the text is pending, not yet in the row.
    bool typeIntoCell(long row, const QString& column, const QString& text)
    {
        QLineEdit* editor = clickCell(row, column);
        if (!editor)
            return false;
        editor->selectAll();
        editor->insert(text);
        return true;
    }

    void click(pf::CommandButton* button)
    {
        button->click();
        pump();
    }
};

} // namespace test
