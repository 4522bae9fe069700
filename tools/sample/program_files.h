#pragma once

#include "table_writers.h"
#include "world_model.h"

#include <QString>

// The files of the program folder: the settings file with the view on the
// sample, the parameter file with the census item list, and the user
// database with the item catalogue.
namespace m27::sample {

// False with `error` set when a file could not be written.
bool writeSettingsFile(const WorldModel& world, const QString& binFolder, QString* error);
bool writeParameterFile(const QString& binFolder, QString* error);
// The item catalogue of the user database.
void writeItemCatalogue(TableWriters& tables);
// Rank classes: delivered defaults of a few items, and the user's classes of
// the daytime traffic volume.
void writeRankClasses(TableWriters& tables);

} // namespace m27::sample
