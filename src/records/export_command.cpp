#include "records/export_command.h"

#include "records/gf_export_data.h"

namespace records {

void exportCommand(pf::ReportView& view) { gf_export_data(view); }

} // namespace records
