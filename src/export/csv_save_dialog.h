#pragma once

#include <QString>

class QWidget;

namespace m27 {

// The save dialog every CSV output offers: the proposed file name, CSV files
// first, ".csv" added to a name typed without it. Returns the chosen path, or
// empty when the dialog was cancelled.
QString chooseCsvFile(QWidget* parent, const QString& proposed);

// The same with GeoPackage files offered beside CSV: a name typed without
// its ending takes ".gpkg" when that kind is chosen.
QString chooseCsvOrGeoPackageFile(QWidget* parent, const QString& proposed);

} // namespace m27
