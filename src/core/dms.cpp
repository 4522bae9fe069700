/*
 * Converts between world units and degrees, and splits degrees into whole degrees, minutes and
 * seconds.
 */
#include "core/dms.h"

#include "core/rounding.h"

#include <cmath>

namespace m27 {

namespace {

constexpr double kWorldPerLatDegree = 120000.0; // 1.5 first meshes per degree
constexpr double kWorldPerLonDegree = 80000.0;
constexpr double kLonOffset = 100.0;

// Keeps a nonsense input (NaN, far outside the globe) from overflowing int.
int wholePart(double v) {
    if (!std::isfinite(v))
        return 0;
    // Clamped before the cast, because converting a double that int cannot hold is undefined;
    // 1.0e9 fits.
    return int(std::trunc(qBound(-1.0e9, v, 1.0e9)));
}

} // namespace

Dms degreesToDms(double degrees) {
    Dms r;
    r.degrees = wholePart(degrees);
    const double minutes = (degrees - r.degrees) * 60.0;
    r.minutes = wholePart(minutes);
    r.seconds = roundHalfAway((minutes - r.minutes) * 60.0);
    // Seconds must carry before minutes: 35.9999 gives 35, 59 and 59.64, which rounds to 60 and
    // ends as 36, 0, 0.
    if (r.seconds >= 60) {
        r.seconds = 0;
        ++r.minutes;
    }
    if (r.minutes >= 60) {
        r.minutes = 0;
        ++r.degrees;
    }
    return r;
}

LatLon tokyoLatLonOfWorld(double worldX, double worldY) {
    return {worldY / kWorldPerLatDegree, worldX / kWorldPerLonDegree + kLonOffset};
}

WorldPoint worldOfTokyoLatLon(double latitude, double longitude) {
    // Longitude 139.5 becomes 39.5 * 80000 = 3160000.
    return {roundHalfEven((longitude - kLonOffset) * kWorldPerLonDegree),
            roundHalfEven(latitude * kWorldPerLatDegree)};
}

} // namespace m27
