#pragma once

#include "map/map_layers.h"

#include <QFont>
#include <QtGlobal>
#include <array>
#include <atomic>

class QPainter;

namespace m27 {

class MapDataCache;

// Place names of a mesh ("DRM_46"): municipalities, places, natural
// features, road and railway names, interchanges, ports and landmarks, each
// kind with its switch and font. A name is shown while its level is within
// the display level; road and railway names run along their line. Railway
// names need the railway switch as well.
class PlaceNameLayer {
public:
    explicit PlaceNameLayer(MapDataCache& data);

    void setCancelFlag(const std::atomic<bool>* stopRequested) { stopRequested_ = stopRequested; }
    void beginDraw(const RenderSnapshot& snapshot);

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
    const std::atomic<bool>* stopRequested_ = nullptr;
    std::array<QFont, 9> fonts_; // [1] ... [8]
};

} // namespace m27
