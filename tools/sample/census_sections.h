#pragma once

#include "road_network.h"
#include "world_model.h"

#include <QString>
#include <map>
#include <tuple>
#include <vector>

// The census basic sections: each census route is cut into sections at
// crossings with other census routes, interchanges and prefecture borders;
// where two or three routes share a road (重用区間) each keeps its own
// sections on the same links.
namespace m27::sample {

// How a section end meets the network (code list 11002).
struct SectionEnd {
    int kind =
        0; // 1 crossing, 2 interchange, 3 junction, 4 prefecture border, 6 end of road, 7 other
    QString section; // the section of the crossing route there, if any
    QString name;    // crossing route, interchange or prefecture
};

// One census route on a stretch of road: the whole of a route, or a route
// that shares the road of another (`road`) between `from` and `to` metres.
struct Designation {
    int road = 0; // the route whose lines carry it
    double from = 0;
    double to = 0;
    int roadKind = 0;
    int routeNo = 0;
    int management = 0; // 0: by where the road lies
    QString name;
    int firstSection = 0;
    int sectionCount = 0;
};

struct Section {
    int designation = 0;
    double from = 0;
    double to = 0;
    QString number; // 11 digits
    int pref = 0;
    int roadKind = 0;
    int routeNo = 0;
    int management = 0;
    int municipality = 0; // code at the middle of the section
    int regionCode = 0;   // prefecture or designated city code of its survey units
    double urbanity = 0;
    DPoint middle;
    int middleMesh = 0;
    bool unplaced = false; // kept in the tables without links
    SectionEnd start;
    SectionEnd end;
};

class CensusSections {
public:
    CensusSections(const WorldModel& world, const RoadNetwork& network);

    const std::vector<Designation>& designations() const { return designations_; }
    const std::vector<Section>& sections() const { return sections_; }
    // Sections at a point of a route's road, the route's own first; at most
    // three.
    void sectionsAt(int road, double metres, std::vector<int>* out) const;
    // Where sections of a route's road begin, in metres along it, sorted.
    const std::vector<double>& boundaries(int road) const { return boundaries_[size_t(road)]; }

private:
    void addDesignations();
    void cut(int designation);
    void numberSections();
    void collectBoundaries();
    // Shortest and longest section [m] away from crossings.
    std::pair<double, double> sectionLengths(double urbanity, bool expressway) const;
    void resolveEnds();
    void chooseUnplaced();

    const WorldModel& world_;
    const RoadNetwork& network_;
    std::vector<Designation> designations_;
    std::vector<std::vector<int>> byRoad_;
    std::vector<Section> sections_;
    bool dense_;                                  // sections as short as a real delivery's
    std::vector<std::vector<double>> boundaries_; // per road
};

} // namespace m27::sample
