#pragma once
// The export: asks for a file name and writes what a report view shows as
// TAB-separated text (GB18030, CR LF): a heading line, then one line per row,
// with the progress window w_jdt open meanwhile.
namespace pf { class ReportView; }

// 1 when the file is written; 0 when the dialog was cancelled (nothing else
// happens) or another export is running; -1 when the file could not be
// written (said in a message box) or the export was ended by closing w_jdt,
// the view's window or main01 (no file is left behind either way).
int gf_export_data(pf::ReportView& ad_dw);
