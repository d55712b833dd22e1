#pragma once
// "导出" of main01 and of the import window: export the window's grid.
namespace pf { class ReportView; }

namespace records {

// Hands the view to the export and ignores its result. A click while an export
// is running does nothing.
void exportCommand(pf::ReportView& view);

} // namespace records
