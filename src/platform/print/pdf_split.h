#pragma once
// Hands out the pages of a finished PDF document as documents of their own:
// each part gets the resources its pages use (fonts, pictures) copied as they
// are, without drawing or compressing anything again.
#include <QByteArray>
#include <QString>
#include <vector>

namespace pf::print {

struct PageRange {
    int first = 0;  // 0-based
    int count = 1;
};

// One document per range, in order; empty with *error set (in the shop's
// words) when the source cannot be read or a range lies outside it.
std::vector<QByteArray> splitPdf(const QByteArray& source, const std::vector<PageRange>& parts, QString* error);

} // namespace pf::print
