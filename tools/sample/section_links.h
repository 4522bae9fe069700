#pragma once

#include "plane_geometry.h"

#include <QString>
#include <vector>

// What the census tables need to know of each link of a section, gathered
// while the meshes are written.
namespace m27::sample {

struct SectionLink {
    int section = 0;
    double metresFrom = 0; // along the route at the link's first and last point
    double metresTo = 0;
    int carriage = 0; // 0 both directions, 1 down, 2 up
    int meshCode = 0;
    QString node1;
    QString node2;
    IPoint first; // mesh-local
    IPoint last;
    IPoint middle;
    int lengthMetres = 0;
    int sharedBy = 1;
    double middleMetres() const { return 0.5 * (metresFrom + metresTo); }
};

using SectionLinks = std::vector<std::vector<SectionLink>>; // per section

} // namespace m27::sample
