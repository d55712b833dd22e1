// Tivoma: keep a shop's product catalogue and print its price labels.
#include "app/welkrona.h"
#include "platform/runtime/application.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    pf::Application app(argc, argv);
    Welkrona welkrona;
    welkrona.create();
    welkrona.open(QCoreApplication::arguments().mid(1).join(u' '));
    const int rc = welkrona.started() ? app.exec() : 0;
    welkrona.destroy();
    return rc;
}
