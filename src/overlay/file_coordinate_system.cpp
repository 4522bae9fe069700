#include "overlay/file_coordinate_system.h"

#include "overlay/gdal_session.h"

#include <QString>
#include <ogr_srs_api.h>

namespace m27 {

namespace {

enum class Datum { Tokyo, World, Other };

// A spatial reference handle that is released with its owner.
struct SpatialReference {
    OGRSpatialReferenceH handle = nullptr;
    SpatialReference() = default;
    explicit SpatialReference(OGRSpatialReferenceH h) : handle(h) {}
    ~SpatialReference() { reset(nullptr); }
    SpatialReference(const SpatialReference&) = delete;
    SpatialReference& operator=(const SpatialReference&) = delete;
    // Takes `h` in place of the handle held, which is released.
    void reset(OGRSpatialReferenceH h) {
        if (handle)
            OSRDestroySpatialReference(handle);
        handle = h;
    }
    OGRSpatialReferenceH release() {
        OGRSpatialReferenceH h = handle;
        handle = nullptr;
        return h;
    }
};

// The datum of a geographic system, by its EPSG code where the text has one
// and otherwise by the datum's name (an ESRI .prj names it "D_Tokyo",
// "D_JGD_2000", "D_WGS_1984", ...).
Datum datumOf(OGRSpatialReferenceH geographic) {
    OSRAutoIdentifyEPSG(geographic); // fills in the code of a well-known system
    const char* authority = OSRGetAuthorityName(geographic, nullptr);
    const char* code = OSRGetAuthorityCode(geographic, nullptr);
    if (authority && code &&
        QString::fromUtf8(authority).compare("EPSG", Qt::CaseInsensitive) == 0) {
        const int epsg = QString::fromUtf8(code).toInt();
        if (epsg == 4301)
            return Datum::Tokyo;
        if (epsg == 4326 || epsg == 4612 || epsg == 6668)
            return Datum::World;
    }
    QString name = QString::fromUtf8(OSRGetAttrValue(geographic, "DATUM", 0)).toUpper();
    name.remove(QLatin1Char('_')).remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    if (name.contains(QLatin1String("TOKYO")))
        return Datum::Tokyo;
    for (const char* world :
         {"WGS1984", "WGS84", "JGD2000", "JGD2011", "GEODETICDATUM2000", "GEODETICDATUM2011"}) {
        if (name.contains(QLatin1String(world)))
            return Datum::World;
    }
    return Datum::Other;
}

} // namespace

struct FileCoordinateSystem::Transform {
    SpatialReference source;
    SpatialReference target;
    OGRCoordinateTransformationH handle = nullptr;
    ~Transform() {
        if (handle)
            OCTDestroyCoordinateTransformation(handle);
    }
};

FileCoordinateSystem::FileCoordinateSystem() = default;
FileCoordinateSystem::~FileCoordinateSystem() = default;
FileCoordinateSystem::FileCoordinateSystem(FileCoordinateSystem&&) noexcept = default;
FileCoordinateSystem& FileCoordinateSystem::operator=(FileCoordinateSystem&&) noexcept = default;

std::optional<FileCoordinateSystem> FileCoordinateSystem::fromWkt(const QByteArray& wkt) {
    FileCoordinateSystem system;
    if (wkt.trimmed().isEmpty())
        return system;
    const GdalSession gdal;
    // Only WKT is read: a text that named a file or a web address is not
    // followed.
    auto source = std::make_unique<SpatialReference>(OSRNewSpatialReference(nullptr));
    const QByteArray text = wkt.trimmed();
    char* cursor = const_cast<char*>(text.constData());
    if (OSRImportFromWkt(source->handle, &cursor) != OGRERR_NONE)
        return std::nullopt;
    const bool projected = OSRIsProjected(source->handle);
    if (!projected && !OSRIsGeographic(source->handle))
        return std::nullopt;
    SpatialReference geographic(OSRCloneGeogCS(source->handle));
    if (!geographic.handle)
        return std::nullopt;
    const Datum datum = datumOf(geographic.handle);
    if (!projected) {
        if (datum != Datum::Other)
            system.worldDatum_ = datum == Datum::World;
        return system;
    }
    // Projected: into the degrees of its own datum when that is the Tokyo
    // datum, otherwise into JGD2011, the world geodetic system of Japan.
    auto transform = std::make_unique<Transform>();
    transform->source.reset(source->release());
    if (datum == Datum::Tokyo) {
        transform->target.reset(geographic.release());
        system.worldDatum_ = false;
    } else {
        transform->target.reset(OSRNewSpatialReference(nullptr));
        if (OSRImportFromEPSG(transform->target.handle, 6668) != OGRERR_NONE)
            return std::nullopt;
        system.worldDatum_ = true;
    }
    OSRSetAxisMappingStrategy(transform->source.handle, OAMS_TRADITIONAL_GIS_ORDER);
    OSRSetAxisMappingStrategy(transform->target.handle, OAMS_TRADITIONAL_GIS_ORDER);
    transform->handle =
        OCTNewCoordinateTransformation(transform->source.handle, transform->target.handle);
    if (!transform->handle)
        return std::nullopt;
    system.transform_ = std::move(transform);
    return system;
}

bool FileCoordinateSystem::isProjected() const {
    return transform_ != nullptr;
}

bool FileCoordinateSystem::toGeographic(std::vector<FilePoint>& points) const {
    if (!transform_ || points.empty())
        return true;
    const GdalSession gdal;
    std::vector<double> xs(points.size());
    std::vector<double> ys(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        xs[i] = points[i].x;
        ys[i] = points[i].y;
    }
    if (!OCTTransform(transform_->handle, int(points.size()), xs.data(), ys.data(), nullptr))
        return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {xs[i], ys[i]};
    return true;
}

} // namespace m27
