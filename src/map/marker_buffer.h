#pragma once

#include "data/position_markers.h"

#include <QPoint>
#include <optional>
#include <vector>

namespace m27 {

// A position marker as drawn on the current map image.
struct DrawnMarker {
    PositionMarkerKey key;
    QPoint screen; // [px] the symbol's centre on the image
};

// The markers of the current image, in drawing order; a draw starts it
// empty. Picking takes the nearest drawn marker, however far.
class MarkerBuffer {
public:
    void clear() { markers_.clear(); }
    void add(DrawnMarker marker) { markers_.push_back(std::move(marker)); }
    const std::vector<DrawnMarker>& markers() const { return markers_; }
    int count() const { return int(markers_.size()); }

    // The marker whose centre is nearest to `at` (the earlier on a tie);
    // empty when none is drawn.
    const DrawnMarker* nearest(QPoint at) const {
        const DrawnMarker* best = nullptr;
        qint64 bestDistance = 0;
        for (const DrawnMarker& m : markers_) {
            const qint64 dx = m.screen.x() - at.x();
            const qint64 dy = m.screen.y() - at.y();
            const qint64 distance = dx * dx + dy * dy;
            if (!best || distance < bestDistance) {
                best = &m;
                bestDistance = distance;
            }
        }
        return best;
    }

private:
    std::vector<DrawnMarker> markers_;
};

} // namespace m27
