#pragma once

#include "map/render_snapshot.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class QPainter;

// The layers that the drawing cycle calls at their place besides the roads:
// base map, web tiles, polygons, position points, names, the mesh grid and
// mesh codes. Each is a hook; an empty hook draws nothing, while the pass
// conditions still run as they always do.
namespace m27 {

// The mesh being drawn (DrawMesh_Code) with its world origin.
struct MeshLayerContext {
    const RenderSnapshot& snapshot;
    QString meshCode;
    int meshIndex = -1; // -1 for a code outside the mesh grid
    qint64 westX = 0;   // world X of the mesh's west edge
    qint64 southY = 0;  // world Y of the mesh's south edge
};

struct MapLayerHooks {
    using MeshLayer = std::function<void(QPainter&, const MeshLayerContext&)>;
    using ViewLayer = std::function<void(QPainter&, const RenderSnapshot&)>;

    // Start of every draw, before anything is drawn (overlay buffers reset).
    std::function<void(const RenderSnapshot&)> drawStarted;
    ViewLayer tiles; // web-tile background, when CRIN

    // Pass 0: background shapes.
    MeshLayer drawWater, drawBoundaries, drawRailways, drawFacilityShapes;
    ViewLayer drawPolygons; // after pass 0, when POLYP
    // Pass 1: names.
    MeshLayer drawFacilityNames, drawPlaceNames;
    // Pass 2, after the roads of the mesh.
    MeshLayer drawIntersectionNames;
    // Pass 3: user overlays and mesh codes.
    MeshLayer drawPositionPoints, drawPolygonLabels, drawMeshCodes;
    // Over the finished image, after savedImage is taken.
    ViewLayer meshGrid;
};

} // namespace m27
