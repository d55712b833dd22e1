#pragma once
// Shop folders for the benchmarks that run the program's real windows.
#include <QString>

namespace bench {

// The demo layouts, found upward from the program's folder or the current directory.
QString demoFolder();
// A shop folder with the demo layouts and a catalogue of `products` labelled products.
bool makeShop(const QString& folder, int products);
// Let everything posted run, as the event loop would between the user's clicks.
void settle();
// "load average 0.42", for the line that states the machine's load.
QString loadLine();

} // namespace bench
