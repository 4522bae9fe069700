#pragma once

#include "map/map_layers.h"

class QPainter;

namespace m27 {

// The code of each mesh in the middle of its cell (in-house option CHKMESH),
// black "ＭＳ ゴシック" of 8 to 16 points: the largest size of 10, 12, 14 and
// 16 whose text fits four times across the cell, less two.
class MeshCodeLayer {
public:
    static void DrawMeshCode(QPainter& painter, const MeshLayerContext& mesh);

    // The point size for a cell `cellWidth` pixels wide, measuring the code in
    // the painter's device.
    static int codeFontSize(QPainter& painter, const QString& code, int cellWidth);
};

} // namespace m27
