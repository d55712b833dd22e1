#pragma once
// Enter in a grid moves on as Tab does: the grid is sent the key-down message
// for Tab and the Enter itself counts as handled. Shared by the catalogue grid
// and the record editor's view.
namespace pf { class ReportView; }

namespace catalogue {

long enterAsTab(pf::ReportView& view);

} // namespace catalogue
