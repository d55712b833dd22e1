#pragma once
// A document of glabels-3-batch, the label program that the render benchmark
// measures against, for the same job as one of our label layouts: the
// layout's detail objects (boxes, lines, its picture, texts, columns as merge
// fields in the same fonts, the barcode column as an EAN-13 barcode), the
// labels stacked on A4 as our print stacks them, merged from a TAB text of
// the catalogue's products with their values as the layout shows them.
#include <QString>

namespace bench {

struct GlabelsJob {
    QString document;  // the .glabels file written
    QString mergeText; // the products' values it merges
    int labelsPerPage = 0;
};

// Writes the document and its merge text for products 1 to `products` of the
// catalogue into `folder`; labelsPerPage 0, with *error saying why, when it cannot.
GlabelsJob writeGlabelsJob(const QString& layoutFile, int products, const QString& folder, QString* error);

} // namespace bench
