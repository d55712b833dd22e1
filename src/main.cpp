// Tivoma: keep a shop's product catalogue and print its price labels.
#include "app/welkrona.h"
#include "platform/runtime/application.h"
#include "platform/runtime/events.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    pf::Application app(argc, argv);
    Welkrona welkrona;
    welkrona.create();
    // The open event runs as a handler: a runtime error stops it, not the program.
    const QString commandline = QCoreApplication::arguments().mid(1).join(u' ');
    pf::dispatch([&] { welkrona.open(commandline); });
    const int rc = welkrona.started() ? app.exec() : 0;
    welkrona.destroy();
    return rc;
}
