/*
 * Turns a polygon's value text into the look of the first class whose range holds its number, or
 * else into the outside look or none.
 */
#include "map/polygon_rank_set.h"

#include "core/text_number.h"
#include "core/text_trim.h"

namespace m27 {

std::optional<PolygonLook> polygonRankLook(const PolygonRankSet& set, const QString& valueText) {
    if (const std::optional<double> value = readReal(trimText(valueText))) {
        // Where ranges overlap, the earlier class wins.
        for (const PolygonRankClass& c : set.classes) {
            if (*value >= c.lower && *value < c.upper)
                return c.look;
        }
    }
    if (!set.showOthers)
        return std::nullopt;
    return PolygonLook{set.othersColor, set.othersTransparency, set.othersColor, 1};
}

} // namespace m27
