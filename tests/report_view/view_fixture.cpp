#include "view_fixture.h"

#include "platform/runtime/application.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QWheelEvent>

namespace viewtest {

void settle() { QCoreApplication::processEvents(); }

void ViewTest::TearDown()
{
    view.reset();
    pf::setPrintToPdf(QString());
}

void ViewTest::load(const QString& name, const QString& rows)
{
    const QString target = m_dir.filePath(name);
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TIVOMA_FIXTURES_DIR "/view/") + name, target));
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

namespace {
// To the widget under the point, as the platform delivers it (the cell
// editor, once it is open over a cell, gets the clicks on it).
void sendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QWidget* target = viewport->childAt(at);
    if (!target || !target->isVisible()) target = viewport;
    const QPoint local = target->mapFrom(viewport, at);
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
} // namespace

void ViewTest::press(QPoint at) { sendMouse(viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
void ViewTest::release(QPoint at) { sendMouse(viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

void ViewTest::moveTo(QPoint at, bool buttonDown)
{
    sendMouse(viewport(), QEvent::MouseMove, at, Qt::NoButton, buttonDown ? Qt::LeftButton : Qt::NoButton);
}

void ViewTest::click(QPoint at)
{
    press(at);
    release(at);
}

void ViewTest::doubleClick(QPoint at)
{
    click(at);
    sendMouse(viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    release(at);
}

void ViewTest::drag(QPoint from, QPoint to)
{
    press(from);
    const QPoint step = (to - from) / 4;
    for (int i = 1; i < 4; ++i) moveTo(from + step * i, true);
    moveTo(to, true);
    release(to);
}

void ViewTest::key(int k, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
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

QString ViewTest::pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QImage ViewTest::pdfImage(const QString& pdf, int dpi)
{
    const QString prefix = pdf + QStringLiteral(".page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
    p.waitForFinished(30000);
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace viewtest
