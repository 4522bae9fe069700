#pragma once

#include "core/dms.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// Where census sections and routes lie on the map, for moving the view to
// them. A section lies where its first DRM link starts; a section without
// links may have an approximate point of its own in `SCTUNPOS`. All
// coordinates are world units (1/10000 of a second mesh).
namespace m27 {

class TableStore;

struct SectionPlace {
    enum class Source {
        FirstLink,   // the start node of the section's first link
        NodeMissing, // the section has links, but their first node is not in `DRM_21`
        Unplaced,    // no links: the approximate point of `SCTUNPOS`
        Unknown,     // no links and no approximate point
    };
    Source source = Source::Unknown;
    QString meshCode; // the mesh of the point (FirstLink, Unplaced)
    qint64 x = 0;
    qint64 y = 0;

    bool hasPoint() const { return source == Source::FirstLink || source == Source::Unplaced; }
};

// The world point of a DRM node: its mesh-local `ND_X`, `ND_Y` of `DRM_21`
// put in its mesh. Empty when the node is not there or the mesh code is
// damaged.
std::optional<WorldPoint> nodeWorldPoint(const TableStore& store, const QString& meshCode,
                                         const QString& node);

// The point to centre the view on for a FY2015 basic section.
SectionPlace sectionPlace(const TableStore& store, const QString& sectionNo);

// Whether the section is listed among the sections without links.
bool isUnplacedSection(const TableStore& store, const QString& sectionNo);

// A box in world units, corners included.
struct WorldBox {
    qint64 minX = 0;
    qint64 minY = 0;
    qint64 maxX = 0;
    qint64 maxY = 0;
    bool operator==(const WorldBox&) const = default;
};

// The box around both end nodes of every link of a route's sections; empty
// when no node of the route is known (no section, no link, or nodes missing
// from `DRM_21`).
std::optional<WorldBox> routeExtent(const TableStore& store, qint32 prefecture, qint32 roadKind,
                                    qint32 route);

} // namespace m27
