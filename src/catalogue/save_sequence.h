#pragma once
// The one way the program writes a report view's changes to the database:
// connect again, update, commit. A failed update or commit is rolled back and
// the database's message shown; the view keeps every pending change, so the
// caller must not retrieve again. The catalogue save, the import window's save
// and the record editor's save all run it and add their own steps around it.
namespace pf { class ReportView; class Transaction; }

namespace catalogue {

// True when the view's changes are in the database.
bool saveSequence(pf::ReportView& view, pf::Transaction& transaction);

} // namespace catalogue
