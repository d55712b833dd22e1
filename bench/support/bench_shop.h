#pragma once
// Shop folders for the benchmarks that run the program's real windows, and
// what every benchmark needs: the project's files, medians, the machine's load.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>
#include <vector>

namespace bench {

// A file of the project's source tree, found upward from the program's folder
// (the build tree sits inside the source tree) or the current directory;
// empty when there is none.
QString sourceFile(const QString& relative);
// The demo layouts' folder (with its final slash).
QString demoFolder();
// The benchmarks' catalogue: products 1, 2, … each with a name, prices and an
// EAN-13 barcode of its own, so that a printed label tells which product it is.
// The columns of table ba001, in its order.
const QStringList& catalogueColumns();
// Product `id`'s values in that order (the remark, s14, is null).
QVariantList catalogueProduct(qint64 id);
// Product `id`'s barcode: 69, the id in ten digits, the check digit.
QString productBarcode(qint64 id);
// The product whose barcode `code` is; 0 when it is none of the catalogue's.
qint64 productOfBarcode(const QString& code);
// Products 1 to `count` as the grid's import text: a line each, TAB between the values.
QString catalogueText(int count);
// A shop folder with the demo layouts and products 1 to `products` of the catalogue.
bool makeShop(const QString& folder, int products);
// Let everything posted run, as the event loop would between the user's clicks.
void settle();
// Before the application starts: offscreen, and a runtime folder of the run's
// own for the window-title locks, unless the caller's environment says
// otherwise. The folder lives as long as the returned object.
std::unique_ptr<QTemporaryDir> prepareProgramRun();
// "load average 0.42", for the line that states the machine's load.
QString loadLine();
// One run of a process to its end, in seconds; -1 when it failed (no start,
// a crash, a status other than 0). What it printed goes to *printed; what it
// says on its error output is passed on.
double timeProcess(const QString& program, const QStringList& arguments, QByteArray* printed = nullptr);
// The median of run times (the mean of the middle two for an even count).
double median(std::vector<double> values);

} // namespace bench
