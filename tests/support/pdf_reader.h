#pragma once
// Reading back what a print wrote to a PDF file, with the poppler tools.
#include <QImage>
#include <QString>

namespace test {

// The text of a PDF file (pdftotext -layout), empty when it cannot be read.
QString pdfText(const QString& pdf);
// The first page rendered at `dpi` into <pngPrefix>.png and loaded; a null
// image when it cannot be rendered.
QImage pdfFirstPage(const QString& pdf, int dpi, const QString& pngPrefix);
// What zbarimg reads from an image, one symbol a line ("EAN-13:6901234567892",
// or only the digits with `raw`); empty when nothing.
QString scanBarcodes(const QString& png, bool raw = false);

} // namespace test
