#pragma once

#include "map/map_layer.h"

#include <QFont>
#include <QtGlobal>
#include <array>

class QPainter;

namespace m27 {

class MapDataCache;

// Place names of a mesh ("DRM_46"): municipalities, places, natural
// features, road and railway names, interchanges, ports and landmarks, each
// kind with its switch and font. A name is shown while its level is within
// the display level; road and railway names run along their line. Railway
// names need the railway switch as well.
// The names stop at the next row once the draw's stop flag is set.
class PlaceNameLayer : public MapLayer {
public:
    explicit PlaceNameLayer(MapDataCache& data);

    LayerPass pass() const override { return LayerPass::Names; }
    bool enabled(const RenderSnapshot& snapshot) const override;
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) override;
    // Takes the fonts of the draw that starts now.
    void beginDraw(const RenderSnapshot& snapshot) override;

    // itemNumber and showMarks are passed as 12 and true and change nothing.
    void drawPlaceNames(QPainter& painter, const MeshLayerContext& mesh, int itemNumber = 12,
                        bool showMarks = true);

    // The highest level shown: CHILVL when it is 1 to 5, else by the scale
    // (up to 25000: 5, 50000: 4, 100000: 3, 200000: 2, above: 1).
    static int displayLevel(int placeNameLevel, qint64 scaleDenominator);
    // Whether names of a place-name kind (1 to 8) are shown.
    static bool kindShown(const DisplaySettings& display, int kind);

private:
    MapDataCache& data_;
    std::array<QFont, kPlaceNameKinds> fonts_; // by kind - 1
};

} // namespace m27
