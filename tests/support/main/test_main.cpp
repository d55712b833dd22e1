// Every test program: one application for the whole run, offscreen unless a
// display is chosen, and its own folder for window-title locks so that test
// programs running side by side never see each other's windows.
#include "platform/runtime/application.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir(QDir::tempPath() + QStringLiteral("/tivoma-test-run-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("TIVOMA_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("TIVOMA_RUNTIME_DIR", runtimeDir.path().toUtf8());
    // No test reaches a real printer, whatever the environment names: unless
    // a test starts a print server of its own, the print server is a socket
    // nobody listens on.
    qputenv("CUPS_SERVER", (runtimeDir.path() + QStringLiteral("/no-print-server")).toUtf8());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // Outside the shop fixture no dialog may wait for a click either.
    if (qEnvironmentVariableIsEmpty("TIVOMA_DIALOGS_TO_STDERR"))
        qputenv("TIVOMA_DIALOGS_TO_STDERR", "1");
    testing::InitGoogleTest(&argc, argv);
    pf::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
