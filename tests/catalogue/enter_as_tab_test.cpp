// Enter in the catalogue grid moves on exactly as Tab does.
#include "catalogue_fixture.h"

#include <QKeyEvent>

namespace test {
namespace {

using EnterAsTab = CatalogueTest;

TEST_F(EnterAsTab, EnterMovesTheEditorAsTabDoes)
{
    pf::report::ViewWidget* view = grid().viewWidget();
    auto pressIn = [&](QLineEdit* editor, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        pump();
    };
    auto editorRect = [&] {
        QLineEdit* editor = view->editor();
        return editor && view->isEditing()
                   ? QRect(editor->mapTo(view->viewport(), QPoint(0, 0)), editor->size())
                   : QRect();
    };

    QLineEdit* editor = clickCell(2, QStringLiteral("s1"));
    ASSERT_TRUE(editor);
    pressIn(editor, Qt::Key_Tab);
    const QRect afterTab = editorRect();
    EXPECT_TRUE(view->objectRect(QStringLiteral("s2"), 2).contains(afterTab.center()));

    editor = clickCell(2, QStringLiteral("s1"));
    ASSERT_TRUE(editor);
    pressIn(editor, Qt::Key_Return);
    EXPECT_EQ(editorRect(), afterTab);
    EXPECT_EQ(grid().getRow(), 2);

    // A typed value is kept as Tab would keep it.
    ASSERT_TRUE(typeIntoCell(3, QStringLiteral("s2"), QStringLiteral("600ml")));
    pressIn(view->editor(), Qt::Key_Enter);
    EXPECT_EQ(grid().getItemString(3, QStringLiteral("s2")), QStringLiteral("600ml"));
}

} // namespace
} // namespace test
