#pragma once
// Shop folders for the benchmarks that run the program's real windows, and
// what every benchmark needs: the project's files, medians, the machine's load.
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace bench {

// A file of the project's source tree, found upward from the program's folder
// (the build tree sits inside the source tree) or the current directory;
// empty when there is none.
QString sourceFile(const QString& relative);
// The demo layouts' folder (with its final slash).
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
// The median of run times (the mean of the middle two for an even count).
double median(std::vector<double> values);

} // namespace bench
