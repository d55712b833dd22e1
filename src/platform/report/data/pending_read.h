#pragma once
// The open query of a retrieve read in steps.
#include "platform/report/data/read_only_query.h"
#include "platform/report/data/row_buffer.h"
#include "platform/report/data/data_store.h"

namespace pf::report {

struct DataStore::PendingRead {
    Statement statement;
    sqlite3* db = nullptr;
    codec::RowEncoder scratch;
};

} // namespace pf::report
