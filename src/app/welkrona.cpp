#include "app/welkrona.h"

#include "app/globals.h"
#include "catalogue/main01.h"
#include "platform/runtime/application.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window_lookup.h"

#include <QCoreApplication>

namespace {
// The support numbers shown in the main window's title, kept in one place.
const QString kSupportGroup = QStringLiteral("000000");
const QString kSupportQq = QStringLiteral("000000");

// The catalogue database, a bare name looked up in the current directory.
const QString kDataFile = QStringLiteral("Welkrona.mdb");

void endProgram()
{
    if (auto* app = pf::Application::instance())
        app->halt();
}
} // namespace

QString mainWindowTitle()
{
    return QStringLiteral("Tivoma1.39R1(Orlenta)") + QString(9, u' ') + QStringLiteral("技术支持")
           + QString(2, u' ') + QStringLiteral("QQ群:") + kSupportGroup + QString(2, u' ')
           + QStringLiteral("QQ:") + kSupportQq;
}

void Welkrona::create()
{
    QCoreApplication::setApplicationName(QStringLiteral("Welkrona"));
    pf::message(); // the message object first, then the transaction
    if (!sqlca)
        sqlca = new pf::Transaction();
}

void Welkrona::open(const QString& /*commandline: the program has no options*/)
{
    m_started = false;
    const QString datapath1 = kDataFile;

    // One copy at a time: a running copy shows its main window under this exact
    // title. The title is taken now, before connecting, so that a copy started
    // at the same moment finds it; main01 holds it from its open on.
    const std::unique_ptr<pf::TitleClaim> starting = pf::claimTitle(mainWindowTitle());
    if (!starting) {
        pf::messageBox(QStringLiteral("提示信息"), QStringLiteral("Tivoma已经运行！"));
        endProgram();
        return;
    }

    sqlca->DBMS = QStringLiteral("OLE DB");
    sqlca->setAutoCommit(false);
    sqlca->DBParm = QStringLiteral("PROVIDER='Microsoft.Jet.OLEDB.4.0',DATASOURCE='") + datapath1
                    + QStringLiteral("'");
    sqlca->connect();
    if (sqlca->SQLCode == -1) {
        pf::messageBox(QStringLiteral("连接错误"), sqlca->SQLErrText);
        endProgram();
        return;
    }

    m_started = true;
    pf::open(main01);
}

void Welkrona::destroy()
{
    delete sqlca;
    sqlca = nullptr;
}
