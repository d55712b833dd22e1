// The record editor: opened by a double-click in the catalogue on the chosen
// product, it saves through the catalogue's save rule, and its closing reloads
// the catalogue.
#include "catalogue/catalogue_fixture.h"

#include "platform/runtime/message.h"
#include "records/w_101.h"

#include <QKeyEvent>

namespace test {
namespace {

// Each test opens the editor through openOn, which takes the same path as a user's double-click,
// and then works on the global w_101.
class RecordEditor : public CatalogueTest {
protected:
    // Double-click the catalogue grid on the row of a product.
    W101* openOn(qint64 id)
    {
        const long row = rowOf(id);
        // Not an ASSERT, since those cannot be used in a function that returns a value.
        EXPECT_GT(row, 0) << id;
        grid().scrollToRow(row);
        pf::dispatch([&] { grid().doubleclicked(10, 10, row, QStringLiteral("s1")); });
        // Lets posted work finish before the state of the editor is read.
        pump();
        // Null means that no editor is open, which the test of a failed catalogue save relies on.
        return w_101 && w_101->isOpen() ? w_101.data() : nullptr;
    }
    // Dereferences w_101 unchecked, so call it only after openOn has returned a window.
    pf::ReportView& editor() { return *w_101->dw_1; }
};

TEST_F(RecordEditor, OpensOnTheChosenProductWhateverItsId)
{
    insertProduct(5000000000LL, QStringLiteral("大编号商品"));
    // The product was inserted behind the grid's back; the open event loads it, so that rowOf can
    // find it.
    main01->triggerEvent(QStringLiteral("open"));
    // 40000 does not fit a signed 16-bit integer and 5000000000 does not fit 32 bits, so an id
    // narrowed on its way to the editor would show.
    for (const qint64 id : {qint64(1), qint64(40000), qint64(5000000000LL)}) {
        W101* w = openOn(id);
        ASSERT_TRUE(w) << id;
        EXPECT_EQ(w->title(), QStringLiteral("数据修改 d101"));
        EXPECT_EQ(w->productId, id);
        EXPECT_EQ(w->st_1->text(), QString::number(id));
        ASSERT_EQ(editor().rowCount(), 1) << id;
        EXPECT_EQ(editor().getItemNumber(1, QStringLiteral("id")), double(id));
        EXPECT_EQ(editor().getItemString(1, QStringLiteral("s1")),
                  productValue(id, QStringLiteral("s1"))->toString());
        // Closes the editor, so the next id opens it afresh instead of reusing an open window.
        click(w->cb_2);
        EXPECT_FALSE(w_101 && w_101->isOpen());
    }
}

TEST_F(RecordEditor, ControlsInCreationOrderWithTheirTabValues)
{
    W101* w = openOn(1);
    ASSERT_TRUE(w);
    QStringList names;
    QList<int> tabs;
    for (pf::Control* c : w->control()) {
        names << c->name();
        tabs << c->tabOrder();
    }
    EXPECT_EQ(names, (QStringList{"cb_9", "cb_10", "cb_6", "cb_2", "cb_3", "cb_1", "st_2", "st_1", "dw_1"}));
    // The values match the names above by position. They are not unique: cb_6 and cb_3 share 30,
    // cb_1 and dw_1 share 10.
    EXPECT_EQ(tabs, (QList<int>{50, 40, 30, 20, 30, 10, 0, 0, 10}));
    EXPECT_FALSE(w->st_1->visible());
    EXPECT_FALSE(w->st_2->visible());
}

TEST_F(RecordEditor, SavedValueShowsInTheCatalogueOnceTheEditorCloses)
{
    W101* w = openOn(2);
    ASSERT_TRUE(w);
    // Taken before the save, to check at the end that the reload leaves the current row where it
    // was.
    const long row = rowOf(2);
    editor().setItem(1, QStringLiteral("s1"), QStringLiteral("新名称"));
    editor().setItem(1, QStringLiteral("s6"), 12.5);
    click(w->cb_3);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(productValue(2, QStringLiteral("s1"))->toString(), QStringLiteral("新名称"));
    EXPECT_DOUBLE_EQ(productValue(2, QStringLiteral("s6"))->toDouble(), 12.5);
    // The database already holds the new name, but the grid keeps the old one until the editor's
    // closing reloads it.
    EXPECT_NE(grid().getItemString(row, QStringLiteral("s1")), QStringLiteral("新名称"));
    click(w->cb_2);
    EXPECT_EQ(grid().getItemString(rowOf(2), QStringLiteral("s1")), QStringLiteral("新名称"));
    EXPECT_EQ(grid().getRow(), row);
}

TEST_F(RecordEditor, AFailedSaveKeepsTheEditAndSaysWhy)
{
    W101* w = openOn(1);
    ASSERT_TRUE(w);
    // The id already belongs to another product, so the save fails on the key.
    editor().setItem(1, QStringLiteral("id"), 2); // taken
    editor().setItem(1, QStringLiteral("s1"), QStringLiteral("改过"));
    click(w->cb_3);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("保存失败"));
    EXPECT_EQ(editor().getItemNumber(1, QStringLiteral("id")), 2.0);
    EXPECT_EQ(editor().getItemString(1, QStringLiteral("s1")), QStringLiteral("改过"));
    // The stored product is untouched, while the editor still holds both edits.
    EXPECT_NE(productValue(1, QStringLiteral("s1"))->toString(), QStringLiteral("改过"));
    // Put right, the same edits save.
    editor().setItem(1, QStringLiteral("id"), 1);
    // Only the id was set back; the name is still the edit from before the failed save.
    click(w->cb_3);
    EXPECT_EQ(productValue(1, QStringLiteral("s1"))->toString(), QStringLiteral("改过"));
}

TEST_F(RecordEditor, PendingCatalogueEditsAreSavedBeforeTheEditorOpens)
{
    // Typed into the grid but not saved. The editor can show 999ml only if opening it saves the
    // catalogue first.
    ASSERT_TRUE(typeIntoCell(rowOf(3), QStringLiteral("s2"), QStringLiteral("999ml")));
    W101* w = openOn(3);
    ASSERT_TRUE(w);
    EXPECT_EQ(productValue(3, QStringLiteral("s2"))->toString(), QStringLiteral("999ml"));
    EXPECT_EQ(editor().getItemString(1, QStringLiteral("s2")), QStringLiteral("999ml"));
    click(w->cb_2);
    EXPECT_EQ(grid().getItemString(rowOf(3), QStringLiteral("s2")), QStringLiteral("999ml"));
}

TEST_F(RecordEditor, AFailedCatalogueSaveOpensNothing)
{
    grid().setItem(rowOf(3), QStringLiteral("id"), 2); // taken
    // The pending duplicate id makes the save fail before the editor opens, even though another
    // product was double-clicked.
    EXPECT_FALSE(openOn(2));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("保存失败"));
}

