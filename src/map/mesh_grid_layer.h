#pragma once

#include "map/render_snapshot.h"

class QPainter;

namespace m27 {

// The second-mesh grid over the whole image: one-pixel lines in the MESH
// colour on every mesh edge east and north of the view origin. It is drawn
// over the finished image and never kept in savedImage, so it is drawn again
// whenever savedImage is put back.
class MeshGridLayer {
public:
    static void drawMeshGrid(QPainter& painter, const RenderSnapshot& snapshot);
};

} // namespace m27
