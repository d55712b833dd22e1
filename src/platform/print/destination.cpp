#include "platform/print/destination.h"

#include "platform/print/lpoptions.h"
#include "platform/print/printer_check.h"
#include "platform/print/server_failure.h"

#include <QPrinter>

#include <algorithm>

namespace pf::print {

namespace {

// The page is drawn the way up the printer's settings say: the instance
// cannot turn it.
bool setsTheOrientation(const QByteArray& name) { return name == "landscape" || name == "orientation-requested"; }

QByteArray paperName(const Destination& where, const QPageSize& size)
{
    for (const Paper& own : where.papers)
        if (own.size.isEquivalentTo(size)) return own.name;
    return size.key().toLocal8Bit();
}

// Nothing when the settings leave the sides open (no one chose any): the
// printer's own setting holds.
QByteArray sidesOf(const QPrinter& printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: return {};
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                            : "two-sided-short-edge";
    case QPrinter::DuplexLongSide: return "two-sided-long-edge";
    case QPrinter::DuplexShortSide: return "two-sided-short-edge";
    }
    return {};
}

struct Found {
    PrinterLookup printer;
    JobOptions instanceOptions;
};

} // namespace

bool Destination::stillChosenBy(const QPrinter& p) const
{
    return p.outputFileName() == file && (toFile() || p.printerName() == chosen);
}

Destination destinationOf(const QPrinter& printer)
{
    Destination d;
    d.file = printer.outputFileName();
    d.chosen = printer.printerName();
    if (d.toFile()) {
        d.problem = printerProblem(d);
        return d;
    }
    d.server = serverOfThisThread();
    const QString chosen = d.chosen;
    const Found found = askServer<Found>(
        d.server,
        [chosen](ServerConnection& server) {
            Found f{lookUpPrinter(server, chosen), {}};
            const QString& name = f.printer.printer;
            for (auto& option : instanceOptions(queueOf(name), instanceOf(name)))
                if (!setsTheOrientation(option.first)) f.instanceOptions.push_back(std::move(option));
            return f;
        },
        Found{PrinterLookup{chosen, {}, {}, noAnswer()}, {}});
    d.printer = found.printer.printer;
    d.papers = found.printer.papers;
    d.instanceOptions = found.instanceOptions;
    d.problem = found.printer.problem;
    return d;
}

JobOptions jobOptions(const Destination& where, const QPrinter& settings)
{
    const QPageLayout page = settings.pageLayout();
    JobOptions options;
    options.emplace_back("media", paperName(where, page.pageSize()));
    if (page.orientation() == QPageLayout::Landscape) options.emplace_back("landscape", "true");
    if (const QByteArray sides = sidesOf(settings); !sides.isEmpty()) options.emplace_back("sides", sides);
    if (settings.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(settings.copyCount()));
        if (settings.collateCopies()) options.emplace_back("Collate", "True");
    }
    // The instance's own options fill in what the settings leave open.
    const auto set = [&options](const QByteArray& name) {
        return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
    };
    for (const auto& option : where.instanceOptions)
        if (!set(option.first)) options.push_back(option);
    return options;
}

} // namespace pf::print
