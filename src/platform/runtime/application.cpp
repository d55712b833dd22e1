#include "platform/runtime/application.h"
#include "platform/runtime/app_icon.h"
#include "platform/print/printer_settings.h"

#include "platform/runtime/runtime_internal.h"
#include "platform/runtime/window.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QPrinter>

namespace pf {

namespace {
Application* g_instance = nullptr;
// Owned by the Application object, never by a static: when the display goes,
// Qt's X11 plugin calls exit(), and a static would destroy the QApplication
// after Qt's own globals are gone (a crash instead of the plugin's status).
QApplication* g_qt = nullptr;
QString g_pdfPath;
bool g_inExec = false;

// The faces the windows and layouts name, mapped to fonts Debian ships.
void installFontSubstitutes()
{
    const QStringList song = {"AR PL UMing CN", "Noto Serif CJK SC", "Noto Sans CJK SC"};
    const QStringList hei = {"Noto Sans CJK SC", "AR PL UMing CN"};
    const QStringList kai = {"AR PL UKai CN", "AR PL UMing CN", "Noto Serif CJK SC"};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("新宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
    QFont::insertSubstitutions(QStringLiteral("黑体"), hei);
    QFont::insertSubstitutions(QStringLiteral("SimHei"), hei);
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"), hei);
    QFont::insertSubstitutions(QStringLiteral("楷体"), kai);
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), kai);
    QFont::insertSubstitutions(QStringLiteral("Arial"), {"Liberation Sans"});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {"Liberation Serif"});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {"Liberation Mono"});
}
} // namespace

namespace {
// The program speaks Chinese; Qt's own dialogs (file, print setup, message box
// buttons) should too, whatever the desktop's locale.
void installChineseTranslation()
{
    auto* translator = new QTranslator(QApplication::instance());
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

Application::Application(int& argc, char** argv)
{
    g_instance = this;
    if (!QApplication::instance())
        g_qt = new QApplication(argc, argv);
    // Windows are hidden, not closed, when the program closes them; the program
    // decides itself when it ends (its last window closed).
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Welkrona"));
    installFontSubstitutes();
    QApplication::setWindowIcon(appIcon());
    installChineseTranslation();
    // Made now: the default printer's paper comes in the background, before
    // the first window shows a page.
    printer();
    const QString pdf = qEnvironmentVariable("TIVOMA_PRINT_PDF");
    if (!pdf.isEmpty())
        setPrintToPdf(pdf);
}

Application::~Application()
{
    for (Window* w : openWindows())
        close(w);
    runtime::flushClosedWindows();
    g_instance = nullptr;
    delete g_qt;
    g_qt = nullptr;
}

int Application::exec()
{
    if (m_ended || openWindows().empty())
        return 0;
    g_inExec = true;
    const int rc = QApplication::exec();
    g_inExec = false;
    // Windows closed last are destroyed now, while what they use still exists.
    runtime::flushClosedWindows();
    return rc;
}

void Application::halt()
{
    markEnded();
}

void Application::markEnded()
{
    m_ended = true;
    // Only a running loop is told to end: Qt keeps the request and would end
    // every later loop (a response window's) at once.
    if (g_inExec)
        QCoreApplication::exit(0);
}

Application* Application::instance() { return g_instance; }

QPrinter& printer()
{
    // Never destroyed: a printer outliving the application must not be torn down.
    static QPrinter* p = [] {
        QPrinter* made = print::makeSettingsPrinter().release();
        print::takeDefaultPaperLater(*made);
        return made;
    }();
    return *p;
}

void setPrintToPdf(const QString& path)
{
    g_pdfPath = path;
    print::printToFile(printer(), path);
}

QString printToPdf() { return g_pdfPath; }

namespace runtime {
void lastWindowClosed()
{
    if (g_instance)
        g_instance->markEnded();
}
} // namespace runtime

} // namespace pf
