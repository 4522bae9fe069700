#pragma once

#include "road_network.h"
#include "table_writers.h"
#include "world_model.h"

// The background of one mesh: water, boundaries, railways, facilities and
// the names of places, stations, roads and interchanges.
namespace m27::sample {

class BaseMapWriter {
public:
    BaseMapWriter(const WorldModel& world, const RoadNetwork& network, TableWriters& tables);

    // False when the mesh holds no land at all: it then has no rows, which
    // the map draws as open sea.
    bool write(const Mesh& mesh);

private:
    void writeWater(const Mesh& mesh);
    void writeBoundaries(const Mesh& mesh);
    void writeRailways(const Mesh& mesh);
    void writeFacilities(const Mesh& mesh);
    void writeNames(const Mesh& mesh);
    void writeShape(const QString& table, const Mesh& mesh, int number,
                    const std::vector<DPoint>& points, int kind, const char* numberField);

    const WorldModel& world_;
    const RoadNetwork& network_;
    TableWriters& tables_;
    std::vector<std::vector<DPoint>> railLines_;
    std::vector<std::vector<DPoint>> riverAreas_;
    std::vector<std::vector<DPoint>> riverLines_;
    std::vector<std::vector<DPoint>> lakes_;
    // Names of fixed places with their world positions, worked out once.
    struct PlaceName {
        QString text;
        int category;
        int level;
        DPoint at;
    };
    struct FacilityName {
        QString text;
        int kind;
        DPoint at;
        double radius = 0; // [m]
    };
    std::vector<PlaceName> placeNames_;
    std::vector<FacilityName> stations_;
    std::vector<FacilityName> facilities_;
};

} // namespace m27::sample
