#pragma once
// Workbooks whose structure or sheets are protected, without a password to
// open them, are encrypted all the same, with the default password that the
// file format defines for them; Excel opens them without asking. Their
// workbook stream is decrypted here: RC4 (Excel 97/2000), RC4 CryptoAPI
// (Excel 2002 on) and XOR obfuscation (Excel 95, and Excel 97 on request).
#include "platform/office/sheet_protocol.h"
#include "platform/office/xls_reader/record.h"

#include <optional>
#include <vector>

namespace xls {

// The workbook stream whose FILEPASS record starts at `filePassAt`, decrypted
// into `out` (record headers, the records never encrypted and the sheets'
// places in BOUNDSHEET as they stand); null when it was. Else Protected: the
// workbook has a password of its own to open it, or an encryption not known
// here; or Damaged: the FILEPASS record does not hold what it says.
std::optional<sheet_protocol::SheetRefusal> decryptWorkbookStream(Bytes stream, size_t filePassAt, Biff biff,
                                                                  std::vector<uint8_t>& out);

} // namespace xls
