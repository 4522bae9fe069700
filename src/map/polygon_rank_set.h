#pragma once

#include "core/stored_color.h"

#include <QString>
#include <optional>
#include <vector>

// The polygon rank map: the classes a draw colours polygons by, as the
// polygon rank window holds them when the draw starts, and the rule that
// puts a polygon's value (`TBPolygonDat`) into its class.
namespace m27 {

// How a polygon is drawn: its own style, or its class's.
struct PolygonLook {
    StoredColor fill = storedColor(255, 0, 0);
    int transparency = 0; // [%] of the fill: 0 opaque, 100 no fill
    StoredColor outline = storedColor(255, 0, 0);
    int outlineWidth = 1; // [px]; 0 for no outline
    bool operator==(const PolygonLook&) const = default;
};

struct PolygonRankClass {
    double lower = 0; // inclusive
    double upper = 0; // exclusive
    PolygonLook look;
    bool operator==(const PolygonRankClass&) const = default;
};

struct PolygonRankSet {
    std::vector<PolygonRankClass> classes; // in class order
    // Polygons outside every class: drawn in othersColor (fill and outline,
    // outline width 1) with othersTransparency when set, else not drawn.
    bool showOthers = false;
    StoredColor othersColor = storedColor(192, 192, 192);
    int othersTransparency = 0;
    bool operator==(const PolygonRankSet&) const = default;
};

// The look of a polygon with the value `valueText` (empty when it has
// none): its class's, the outside look, or empty for not drawn. A text
// that is no number matches no class.
std::optional<PolygonLook> polygonRankLook(const PolygonRankSet& set, const QString& valueText);

} // namespace m27
