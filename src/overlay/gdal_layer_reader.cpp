/*
 * Looks for a usable layer in a vector file and, in a separate call, copies that layer's shapes
 * and names. The search goes through the layers in file order, classes each by the geometries it
 * holds and describes the first usable one in a PolygonFile. The reading call takes that
 * PolygonFile, opens the path afresh and finds the layer again by name. No GDAL handle outlives
 * either call, so the PolygonFile is the one link between them. Failure is an empty result with a
 * message in error.
 */
#include "overlay/gdal_layer_reader.h"

#include "overlay/gdal_session.h"
#include "overlay/polygon_file_messages.h"

#include <QFile>
#include <QFileInfo>
#include <cpl_conv.h>
#include <gdal.h>
#include <memory>
#include <ogr_api.h>
#include <ogr_srs_api.h>

namespace m27 {

namespace {

// Closes the dataset on whichever return is taken. unique_ptr skips the deleter for null, so a
// failed open needs no special case. Layer handles are borrowed from the dataset and end with it.
struct DatasetCloser {
    void operator()(GDALDatasetH dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<void, DatasetCloser>;
// A feature read from a layer belongs to its reader. The geometry is borrowed from the feature, so
// its points must be copied before the loop turn ends.
struct FeatureDestroyer {
    void operator()(OGRFeatureH feature) const { OGR_F_Destroy(feature); }
};
using Feature = std::unique_ptr<void, FeatureDestroyer>;

Dataset openDataset(const QString& path) {
    return Dataset(GDALOpenEx(QFile::encodeName(path).constData(),
                              GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
}

enum class Kind { None, Lines, Areas, Other };

// wkbFlatten drops the Z and M flags, so a polygon with heights still counts as Areas. An unknown
// type gives None: undecided for a layer's declared type, but unusable for an actual geometry.
Kind kindOf(OGRwkbGeometryType type) {
    switch (wkbFlatten(type)) {
    case wkbLineString:
    case wkbMultiLineString:
        return Kind::Lines;
    case wkbPolygon:
    case wkbMultiPolygon:
        return Kind::Areas;
    case wkbUnknown:
        return Kind::None;
    default:
        return Kind::Other;
    }
}

// The kind of every geometry of the layer: None when it has none, Other when
// it holds points, curves, collections or lines and areas mixed.
Kind layerKind(OGRLayerH layer, bool* mixed) {
    Kind kind = Kind::None;
    OGR_L_ResetReading(layer);
    while (const Feature feature{OGR_L_GetNextFeature(layer)}) {
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature.get());
        // Features without a shape have no say: null shapes among polygons still make a layer of
        // Areas.
        if (!geometry || OGR_G_IsEmpty(geometry))
            continue;
        const Kind k = kindOf(OGR_G_GetGeometryType(geometry));
        if (k == Kind::Other || k == Kind::None)
            return Kind::Other;
        // The first shape fixes the kind: with line, line, polygon the scan stops at the third.
        // The flag is set but not cleared here, so it carries over to the caller's later layers.
        if (kind != Kind::None && k != kind) {
            *mixed = true;
            return Kind::Other;
        }
        kind = k;
    }
    if (kind == Kind::None)
        kind = kindOf(OGR_L_GetGeomType(layer)); // an empty layer as declared
    return kind;
}

// Reduces GDAL's field types to the dBASE letters used for field descriptors. Types not named
// here, such as times and lists, become character fields.
char dbaseTypeOf(OGRFieldType type) {
    switch (type) {
    case OFTInteger:
    case OFTInteger64:
        return 'N';
    case OFTReal:
        return 'F';
    case OFTDate:
    case OFTDateTime:
        return 'D';
    default:
        return 'C';
    }
}

QByteArray wktOf(OGRLayerH layer) {
    OGRSpatialReferenceH reference = OGR_L_GetSpatialRef(layer);
    if (!reference)
        return {};
    char* text = nullptr;
    QByteArray wkt;
    if (OSRExportToWkt(reference, &text) == OGRERR_NONE && text)
        wkt = text;
    // The exported text is allocated for the caller and must go back through CPLFree, which
    // accepts null. The byte array already has its own copy.
    CPLFree(text);
    return wkt;
}

void appendPart(OGRGeometryH line, FileShape& shape) {
    const int count = OGR_G_GetPointCount(line);
    if (count <= 0)
        return;
    // Taken before the points are added, so it is the index of the part's first point: rings of 5
    // and 4 points give starts 0 and 5. An empty part is skipped above, as its start would equal
    // the next part's.
    shape.partStarts.push_back(int(shape.points.size()));
    for (int i = 0; i < count; ++i)
        shape.points.push_back({OGR_G_GetX(line, i), OGR_G_GetY(line, i)});
}

// Lines and the rings of areas (outer ring, then its holes) as parts.
void appendParts(OGRGeometryH geometry, FileShape& shape) {
    switch (wkbFlatten(OGR_G_GetGeometryType(geometry))) {
    case wkbLineString:
        appendPart(geometry, shape);
        break;
    case wkbPolygon:
    case wkbMultiLineString:
    case wkbMultiPolygon:
        // Recursion flattens the nesting: two polygons, the first with a hole, give three parts in
        // a row, with no mark where the second polygon begins.
        for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i)
            appendParts(OGR_G_GetGeometryRef(geometry, i), shape);
        break;
    default:
        // A polygon's rings come back as linear rings (line strings).
        if (OGR_G_GetPointCount(geometry) > 0)
            appendPart(geometry, shape);
        break;
    }
}

OGRLayerH layerByName(GDALDatasetH dataset, const QString& name) {
    return GDALDatasetGetLayerByName(dataset, name.toUtf8().constData());
}

} // namespace

std::optional<PolygonFile> openGdalLayerFile(const QString& path, QString* error) {
    // Declared before the dataset so that it is destroyed after it, and closing still happens
    // within the session.
    const GdalSession gdal;
    const Dataset dataset = openDataset(path);
    if (!dataset) {
        *error = QStringLiteral("ファイル「%1」を開けないか、取り込めない形式です。")
                     .arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    bool mixed = false;
    bool other = false;
    for (int l = 0; l < GDALDatasetGetLayerCount(dataset.get()); ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(dataset.get(), l);
        const Kind kind = layerKind(layer, &mixed);
        if (kind != Kind::Lines && kind != Kind::Areas) {
            other = other || kind == Kind::Other;
            continue;
        }
        const std::optional<FileCoordinateSystem> system =
            FileCoordinateSystem::fromWkt(wktOf(layer));
        // An unusable coordinate system ends the search, even if a later layer could be read.
        if (!system) {
            *error = QStringLiteral("レイヤの座標系を経緯度に変換できないため取り込めません。");
            return std::nullopt;
        }
        PolygonFile file;
        file.path = path;
        file.layerName = QString::fromUtf8(OGR_L_GetName(layer));
        file.isPolygon = kind == Kind::Areas;
        // TRUE makes GDAL count by reading the features when the format has no quick count.
        file.recordCount = int(OGR_L_GetFeatureCount(layer, TRUE));
        file.declaresWorldDatum = system->declaresWorldDatum();
        OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
        for (int f = 0; f < OGR_FD_GetFieldCount(definition); ++f) {
            OGRFieldDefnH field = OGR_FD_GetFieldDefn(definition, f);
            file.fields.push_back({QString::fromUtf8(OGR_Fld_GetNameRef(field)),
                                   dbaseTypeOf(OGR_Fld_GetType(field)), OGR_Fld_GetWidth(field),
                                   OGR_Fld_GetPrecision(field)});
        }
        file.hasAttributes = !file.fields.empty();
        return file;
    }
    // A mixed layer sets other as well, so mixed has to be tested first.
    if (mixed)
        *error = QStringLiteral("ポリラインとポリゴンが混在しているため取り込めません。\r\n"
                                "どちらか一方のデータのみ取込可能です。");
    else if (other)
        *error = wrongShapeTypeMessage();
    else
        *error = QStringLiteral("取り込めるレイヤがありません。");
    return std::nullopt;
}

std::optional<PolygonFileContents> readGdalLayer(const PolygonFile& file, int nameField,
                                                 QString* error) {
    const GdalSession gdal;
    const Dataset dataset = openDataset(file.path);
    OGRLayerH layer = dataset ? layerByName(dataset.get(), file.layerName) : nullptr;
    if (!layer) {
        *error = unreadableFileMessage(file.path);
        return std::nullopt;
    }
    const int fieldCount = OGR_FD_GetFieldCount(OGR_L_GetLayerDefn(layer));
    // An index outside the layer's fields counts as no name field, and names then stays empty.
    const bool named = nameField >= 0 && nameField < fieldCount;
    PolygonFileContents contents;
    contents.coordinateSystemWkt = wktOf(layer);
    OGR_L_ResetReading(layer);
    while (const Feature feature{OGR_L_GetNextFeature(layer)}) {
        // Added before the geometry is looked at, so a feature without one keeps its place as a
        // shape without parts.
        FileShape& shape = contents.shapes.emplace_back();
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature.get());
        if (geometry && !OGR_G_IsEmpty(geometry)) {
            // The file may have changed since it was opened.
            const Kind kind = kindOf(OGR_G_GetGeometryType(geometry));
            if (kind != (file.isPolygon ? Kind::Areas : Kind::Lines)) {
                *error = wrongShapeTypeMessage();
                return std::nullopt;
            }
            appendParts(geometry, shape);
        }
        // One name per shape, blank for an unset or null field, keeps names[i] with shapes[i].
        if (named) {
            contents.names.push_back(
                OGR_F_IsFieldSetAndNotNull(feature.get(), nameField)
                    ? QString::fromUtf8(OGR_F_GetFieldAsString(feature.get(), nameField))
                    : QString());
        }
    }
    return contents;
}

} // namespace m27
