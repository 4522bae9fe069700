#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A GeoPackage of census lines: one layer "sections" in the world geodetic
// system (EPSG:6668), a text attribute per CSV column and a line geometry per
// feature, written in one transaction. A GIS opens the file directly.
namespace m27 {

// A line geometry of several parts, in degrees (longitude, latitude).
struct GeoPoint {
    double longitude = 0;
    double latitude = 0;
};
using GeoLine = std::vector<GeoPoint>;
using GeoLines = std::vector<GeoLine>;

// Whether the file name asks for a GeoPackage (".gpkg", any case).
bool isGeoPackagePath(const QString& path);

class GeoPackageWriter {
public:
    GeoPackageWriter();
    ~GeoPackageWriter();
    GeoPackageWriter(const GeoPackageWriter&) = delete;
    GeoPackageWriter& operator=(const GeoPackageWriter&) = delete;

    // Creates the file (replacing one there) with a field per column name;
    // repeated names get "_2", "_3", … so that every field has its own name.
    bool open(const QString& path, const QStringList& columns);
    // One feature: the values in column order (missing ones empty, further
    // ones dropped) and its geometry (none when empty).
    bool add(const QStringList& values, const GeoLines& geometry);
    // Ends the transaction and closes the file.
    bool commit();
    // Drops everything written; a file that was there stays as it was.
    void cancel();

    const QString& error() const { return error_; }

private:
    struct Dataset;
    std::unique_ptr<Dataset> dataset_;
    QString path_;
    QString writing_; // the file being written, renamed to path_ at the end
    QString error_;
    int columnCount_ = 0;
};

} // namespace m27