TEST_F(RecordEditor, ADoubleClickWhileOpenBringsItForwardOnTheNewProduct)
{
    W101* first = openOn(1);
    ASSERT_TRUE(first);
    W101* second = openOn(40000);
    // The open window is reused and moved to the other product; no second one is made.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->productId, 40000);
    EXPECT_EQ(editor().getItemNumber(1, QStringLiteral("id")), 40000.0);
    EXPECT_EQ(w().iix, rowOf(40000));
}

TEST_F(RecordEditor, ClosingAfterMain01HasClosedDoesNothingToIt)
{
    W101* w = openOn(1);
    ASSERT_TRUE(w);
    // The order matters: the catalogue is gone before the editor closes, so the reload on closing
    // has nothing to work on and must be skipped.
    pf::close(main01);
    pump();
    click(w->cb_2);
    EXPECT_FALSE(w_101 && w_101->isOpen());
}

TEST_F(RecordEditor, EnterMovesOnAsTabAndTheWheelIsIgnored)
{
    W101* w = openOn(1);
    ASSERT_TRUE(w);
    pf::report::ViewWidget* view = editor().viewWidget();
    // True when the centre of the line edit lies inside the column's cell in row 1. Both are
    // measured in viewport coordinates, and having no editor counts as false.
    auto editorAt = [&](const char* column) {
        QLineEdit* e = view->editor();
        return e && view->isEditing()
               && view->objectRect(QLatin1StringView(column), 1)
                      .contains(QRect(e->mapTo(view->viewport(), QPoint(0, 0)), e->size()).center());
    };
    clickLeft(view->viewport(), view->objectRect(QStringLiteral("id"), 1).center());
    pump();
    ASSERT_TRUE(editorAt("id"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent to the line edit, which holds the input while a cell is being edited, and not to the
    // view.
    QApplication::sendEvent(view->editor(), &enter);
    pump();
    EXPECT_TRUE(editorAt("s1"));

    // The message number travels in the shared pf::message() and not in the arguments, so it is
    // set before other() is called.
    pf::message().number = 522;
    EXPECT_EQ(editor().other(120, 0), 1);
}

TEST_F(RecordEditor, ResizeKeepsTheViewsMargins)
{
    W101* w = openOn(1);
    ASSERT_TRUE(w);
    w->qwidget()->resize(w->qwidget()->width() + 200, w->qwidget()->height() + 100);
    pump();
    EXPECT_EQ(w->dw_1->x(), 20);
    EXPECT_EQ(w->dw_1->y(), 156);
    // 40 is the left margin of 20 and the same on the right; the height's 200 is the top offset of
    // 156 plus 44 below.
    EXPECT_EQ(w->dw_1->width(), w->workspaceWidth() - 40);
    EXPECT_EQ(w->dw_1->height(), w->workspaceHeight() - 200);
    // The button keeps its place although the window has grown wider.
    EXPECT_EQ(w->cb_2->x(), 2478);
}

} // namespace
} // namespace test
