#pragma once

#include "data/table_schema.h"

#include <QString>

namespace m27 {

// Creates the database file of one folder with every table of that folder,
// its key and its named indexes, all empty. Used by the sample generator, the
// importer of delivered data and the tests; the viewer itself creates no
// table. Fails, changing nothing, when the file already holds any table.
bool createTableDatabase(const QString& path, TableDatabase database, QString* error);

} // namespace m27
