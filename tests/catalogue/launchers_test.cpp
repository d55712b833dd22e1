// The label-window launchers: accept the pending edit, save, then open the
// label window on the current product.
#include "app/globals.h"
#include "catalogue_fixture.h"
#include "labels/column/w_107.h"
#include "labels/single/w_102.h"
#include "labels/single/w_103.h"
#include "labels/single/w_104.h"
#include "labels/single/w_105.h"
#include "labels/single/w_106.h"
#include "labels/single/w_112.h"
#include "platform/runtime/message.h"

#include <functional>

namespace test {
namespace {

struct Launcher {
    const char* caption;
    std::function<pf::CommandButton*(Main01&)> button;
    std::function<LabelWindow*()> window;
    bool retrievesOnOpen; // the column-label open arrives with the column-label work
};

const Launcher kLaunchers[] = {
    {"大标", [](Main01& m) { return m.cb_1; }, [] { return (LabelWindow*)w_102.data(); }, true},
    {"中标", [](Main01& m) { return m.cb_3; }, [] { return (LabelWindow*)w_103.data(); }, true},
    {"小标", [](Main01& m) { return m.cb_5; }, [] { return (LabelWindow*)w_104.data(); }, true},
    {"大标降", [](Main01& m) { return m.cb_9; }, [] { return (LabelWindow*)w_105.data(); }, true},
    {"中标降", [](Main01& m) { return m.cb_15; }, [] { return (LabelWindow*)w_106.data(); }, true},
    {"小标降", [](Main01& m) { return m.cb_23; }, [] { return (LabelWindow*)w_112.data(); }, true},
    {"一列", [](Main01& m) { return m.cb_18; }, [] { return (LabelWindow*)w_107.data(); }, false},
};

using Launchers = CatalogueTest;

TEST_F(Launchers, OpenTheLabelOnTheEditAsTypedAndSaved)
{
    for (const Launcher& l : kLaunchers) {
        SCOPED_TRACE(l.caption);
        const long row = rowOf(9);
        w().sle_1->setText(QString::number(row));
        click(w().cb_8);
        const QString name = QStringLiteral("奥利奥 ") + QString::fromUtf8(l.caption);
        // Typed into the cell and not yet accepted: the launcher must accept it.
        ASSERT_TRUE(typeIntoCell(row, QStringLiteral("s1"), name));
        ASSERT_NE(grid().getItemString(row, QStringLiteral("s1")), name);

        click(l.button(w()));
        LabelWindow* label = l.window();
        ASSERT_TRUE(label && label->isOpen());
        EXPECT_EQ(label->parentWindow(), main01.data());
        EXPECT_EQ(pf::message().stringParm, QStringLiteral("9"));
        EXPECT_EQ(productValue(9, QStringLiteral("s1")), QVariant(name)); // saved before the open
        EXPECT_EQ(currentId(), 9);
        if (l.retrievesOnOpen) {
            EXPECT_EQ(label->st_1->text(), QStringLiteral("9"));
            ASSERT_EQ(label->dw_1->rowCount(), 1);
            EXPECT_EQ(label->dw_1->getItemString(1, QStringLiteral("s1")), name);
        }
        pf::close(label);
        pump();
    }
}

TEST_F(Launchers, IdsBeyondSixteenBitsOpenTheirOwnProduct)
{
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
    EXPECT_EQ(grid().rowCount(), rows + 1);
}

TEST_F(Launchers, WindowsNotBuiltYetStillSaveAndOpenNothing)
{
    const size_t open = pf::openWindows().size();
    grid().setItem(1, QStringLiteral("s6"), 4.4);
    click(w().cb_19);
    EXPECT_DOUBLE_EQ(productValue(1, QStringLiteral("s6"))->toDouble(), 4.4);
    EXPECT_EQ(pf::openWindows().size(), open);
}

TEST_F(Launchers, NoCurrentProductOpensNothing)
{
    clearProducts();
    w().triggerEvent(QStringLiteral("open"));
    click(w().cb_1);
    EXPECT_FALSE(w_102);
    EXPECT_TRUE(dialogs().messages.empty());
}

} // namespace
} // namespace test
