#pragma once
// A number cell as the sheet shows it: by its cell format, a plain number, a
// date, a date with its time, a time of day, or a duration.
#include <cstdint>
#include <string>
#include <string_view>

namespace xls {

enum class CellShown : uint8_t { Number, Date, DateTime, Time, Duration };

// What a format code shows a number as: dates when it has year and month or
// month and day, a time when it has hours and minutes or minutes and seconds,
// both when it has year, month, day and hours; a duration when it counts
// elapsed hours, minutes or seconds ([h], [mm], [ss] …) and has no year or
// day. Quoted text, escaped characters and bracketed colours or locales do
// not count; only the first section (up to ';') counts.
CellShown formatShows(std::u16string_view code);
// The built-in formats by number: 14-17 dates, 22 date and time, 18-21, 45
// and 47 times, 46 a duration; in the Chinese, Japanese and Korean Excels also 27-31, 36,
// 50-54, 57 and 58 dates, 32-35, 55 and 56 times; everything else numbers.
CellShown builtInFormatShows(uint16_t format);

// The text of a number: whole numbers exactly ("1234567"), others with up to
// 15 significant digits and no trailing zeros; dates as yyyy-MM-dd, times as
// HH:mm:ss, durations as their whole hours, then :mm:ss (3.25 days are
// 78:00:00). A date or duration outside the years 1900 (1904) to 9999 reads
// as a number.
void cellText(double value, CellShown shown, bool date1904, std::u16string& out);

} // namespace xls
