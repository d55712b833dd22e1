// Tivoma: keep a shop's product catalogue and print its price labels.
#include "app/welkrona.h"
#include "platform/runtime/application.h"
#include "platform/runtime/events.h"

#include <QString>
#include <QStringList>

int main(int argc, char** argv)
{
    // The program takes no options, and Qt gets none of the command line
    // ("-reverse" would mirror every window, "-platform" could end the start).
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    pf::Application app(qtArgc, qtArgv);
    Welkrona welkrona;
    welkrona.create();
    // The open event runs as a handler: a runtime error stops it, not the program.
    const QString commandline = arguments.join(u' ');
    pf::dispatch([&] { welkrona.open(commandline); });
    const int rc = welkrona.started() ? app.exec() : 0;
    welkrona.destroy();
    return rc;
}
