// The control-table builder: rows become controls in order with their values;
// a table that names a control twice, or commands and members that name none,
// fail at once instead of leaving a window with a control missing.
#include "support/shop_fixture.h"

#include "platform/runtime/control_table.h"
#include "platform/runtime/events.h"
#include "platform/runtime/window.h"

#include <QPointer>

namespace {

// Builds itself from the two tables it is given. The constructor only stores them, so a faulty
// table shows in create() and not before.
class TableWindow : public pf::Window {
public:
    TableWindow(pf::ControlTable table, pf::CommandTable commands)
        : pf::Window(QStringLiteral("w_table")), m_table(std::move(table)),
          m_commands(std::move(commands))
    {
        setTitle(QStringLiteral("table"));
        setSize(2000, 1200);
    }
    void create() override
    {
        // Controls come first: each command is matched by name to a button that must already
        // exist.
        pf::buildControls(*this, m_table);
        pf::wireCommands(*this, m_commands);
    }

private:
    // Kept as members because create() runs later than the constructor, when the window is opened
    // or a test calls it.
    pf::ControlTable m_table;
    pf::CommandTable m_commands;
};

class ControlTableTest : public test::ShopFixture {};

} // namespace

TEST_F(ControlTableTest, RowsBecomeControlsInTableOrderWithTheirValues)
{
    int clicks = 0;
    pf::FontStyle arial{QStringLiteral("Arial"), 12, 700, 0};
    auto* w = new TableWindow(
        {pf::group("gb_1", QStringLiteral("框"), {0, 0, 1000, 400}),
         pf::button("cb_1", QStringLiteral("确定"), {50, 50, 300, 100}, 20).withFont(arial),
         pf::edit("sle_1", QStringLiteral("700"), {400, 50, 300, 100}, 30).readOnly(),
         pf::text("st_1", QStringLiteral("none"), {10, 200, 200, 80}).sunken().hide()
             .withTextColour(255),
         pf::list("ddlb_1", {QStringLiteral("b"), QStringLiteral("a")}, {10, 300, 200, 300}, 10)
             .sortedItems().editable(),
         pf::progress("hpb_1", {10, 350, 500, 60}),
         pf::view("dw_1", {10, 420, 1500, 600}, 10)},
        {{QStringLiteral("cb_1"), [&] { ++clicks; }}});
    QPointer<TableWindow> var(w);
    // Opening runs as a handler would. A RuntimeError from building the controls would be caught
    // by dispatch() and shown, and the checks below would then fail.
    pf::dispatch([&] { pf::openWindow(w, nullptr); });

    QStringList names;
    for (pf::Control* c : w->control())
        names << c->name();
    // The order is that of the table, not the tab order: ddlb_1 with 10 still comes after cb_1
    // with 20.
    EXPECT_EQ(names, (QStringList{"gb_1", "cb_1", "sle_1", "st_1", "ddlb_1", "hpb_1", "dw_1"}));

    auto* cb = w->controlNamed<pf::CommandButton>(QStringLiteral("cb_1"));
    EXPECT_EQ(cb->text(), "确定");
    EXPECT_EQ(cb->width(), 300);
    EXPECT_EQ(cb->tabOrder(), 20);
    EXPECT_EQ(cb->font().face, "Arial");
    EXPECT_EQ(cb->font().weight, 700);
    auto* sle = w->controlNamed<pf::SingleLineEdit>(QStringLiteral("sle_1"));
    EXPECT_TRUE(sle->displayOnly());
    EXPECT_EQ(sle->text(), "700");
    auto* st = w->controlNamed<pf::StaticText>(QStringLiteral("st_1"));
    EXPECT_FALSE(st->visible());
    EXPECT_EQ(st->textColor(), 255);
    // The table gave b, a; sortedItems() turns that into a, b.
    EXPECT_EQ(w->controlNamed<pf::DropDownList>(QStringLiteral("ddlb_1"))->items(),
              (QStringList{"a", "b"}));
    // click() runs the wired command before it returns, so no pumping is needed for the count.
    cb->click();
    EXPECT_EQ(clicks, 1);
    pf::close(w);
}

TEST_F(ControlTableTest, FaultyTablesFailLoudly)
{
    struct Case {
        const char* what;
        pf::ControlTable table;
        pf::CommandTable commands;
    };
    // One fault per table, so each throw has a single possible cause. The last case names a
    // control that does exist: a command needs a button, and an edit is refused just like an
    // unknown name.
    const Case cases[] = {
        {"duplicate name",
         {pf::button("cb_1", "a", {}), pf::edit("cb_1", "", {})},
         {}},
        {"empty name", {pf::button("", "a", {})}, {}},
        {"command for an unknown control", {pf::button("cb_1", "a", {})}, {{"cb_2", [] {}}}},
        {"command for a control that is no button", {pf::edit("sle_1", "", {})}, {{"sle_1", [] {}}}},
    };
    for (const Case& c : cases) {
        // The window is set up by hand and create() is called outside dispatch(), which would
        // otherwise catch the RuntimeError before EXPECT_THROW sees it.
        TableWindow w(c.table, c.commands);
        w.setUpWidget(nullptr);
        EXPECT_THROW(w.create(), pf::RuntimeError) << c.what;
    }

    // A sound table, so that the throws below come from keep() alone.
    TableWindow ok({pf::edit("sle_1", "", {})}, {});
    ok.setUpWidget(nullptr);
    ok.create();
    pf::CommandButton* member = nullptr;
    // The type of the pointer passed in decides which kind is accepted: sle_1 exists, but a
    // CommandButton pointer cannot take it.
    EXPECT_THROW(ok.keep(member, QStringLiteral("sle_1")), pf::RuntimeError); // other kind
    EXPECT_THROW(ok.keep(member, QStringLiteral("cb_9")), pf::RuntimeError);  // none
    pf::SingleLineEdit* edit = nullptr;
    // With name and kind both right, keep() sets the pointer to the very object that findControl()
    // returns, not to a copy.
    ok.keep(edit, QStringLiteral("sle_1"));
    EXPECT_EQ(edit, ok.findControl(QStringLiteral("sle_1")));
}
