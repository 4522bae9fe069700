#pragma once

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

// The coordinate system a GIS file declares (a shapefile's .prj, a layer's
// CRS) as far as the polygon import needs it: whether its degrees are in the
// Tokyo datum or the world geodetic system, and how projected coordinates
// become geographic degrees before they are placed on the meshes.
namespace m27 {

// A position as the file holds it: X is the longitude (or easting), Y the
// latitude (or northing).
struct FilePoint {
    double x = 0;
    double y = 0;
    bool operator==(const FilePoint&) const = default;
};

class FileCoordinateSystem {
public:
    // Nothing declared: coordinates are taken as geographic degrees.
    FileCoordinateSystem();
    ~FileCoordinateSystem();
    FileCoordinateSystem(FileCoordinateSystem&&) noexcept;
    FileCoordinateSystem& operator=(FileCoordinateSystem&&) noexcept;

    // Reads a WKT text (OGC or ESRI form). An empty text declares nothing.
    // A text that is no coordinate system, or a projected one that cannot be
    // turned into degrees, gives empty.
    static std::optional<FileCoordinateSystem> fromWkt(const QByteArray& wkt);

    // True for the world geodetic system (JGD2000, JGD2011, WGS 84), false for
    // the Tokyo datum, empty when the file says nothing or names another
    // datum. A projected system declares the datum of the degrees it is
    // turned into.
    std::optional<bool> declaresWorldDatum() const { return worldDatum_; }
    bool isProjected() const;

    // Projected coordinates to geographic degrees (longitude as X), in place;
    // geographic ones are left as they are. False when a point cannot be
    // transformed.
    bool toGeographic(std::vector<FilePoint>& points) const;

private:
    struct Transform;
    std::unique_ptr<Transform> transform_; // set for a projected system
    std::optional<bool> worldDatum_;
};

} // namespace m27
