#include "platform/print/destination.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cups/cups.h>

namespace pf::print {

namespace {

// Attributes that come with a printer's options but describe the printer, not a job.
bool describesThePrinter(const QByteArray& name)
{
    return name.startsWith("printer-") || name.startsWith("marker-") || name == "device-uri";
}

// The page is drawn the way up the printer's settings say: the instance
// cannot turn it.
bool setsTheOrientation(const QByteArray& name) { return name == "landscape" || name == "orientation-requested"; }

JobOptions optionsOfInstance(const Destination& d)
{
    JobOptions options;
    const QByteArray queue = d.queue(), instance = d.instance();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) return options;
    for (int i = 0; i < dest->num_options; ++i) {
        const QByteArray name(dest->options[i].name);
        if (!describesThePrinter(name) && !setsTheOrientation(name))
            options.emplace_back(name, QByteArray(dest->options[i].value));
    }
    cupsFreeDests(1, dest);
    return options;
}

QByteArray paperName(const Destination& where, const QPageSize& size)
{
    for (const QPageSize& own : where.papers)
        if (own.isEquivalentTo(size)) return own.key().toLocal8Bit();
    return size.key().toLocal8Bit();
}

QByteArray sidesOf(const QPrinter& printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: return "one-sided";
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                            : "two-sided-short-edge";
    case QPrinter::DuplexLongSide: return "two-sided-long-edge";
    case QPrinter::DuplexShortSide: return "two-sided-short-edge";
    }
    return "one-sided";
}

} // namespace

bool Destination::stillChosenBy(const QPrinter& p) const
{
    const bool isPdf = p.outputFormat() == QPrinter::PdfFormat;
    return isPdf == pdf && (isPdf ? p.outputFileName() == file : p.printerName() == chosen);
}

Destination destinationOf(const QPrinter& printer)
{
    Destination d;
    d.pdf = printer.outputFormat() == QPrinter::PdfFormat;
    d.chosen = printer.printerName();
    // Without any printer the printer falls back to a PDF writer with no file.
    if (d.pdf) {
        d.file = printer.outputFileName();
        return d;
    }
    d.printer = d.chosen.isEmpty() ? QPrinterInfo::defaultPrinterName() : d.chosen;
    if (d.printer.isEmpty()) return d;
    d.papers = QPrinterInfo::printerInfo(d.printer).supportedPageSizes();
    d.instanceOptions = optionsOfInstance(d);
    return d;
}

JobOptions jobOptions(const Destination& where, const QPrinter& settings)
{
    const QPageLayout page = settings.pageLayout();
    JobOptions options;
    options.emplace_back("media", paperName(where, page.pageSize()));
    if (page.orientation() == QPageLayout::Landscape) options.emplace_back("landscape", "true");
    options.emplace_back("sides", sidesOf(settings));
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
