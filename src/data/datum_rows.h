#pragma once

#include "core/datum_table.h"
#include "data/table_row.h"

namespace m27 {

// One row of the datum table TBJGDM as the datum conversion takes it.
DatumRow datumRowOf(const TableRow& row);

} // namespace m27
