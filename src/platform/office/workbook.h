#pragma once
// Excel 97-2003 workbooks (.xls, BIFF 2 to 8) read in the program through
// FreeXL: no office suite and no clipboard are involved.
#include "platform/office/string_table.h"

namespace pf::office {

// The worksheet the workbook was saved with in front (the first when it names
// none), one row of field texts per sheet row from the top
// (numbers are sheet row numbers, 1-based); rows without any value are left
// out. Cells read as the sheet shows them: text as text, whole numbers
// without ".0", other numbers with up to 15 significant digits, dates as
// yyyy-MM-dd (with HH:mm:ss when they hold a time), an empty cell as "".
StringTable readWorkbook(const QString& path);

} // namespace pf::office
