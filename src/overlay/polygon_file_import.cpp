#include "overlay/polygon_file_import.h"

#include "core/datum_table.h"
#include "core/dms.h"
#include "core/mesh_code.h"
#include "overlay/gdal_layer_reader.h"
#include "overlay/shape_file_reader.h"

#include <QFileInfo>
#include <algorithm>

namespace m27 {

namespace {

// The world coordinates covered by the meshes of the map: first-mesh codes
// kLatCodeMin..kLatCodeMax and kLonCodeMin..kLonCodeMax, that is latitude
// 20..46 and longitude 122..154 degrees.
constexpr double kSouth = double(kLatCodeMin) * kFirstMeshUnits / 120000;
constexpr double kNorth = double(kLatCodeMax + 1) * kFirstMeshUnits / 120000;
constexpr double kWest = 100 + double(kLonCodeMin);
constexpr double kEast = 100 + double(kLonCodeMax + 1);

bool onTheMeshes(const WorldPoint& world) {
    return world.x >= kLonCodeMin * kFirstMeshUnits &&
           world.x < (kLonCodeMax + 1) * kFirstMeshUnits &&
           world.y >= kLatCodeMin * kFirstMeshUnits &&
           world.y < (kLatCodeMax + 1) * kFirstMeshUnits;
}

// Places positions of the file on the meshes: from the world geodetic system
// to the Tokyo datum when the user chose so, then to the world coordinate.
class MeshPlacer {
public:
    MeshPlacer(bool worldDatum, const DatumTable& datum) : worldDatum_(worldDatum), datum_(datum) {}

    // Empty for a position off the meshes: the mesh code of a negative or
    // far-away coordinate would be garbage that is never drawn.
    std::optional<MeshLocalPoint> place(double latitude, double longitude) const {
        if (worldDatum_) {
            // The conversion works on decimal texts; a position outside every
            // entry of the datum table stays as read.
            QString lat = QString::number(latitude, 'g', 15);
            QString lon = QString::number(longitude, 'g', 15);
            if (datum_.jgdTextsToTokyo(lat, lon)) {
                latitude = lat.toDouble();
                longitude = lon.toDouble();
            }
        }
        if (!(latitude >= kSouth && latitude < kNorth && longitude >= kWest && longitude < kEast))
            return std::nullopt; // also NaN
        const WorldPoint world = worldOfTokyoLatLon(latitude, longitude);
        if (!onTheMeshes(world))
            return std::nullopt;
        return meshLocalOfWorld(world.x, world.y);
    }

private:
    bool worldDatum_;
    const DatumTable& datum_;
};

QString offTheMeshes(int record, const FilePoint& point) {
    return QStringLiteral("%1 件目のデータの座標（経度 %2、緯度 %3）が日本の範囲外です。\r\n"
                          "経緯度で書かれたファイルか確認して下さい。")
        .arg(record)
        .arg(point.x, 0, 'g', 10)
        .arg(point.y, 0, 'g', 10);
}

} // namespace

bool isShapefilePath(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("shp"), Qt::CaseInsensitive) == 0;
}

std::optional<PolygonFile> openPolygonFile(const QString& path, QString* error) {
    QString message;
    std::optional<PolygonFile> file =
        isShapefilePath(path) ? openShapeFile(path, &message) : openGdalLayerFile(path, &message);
    if (error)
        *error = message;
    return file;
}

PolygonFileImportResult importPolygonFile(TableStore& store, const PolygonFile& file,
                                          const PolygonFileImportOptions& options,
                                          const DatumTable& datum,
                                          const PolygonImportProgress& progress) {
    PolygonFileImportResult result;
    std::optional<PolygonFileContents> contents =
        isShapefilePath(file.path) ? readShapeFile(file, options.nameField, &result.error)
                                   : readGdalLayer(file, options.nameField, &result.error);
    if (!contents)
        return result;
    const std::optional<FileCoordinateSystem> system =
        FileCoordinateSystem::fromWkt(contents->coordinateSystemWkt);
    if (!system) {
        result.error = QStringLiteral("座標系を経緯度に変換できないため取り込めません。");
        return result;
    }

    // Every record is read and checked before anything is written.
    const MeshPlacer placer(options.worldDatum, datum);
    std::vector<PolygonRecord> records;
    int id = maxPolygonId(store);
    for (std::size_t r = 0; r < contents->shapes.size(); ++r) {
        const int recordNo = int(r) + 1;
        if (progress && recordNo % 100 == 0 && !progress(recordNo)) {
            result.stopped = true;
            return result;
        }
        FileShape& shape = contents->shapes[r];
        // A null shape has nothing to draw: it gets no ID, but the names stay
        // paired with the records by their place in the file.
        if (shape.points.empty())
            continue;
        if (!system->toGeographic(shape.points)) {
            result.error =
                QStringLiteral("%1 件目のデータの座標を経緯度に変換できません。").arg(recordNo);
            return result;
        }
        PolygonRecord record;
        record.id = ++id;
        record.isPolygon = file.isPolygon;
        record.name = r < contents->names.size() ? contents->names[r] : QString();
        record.style = options.style;
        record.partCount = int(shape.partStarts.size());

        // The name is written at the centre of the record's bounding box.
        const auto [west, east] =
            std::minmax_element(shape.points.begin(), shape.points.end(),
                                [](const FilePoint& a, const FilePoint& b) { return a.x < b.x; });
        const auto [south, north] =
            std::minmax_element(shape.points.begin(), shape.points.end(),
                                [](const FilePoint& a, const FilePoint& b) { return a.y < b.y; });
        const FilePoint centre{(west->x + east->x) / 2, (south->y + north->y) / 2};
        const std::optional<MeshLocalPoint> anchor = placer.place(centre.y, centre.x);
        if (!anchor) {
            result.error = offTheMeshes(recordNo, centre);
            return result;
        }
        record.anchor = *anchor;

        // The readers give ascending part starts from 0, so each vertex's part
        // is the last start at or before it.
        record.parts.resize(shape.partStarts.size());
        std::size_t part = 0;
        for (std::size_t i = 0; i < shape.points.size(); ++i) {
            while (part + 1 < shape.partStarts.size() &&
                   std::size_t(shape.partStarts[part + 1]) <= i)
                ++part;
            const FilePoint& point = shape.points[i];
            const std::optional<MeshLocalPoint> vertex = placer.place(point.y, point.x);
            if (!vertex) {
                result.error = offTheMeshes(recordNo, point);
                return result;
            }
            record.parts[part].push_back(*vertex);
        }
        records.push_back(std::move(record));
        shape = {}; // its vertices are now held by the record
    }

    const WriteResult written = appendPolygons(store, records);
    if (!written) {
        result.error = QStringLiteral("ポリゴンデータを登録できませんでした。\r\n%1")
                           .arg(store.errorOf(written));
        return result;
    }
    result.ok = true;
    result.imported = int(records.size());
    return result;
}

} // namespace m27
