// The label-window launchers: accept the pending edit, save, then open the
// label window on the current product.
#include "app/globals.h"
#include "catalogue_fixture.h"
#include "labels/column/w_107.h"
#include "labels/column/w_108.h"
#include "labels/column/w_109.h"
#include "labels/column/w_110.h"
#include "labels/column/w_111.h"
#include "labels/single/w_102.h"
#include "labels/single/w_103.h"
#include "labels/single/w_104.h"
#include "labels/single/w_105.h"
#include "labels/single/w_106.h"
#include "labels/single/w_112.h"
#include "platform/runtime/message.h"

#include <functional>
#include <sqlite3.h>

namespace test {
namespace {

// Clicks the label buttons of the catalogue window and checks which product the label window then
// shows. The first test runs one script over a table that pairs each button with the global
// pointer its window appears in. The other tests use only cb_1 and w_102, for large ids, a save
// that fails and a product that cannot be found. Ids are turned into row numbers before a row is
// made current, since the grid is moved by row and the label windows are checked by id.
struct Launcher {
    const char* caption;
    // A function rather than a pointer, because the table is built before any window exists. The
    // window pointer below is likewise read only after the click has set it.
    std::function<pf::CommandButton*(Main01&)> button;
    std::function<LabelWindow*()> window;
    bool sheet; // a column-label sheet: the chosen product comes first, others follow
};

const Launcher kLaunchers[] = {
    {"大标", [](Main01& m) { return m.cb_1; }, [] { return (LabelWindow*)w_102.data(); }, true},
    {"中标", [](Main01& m) { return m.cb_3; }, [] { return (LabelWindow*)w_103.data(); }, true},
    {"小标", [](Main01& m) { return m.cb_5; }, [] { return (LabelWindow*)w_104.data(); }, true},
    {"大标降", [](Main01& m) { return m.cb_9; }, [] { return (LabelWindow*)w_105.data(); }, true},
    {"中标降", [](Main01& m) { return m.cb_15; }, [] { return (LabelWindow*)w_106.data(); }, true},
    {"小标降", [](Main01& m) { return m.cb_23; }, [] { return (LabelWindow*)w_112.data(); }, true},
    {"一列", [](Main01& m) { return m.cb_18; }, [] { return (LabelWindow*)w_107.data(); }, true},
    {"二列", [](Main01& m) { return m.cb_19; }, [] { return (LabelWindow*)w_108.data(); }, true},
    {"三列", [](Main01& m) { return m.cb_20; }, [] { return (LabelWindow*)w_109.data(); }, true},
    {"四列1", [](Main01& m) { return m.cb_21; }, [] { return (LabelWindow*)w_110.data(); }, true},
    {"四列2", [](Main01& m) { return m.cb_22; }, [] { return (LabelWindow*)w_111.data(); }, true},
};

using Launchers = CatalogueTest;

TEST_F(Launchers, OpenTheLabelOnTheEditAsTypedAndSaved)
{
    for (const Launcher& l : kLaunchers) {
        SCOPED_TRACE(l.caption);
        // Looked up by id in each round, so the test does not rely on the previous save having
        // left product 9 in the same row.
        const long row = rowOf(9);
        // sle_1 takes a row number, not an id; cb_8 then makes that row current.
        w().sle_1->setText(QString::number(row));
        click(w().cb_8);
        // The caption makes the name differ in each round, so a value saved by an earlier launcher
        // cannot satisfy the checks of this one.
        const QString name = QStringLiteral("奥利奥 ") + QString::fromUtf8(l.caption);
        // Typed into the cell and not yet accepted: the launcher must accept it.
        ASSERT_TRUE(typeIntoCell(row, QStringLiteral("s1"), name));
        // The text is still only in the cell editor. Had it reached the grid already, a launcher
        // that accepts nothing would pass as well.
        ASSERT_NE(grid().getItemString(row, QStringLiteral("s1")), name);

        click(l.button(w()));
        LabelWindow* label = l.window();
        ASSERT_TRUE(label && label->isOpen());
        EXPECT_EQ(label->parentWindow(), main01.data());
        // The id is handed over as text: stringParm carries "9", st_1 shows it and productId()
        // gives it back as a number.
        EXPECT_EQ(pf::message().stringParm, QStringLiteral("9"));
        EXPECT_EQ(productValue(9, QStringLiteral("s1")), QVariant(name)); // saved before the open
        EXPECT_EQ(currentId(), 9);
        EXPECT_EQ(label->st_1->text(), QStringLiteral("9"));
        EXPECT_EQ(label->productId(), 9);
        if (l.sheet)
            ASSERT_GE(label->dw_1->rowCount(), 1);
        else
            ASSERT_EQ(label->dw_1->rowCount(), 1);
        EXPECT_EQ(label->dw_1->getItemString(1, QStringLiteral("s1")), name);
        {
        }
        pf::close(label);
        pump();
    }
}

TEST_F(Launchers, IdsBeyondSixteenBitsOpenTheirOwnProduct)
{
    // Cut to a signed 16-bit number, 40000 would become -25536 and 70001 would become 4465, so the
    // label would look for another product.
    for (const qint64 id : {40000LL, 65535LL, 70001LL, 100000LL}) {
        SCOPED_TRACE(id);
        w().sle_1->setText(QString::number(rowOf(id)));
        click(w().cb_8);
        click(w().cb_1);
        ASSERT_TRUE(w_102);
        EXPECT_EQ(w_102->st_1->text(), QString::number(id));
        ASSERT_EQ(w_102->dw_1->rowCount(), 1);
        EXPECT_EQ(w_102->dw_1->getItemString(1, QStringLiteral("s1")),
                  productValue(id, QStringLiteral("s1"))->toString());
        // Each round uses the same w_102. Without closing it here, the check for an open window
        // could be met by the one left from the previous id.
        pf::close(w_102);
        pump();
    }
}

TEST_F(Launchers, FailedSaveOpensNothingAndKeepsTheEdits)
{
    const long rows = grid().rowCount();
    click(w().cb_10);
    grid().setItem(rows + 1, QStringLiteral("id"), 2); // taken
    click(w().cb_1);
    EXPECT_FALSE(w_102);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("保存失败"));
    // The refused row is still in the grid, so the id can be corrected and saved again.
    EXPECT_EQ(grid().rowCount(), rows + 1);
}

// The product opened is the one the user chose: read before the save, found
// again by its id after it; when there is none, nothing opens and the user
// is told why.
TEST_F(Launchers, OpenTheChosenProductOrSayWhyNot)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::optional<qint64> opens;   // null: nothing opens, a message says why
    };
    const Case cases[] = {
        {"a normal row", [this] { grid().scrollToRow(rowOf(12)); }, 12},
        {"a search that found nothing",
         [this] {
             // Runs the search without its window, by leaving the text in stringParm where the
             // search event reads it.
             pf::message().stringParm = QStringLiteral("没有这种商品");
             w().triggerEvent(QStringLiteral("ue_search01"));
         },
         std::nullopt},
        {"a new row without an id",
         [this] {
             // Starts from product 3, so a launcher that fell back on the row chosen before the
             // new one would open a label and fail the case.
             grid().scrollToRow(rowOf(3));
             click(w().cb_10);
             grid().setItem(grid().getRow(), QStringLiteral("s1"), QStringLiteral("新商品"));
         },
         std::nullopt},
        {"the product deleted meanwhile by another program",
         [this] {
             // The grid still lists product 7 while a second connection deletes it from the file:
             // its id can be read before the save but not found after it.
             grid().scrollToRow(rowOf(7));
             sqlite3* other = nullptr;
             ASSERT_EQ(sqlite3_open(shopPath(QStringLiteral("Welkrona.mdb")).toUtf8().constData(), &other), SQLITE_OK);
             sqlite3_busy_timeout(other, 5000);
             EXPECT_EQ(sqlite3_exec(other, "DELETE FROM ba001 WHERE id = 7", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(other);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Cleared after arrange(), so only what the launcher itself reports is counted.
        dialogs().messages.clear();
        click(w().cb_1);
        if (c.opens) {
            ASSERT_TRUE(w_102 && w_102->isOpen());
            EXPECT_EQ(w_102->productId(), *c.opens);
            EXPECT_TRUE(dialogs().messages.empty());
            pf::close(w_102);
            pump();
        } else {
            EXPECT_FALSE(w_102 && w_102->isOpen());
            ASSERT_EQ(dialogs().messages.size(), 1u);
            EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("提示信息"));
        }
        // Reloads the grid from the database, which drops the unsaved new row and the empty search
        // result before the next case.
        w().triggerEvent(QStringLiteral("open"));
    }
}

TEST_F(Launchers, NoCurrentProductOpensNothingAndSaysSo)
{
    clearProducts();
    // The open event reads the emptied table, which leaves the grid without a current row.
    w().triggerEvent(QStringLiteral("open"));
    click(w().cb_1);
    EXPECT_FALSE(w_102);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("提示信息"));
}

} // namespace
} // namespace test
