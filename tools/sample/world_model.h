#pragma once

#include "plane_geometry.h"

#include <QString>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

// What the sample covers and what lies where: the second meshes of the chosen
// size, land and sea, the municipality of every point and how built-up the
// area is.
namespace m27::sample {

enum class SampleSize { Tiny, Region, National };

// A second mesh by its code read as a number (533946), with its world origin.
struct Mesh {
    int code = 0;
    qint64 originX = 0; // world X of the west edge
    qint64 originY = 0; // world Y of the south edge
    QString text() const { return QString::number(code); }
};

Mesh meshOfCode(int code);
// The mesh that holds a world point (points on an edge belong to the mesh
// east or north of it).
int meshCodeAt(qint64 x, qint64 y);

class WorldModel {
public:
    WorldModel(SampleSize size, std::uint64_t seed);

    SampleSize size() const { return size_; }
    std::uint64_t seed() const { return seed_; }

    // The meshes of the sample in code order.
    const std::vector<Mesh>& meshes() const { return meshes_; }
    bool hasMesh(int code) const;
    // World rectangle of all meshes.
    qint64 minX() const { return minX_; }
    qint64 minY() const { return minY_; }
    qint64 maxX() const { return maxX_; }
    qint64 maxY() const { return maxY_; }

    bool isLand(double x, double y) const;
    // Index into municipalities() of the municipality a point lies in.
    int municipalityAt(double x, double y) const;
    int municipalityCodeAt(double x, double y) const;
    int prefectureAt(double x, double y) const { return municipalityCodeAt(x, y) / 1000; }
    // 0 (mountains and fields) to 1 (city centre).
    double urbanity(double x, double y) const;
    // 0 (steep mountains) to 1 (open plains), smooth over some 30 km; drawn
    // from the seed alone.
    double flatness(double x, double y) const;

    // Outlines in world coordinates.
    const std::vector<DPoint>& bay() const { return bay_; }
    const std::vector<std::vector<DPoint>>& islands() const { return islands_; }

    // World position of a place given in the world geodetic system.
    static DPoint worldOf(double lat, double lon);

private:
    struct Centre {
        DPoint at;
        double weight;
        double scale; // [world units]
    };
    const std::vector<int>& candidatesNear(double x, double y) const;

    SampleSize size_;
    std::uint64_t seed_;
    std::vector<Mesh> meshes_;
    qint64 minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    std::vector<DPoint> bay_;
    std::vector<std::vector<DPoint>> waters_; // inland seas and bays besides Tokyo Bay
    struct Box {
        double minX, minY, maxX, maxY;
        bool holds(double x, double y) const {
            return x >= minX && x <= maxX && y >= minY && y <= maxY;
        }
    };
    std::vector<Box> waterBoxes_;
    std::vector<Box> islandBoxes_;
    std::vector<std::vector<DPoint>> islands_;
    std::vector<DPoint> sites_; // municipality centres
    std::vector<Centre> centres_;
    // Municipality sites per cell of 40000 units, filled for the cells of the
    // sample at the start; the lock guards cells found later, so that meshes
    // can be built on several threads.
    mutable std::map<std::pair<qint64, qint64>, std::vector<int>> candidates_;
    mutable std::mutex candidatesLock_;
};

} // namespace m27::sample
