#pragma once
// Shop folders for the benchmarks that run the program's real windows.
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace bench {

// The demo layouts, found upward from the program's folder or the current directory.
QString demoFolder();
// A shop folder with the demo layouts and a catalogue of `products` labelled products.
bool makeShop(const QString& folder, int products);
// Let everything posted run, as the event loop would between the user's clicks.
void settle();
// Before the application starts: offscreen, and a runtime folder of the run's
// own for the window-title locks, unless the caller's environment says
// otherwise. The folder lives as long as the returned object.
std::unique_ptr<QTemporaryDir> prepareProgramRun();
// "load average 0.42", for the line that states the machine's load.
QString loadLine();

} // namespace bench
