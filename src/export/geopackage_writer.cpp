/*
 * Writes lines with text attributes to a GeoPackage through GDAL, under a temporary name that
 * takes the target's place at the end. open() makes the file, its layer and fields and starts a
 * transaction; add() puts one feature into it; commit() or cancel() ends it and closes the file.
 * The dataset held between these calls and error_ decide whether add() and commit() still do
 * anything.
 */
#include "export/geopackage_writer.h"

#include <QFile>
#include <QSet>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

namespace m27 {

namespace {

const QString kCannotWrite = QStringLiteral("ファイルを書き込めませんでした。\r\n");

} // namespace

struct GeoPackageWriter::Dataset {
    GDALDatasetH dataset = nullptr;
    OGRLayerH layer = nullptr;
    OGRSpatialReferenceH srs = nullptr;

    ~Dataset() {
        // The layer belongs to the dataset and goes with it; the reference to the spatial
        // reference system is this struct's own and is released apart.
        if (dataset)
            GDALClose(dataset);
        if (srs)
            OSRRelease(srs);
    }
};

bool isGeoPackagePath(const QString& path) {
    return path.endsWith(QStringLiteral(".gpkg"), Qt::CaseInsensitive);
}

GeoPackageWriter::GeoPackageWriter() = default;
GeoPackageWriter::~GeoPackageWriter() = default;

bool GeoPackageWriter::open(const QString& path, const QStringList& columns) {
    path_ = path;
    // Written beside the file and put in its place only when complete, so
    // that a stopped or failed export leaves the old file as it was. The
    // temporary name keeps the GeoPackage ending, which the writer expects.
    writing_ = path + QStringLiteral(".writing.gpkg");
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName("GPKG");
    if (!driver) {
        error_ = kCannotWrite + path;
        return false;
    }
    // A file left by an export that was cut short would stand in the way of creating the new one.
    QFile::remove(writing_);
    dataset_ = std::make_unique<Dataset>();
    dataset_->dataset =
        GDALCreate(driver, QFile::encodeName(writing_).constData(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!dataset_->dataset) {
        error_ = kCannotWrite + path;
        return false;
    }
    dataset_->srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(dataset_->srs, 6668);
    // EPSG:6668 puts latitude first by definition; this order makes x the longitude, as add()
    // passes its points.
    OSRSetAxisMappingStrategy(dataset_->srs, OAMS_TRADITIONAL_GIS_ORDER);
    dataset_->layer = GDALDatasetCreateLayer(dataset_->dataset, "sections", dataset_->srs,
                                             wkbMultiLineString, nullptr);
    if (!dataset_->layer) {
        error_ = kCannotWrite + path;
        return false;
    }
    QSet<QString> used;
    for (const QString& column : columns) {
        QString name = column.isEmpty() ? QStringLiteral("field") : column;
        // SQLite column names ignore case, so names are compared in lower case: "A", "a", "A"
        // become "A", "a_2", "A_3".
        for (int n = 2; used.contains(name.toLower()); ++n)
            name = column + QStringLiteral("_%1").arg(n);
        used.insert(name.toLower());
        OGRFieldDefnH field = OGR_Fld_Create(name.toUtf8().constData(), OFTString);
        // The layer copies the definition, so it is destroyed before the result is looked at, on
        // success and failure alike.
        const OGRErr created = OGR_L_CreateField(dataset_->layer, field, TRUE);
        OGR_Fld_Destroy(field);
        if (created != OGRERR_NONE) {
            error_ = kCannotWrite + path;
            return false;
        }
    }
    columnCount_ = int(columns.size());
    if (GDALDatasetStartTransaction(dataset_->dataset, FALSE) != OGRERR_NONE) {
        error_ = kCannotWrite + path;
        return false;
    }
    return true;
}

bool GeoPackageWriter::add(const QStringList& values, const GeoLines& geometry) {
    if (!dataset_ || !dataset_->layer || !error_.isEmpty())
        return false;
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(dataset_->layer));
    for (int i = 0; i < columnCount_ && i < values.size(); ++i)
        OGR_F_SetFieldString(feature, i, values[i].toUtf8().constData());
    if (!geometry.empty()) {
        OGRGeometryH lines = OGR_G_CreateGeometry(wkbMultiLineString);
        for (const GeoLine& part : geometry) {
            // A line needs two points; a shorter part is left out and the others are kept.
            if (part.size() < 2)
                continue;
            OGRGeometryH line = OGR_G_CreateGeometry(wkbLineString);
            for (const GeoPoint& p : part)
                OGR_G_AddPoint_2D(line, p.longitude, p.latitude);
            OGR_G_AddGeometryDirectly(lines, line);
        }
        // The "Directly" calls hand over ownership: the part to the collection, the collection to
        // the feature, and OGR_F_Destroy frees them together.
        OGR_F_SetGeometryDirectly(feature, lines);
    }
    const OGRErr created = OGR_L_CreateFeature(dataset_->layer, feature);
    OGR_F_Destroy(feature);
    if (created != OGRERR_NONE) {
        error_ = kCannotWrite + path_;
        return false;
    }
    return true;
}

bool GeoPackageWriter::commit() {
    if (!dataset_ || !error_.isEmpty())
        return false;
    const bool committed = GDALDatasetCommitTransaction(dataset_->dataset) == OGRERR_NONE;
    dataset_.reset(); // closes the file
    // QFile::rename does not overwrite, so the old file is removed first; after a failed
    // transaction neither step runs and it stays.
    if (committed && (!QFile::exists(path_) || QFile::remove(path_)) &&
        QFile::rename(writing_, path_))
        return true;
    QFile::remove(writing_);
    error_ = kCannotWrite + path_;
    return false;
}

void GeoPackageWriter::cancel() {
    if (dataset_ && dataset_->dataset)
        GDALDatasetRollbackTransaction(dataset_->dataset);
    dataset_.reset();
    QFile::remove(writing_);
}

} // namespace m27
