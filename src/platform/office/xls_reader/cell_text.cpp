#include "platform/office/xls_reader/cell_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace xls {

namespace {
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

void appendAscii(std::u16string& out, const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) out.push_back(char16_t(text[i]));
}

// Up to 15 significant digits in plain decimal notation: 1.25E-20 reads
// "0.0000000000000000000125", 1E+20 "100000000000000000000".
void plainDecimal(double v, std::u16string& out)
{
    char scientific[32];
    char* end = std::to_chars(scientific, scientific + sizeof scientific, v, std::chars_format::scientific, 14).ptr;
    const char* e = std::find(scientific, end, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    char digits[16]; // the significant digits, without trailing zeros
    int count = 0;
    for (const char* p = scientific; p != e; ++p)
        if (*p >= '0' && *p <= '9') digits[count++] = *p;
    while (count > 1 && digits[count - 1] == '0') --count;
    if (v < 0) out.push_back(u'-');
    const int point = exponent + 1; // digits before the decimal point
    if (point <= 0) {
        out.append(u"0.");
        out.append(size_t(-point), u'0');
        appendAscii(out, digits, size_t(count));
    } else if (point >= count) {
        appendAscii(out, digits, size_t(count));
        out.append(size_t(point - count), u'0');
    } else {
        appendAscii(out, digits, size_t(point));
        out.push_back(u'.');
        appendAscii(out, digits + point, size_t(count - point));
    }
}

void wholeNumber(long long n, std::u16string& out)
{
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    appendAscii(out, buffer, size_t(end - buffer));
}

void numberText(double v, std::u16string& out)
{
    if (std::isnan(v)) {
        out.push_back(u'0');
    } else if (std::trunc(v) == v && std::fabs(v) < 1e18) {
        wholeNumber(static_cast<long long>(v), out);
    } else if (std::isinf(v)) {
        appendAscii(out, v < 0 ? "-inf" : "inf", v < 0 ? 4 : 3);
    } else if (const double cents = v * 100; std::fabs(v) < 1e9 && std::trunc(cents) == cents) {
        // Prices, most numbers of a shop's sheet: whole hundredths. Below 10^9
        // a number that many hundredths shows as them in 15 digits too.
        const long long whole = static_cast<long long>(std::fabs(cents));
        if (v < 0) out.push_back(u'-');
        wholeNumber(whole / 100, out);
        out.push_back(u'.');
        out.push_back(char16_t(u'0' + whole / 10 % 10));
        if (whole % 10) out.push_back(char16_t(u'0' + whole % 10));
    } else {
        plainDecimal(v, out);
    }
}

// Year, month and day of a day counted from 1970-01-01.
void civil(long long days, int& y, int& m, int& d)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

constexpr long long kLastDay = 2958465; // 9999-12-31 in the 1900 count
} // namespace

CellShown formatShows(std::u16string_view code)
{
    bool y = false, m = false, d = false, h = false, s = false, elapsed = false;
    auto count = [&](char16_t c) {
        switch (lower(c)) {
        case u'y': y = true; break;
        case u'm': m = true; break;
        case u'd': d = true; break;
        case u'h': h = true; break;
        case u's': s = true; break;
        default: break;
        }
    };
    for (size_t i = 0; i < code.size(); ++i) {
        const char16_t c = code[i];
        if (c == u';') break;
        if (c == u'"') {
            const size_t close = code.find(u'"', i + 1);
            if (close == std::u16string_view::npos) break;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown as it stands (or is spacing)
        } else if (c == u'[') {
            const size_t close = code.find(u']', i + 1);
            if (close == std::u16string_view::npos) break;
            // Elapsed time ([h], [mm], [ss]) counts; colours and locales do not.
            const std::u16string_view inside = code.substr(i + 1, close - i - 1);
            if (!inside.empty() && inside.find_first_not_of(u"hHmMsS") == std::u16string_view::npos) {
                elapsed = true;
                for (char16_t e : inside) count(e);
            }
            i = close;
        } else {
            count(c);
        }
    }
    if (elapsed && !y && !d) return CellShown::Duration;
    if (y && m && d && h) return CellShown::DateTime;
    if ((y && m) || (m && d)) return CellShown::Date;
    if ((h && m) || (m && s)) return CellShown::Time;
    return CellShown::Number;
}

CellShown builtInFormatShows(uint16_t format)
{
    if (format >= 14 && format <= 17) return CellShown::Date;
    if (format == 22) return CellShown::DateTime;
    if (format == 46) return CellShown::Duration; // [h]:mm:ss
    if ((format >= 18 && format <= 21) || format == 45 || format == 47) return CellShown::Time;
    // The formats Excel builds in for Chinese, Japanese and Korean: years
    // and months, months and days, and hours with minutes (and seconds).
    if ((format >= 27 && format <= 31) || format == 36 || (format >= 50 && format <= 54) || format == 57 || format == 58)
        return CellShown::Date;
    if ((format >= 32 && format <= 35) || format == 55 || format == 56) return CellShown::Time;
    return CellShown::Number;
}

void cellText(double value, CellShown shown, bool date1904, std::u16string& out)
{
    out.clear();
    const double whole = std::floor(value);
    const bool inRange = std::isfinite(value) && value >= 0 && whole <= double(kLastDay - (date1904 ? 1462 : 0));
    if (shown == CellShown::Number || !inRange) {
        numberText(value, out);
        return;
    }
    long long days = static_cast<long long>(whole);
    // A duration counts its whole days into its hours; a time of day leaves them.
    long long seconds = std::llround((shown == CellShown::Duration ? value : value - whole) * 86400.0);
    if (shown != CellShown::Duration && seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    char buffer[32];
    int length = 0;
    if (shown == CellShown::Date || shown == CellShown::DateTime) {
        int y, m, d;
        if (date1904) {
            civil(days - 24107, y, m, d); // 1904-01-01 is day 0
        } else if (days == 60) {
            y = 1900, m = 2, d = 29; // the day the 1900 count has and the calendar has not
        } else {
            civil(days - (days < 60 ? 25568 : 25569), y, m, d);
        }
        length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, m, d);
    }
    if (shown != CellShown::Date) {
        length += std::snprintf(buffer + length, sizeof buffer - size_t(length), "%s%02lld:%02lld:%02lld",
                                shown == CellShown::DateTime ? " " : "", seconds / 3600, seconds / 60 % 60,
                                seconds % 60);
    }
    appendAscii(out, buffer, size_t(length));
}

} // namespace xls
