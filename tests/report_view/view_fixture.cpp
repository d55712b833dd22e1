/*
 * Drives one report view through its widget on behalf of a test. load() puts a fresh copy of a
 * layout into the temporary folder, builds and shows the view on it, and the helpers for keys,
 * wheel and printing then work through that view, so load() has to come first. Input is sent to
 * the widgets synchronously, while the paints it causes wait for settle().
 */
#include "view_fixture.h"

#include "platform/runtime/application.h"

#include <QApplication>
#include <QFile>
#include <QWheelEvent>

namespace viewtest {

void settle() { QCoreApplication::processEvents(); }

void ViewTest::TearDown()
{
    view.reset();
    // printTo() does not reach its own reset when print() throws, and the target is global:
    // clearing it here keeps it out of the next test.
    pf::setPrintToPdf(QString());
}

void ViewTest::load(const QString& name, const QString& rows)
{
    const QString target = m_dir.filePath(name);
    // QFile::copy() refuses to overwrite, so loading the same name twice in one test needs this.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TIVOMA_FIXTURES_DIR "/view/") + name, target));
    // The copy takes over the fixture's permissions; a read-only fixture would give a read-only
    // file.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    view = std::make_unique<pf::ReportView>(nullptr, QStringLiteral("dw_1"));
    view->setDataObject(target);
    ASSERT_EQ(view->lastError(), QString());
    if (!rows.isEmpty()) ASSERT_GT(view->importString(rows), 0) << view->lastError().toStdString();
    view->scrollToRow(1);
    widget()->resize(800, 600);
    widget()->show();
    settle();
}

QWidget* ViewTest::viewport() const { return widget()->viewport(); }

QPoint ViewTest::centreOf(const QString& object, long row) const
{
    const QRect r = widget()->objectRect(object, row);
    EXPECT_FALSE(r.isEmpty()) << object.toStdString() << " row " << row << " is not in view";
    return r.center();
}

void ViewTest::key(int k, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    // A focused child, such as an open cell editor, gets the key; focus elsewhere or nowhere falls
    // back to the view.
    if (!target || (target != widget() && !widget()->isAncestorOf(target))) target = widget();
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent up(QEvent::KeyRelease, k, modifiers);
    QApplication::sendEvent(target, &up);
}

void ViewTest::wheel(QPoint at, QPoint angle)
{
    QWheelEvent event(QPointF(at), QPointF(viewport()->mapToGlobal(at)), QPoint(), angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &event);
}

int ViewTest::printTo(const QString& pdf)
{
    pf::setPrintToPdf(pdf);
    const int result = view->print(true);
    pf::setPrintToPdf(QString());
    return result;
}

} // namespace viewtest
