/*
 * Converts positions between the two datums by way of earth-centred coordinates: latitude and
 * longitude become x, y, z on one ellipsoid, the origin is shifted, and the result is read back on
 * the other. The inverse has no formula of its own but corrects a guess with the forward
 * conversion. The ground lengths use the curvature radii of the Bessel ellipsoid alone. Angles are
 * in degrees at the interface and in radians inside.
 */
#include "sample_geodesy.h"

#include <cmath>

namespace m27::sample {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

struct Ellipsoid {
    double a;
    double f;
    // First eccentricity squared, derived from the flattening.
    double e2() const { return f * (2.0 - f); }
};

constexpr Ellipsoid kBessel{6377397.155, 1.0 / 299.152813};
constexpr Ellipsoid kGrs80{6378137.0, 1.0 / 298.257222101};

// Metres, added when going from Bessel to GRS80.
constexpr double kShiftX = -146.414;
constexpr double kShiftY = 507.337;
constexpr double kShiftZ = 680.507;

struct Xyz {
    double x, y, z;
};

// Takes the point to lie on the ellipsoid, at height zero; n is the radius of curvature in the
// prime vertical.
Xyz toCartesian(const Ellipsoid& e, double lat, double lon) {
    const double phi = lat * kRad;
    const double lam = lon * kRad;
    const double n = e.a / std::sqrt(1.0 - e.e2() * std::sin(phi) * std::sin(phi));
    return {n * std::cos(phi) * std::cos(lam), n * std::cos(phi) * std::sin(lam),
            n * (1.0 - e.e2()) * std::sin(phi)};
}

// The height is dropped. The starting latitude is exact only for a point on the surface; a shifted
// point lies off it, so the latitude is refined in eight fixed steps.
GeoPoint toGeodetic(const Ellipsoid& e, const Xyz& p) {
    const double lam = std::atan2(p.y, p.x);
    const double r = std::hypot(p.x, p.y);
    double phi = std::atan2(p.z, r * (1.0 - e.e2()));
    for (int i = 0; i < 8; ++i) {
        const double n = e.a / std::sqrt(1.0 - e.e2() * std::sin(phi) * std::sin(phi));
        phi = std::atan2(p.z + e.e2() * n * std::sin(phi), r);
    }
    return {phi / kRad, lam / kRad};
}

double meridianRadius(double lat) {
    const double s = std::sin(lat * kRad);
    const double w = 1.0 - kBessel.e2() * s * s;
    // The radius divides by w to the power 3/2, written as w times its root.
    return kBessel.a * (1.0 - kBessel.e2()) / (w * std::sqrt(w));
}

double primeRadius(double lat) {
    const double s = std::sin(lat * kRad);
    return kBessel.a / std::sqrt(1.0 - kBessel.e2() * s * s);
}

} // namespace

GeoPoint tokyoToWorldDatum(GeoPoint tokyo) {
    Xyz p = toCartesian(kBessel, tokyo.lat, tokyo.lon);
    p.x += kShiftX;
    p.y += kShiftY;
    p.z += kShiftZ;
    return toGeodetic(kGrs80, p);
}

// Starts with the input as the guess and adds what the forward conversion misses it by. The datum
// shift hardly changes over such small distances, so four passes suffice.
GeoPoint worldDatumToTokyo(GeoPoint jgd) {
    GeoPoint t = jgd;
    for (int i = 0; i < 4; ++i) {
        const GeoPoint back = tokyoToWorldDatum(t);
        t.lat += jgd.lat - back.lat;
        t.lon += jgd.lon - back.lon;
    }
    return t;
}

double packDms(double degrees) {
    const bool negative = degrees < 0;
    double v = std::fabs(degrees);
    int d = int(std::floor(v));
    double rest = (v - d) * 60.0;
    int m = int(std::floor(rest));
    double s = std::round((rest - m) * 60.0 * 1000.0) / 1000.0;
    // Rounding can give a full 60 seconds: 35.99999999 degrees splits into 35, 59 and 60.000,
    // which the two carries turn into 36, 0 and 0, packed as 360000.
    if (s >= 60.0) {
        s -= 60.0;
        ++m;
    }
    if (m >= 60) {
        m -= 60;
        ++d;
    }
    const double packed = d * 10000.0 + m * 100.0 + s;
    return negative ? -packed : packed;
}

double eastWestLength(double lat, double dLon) {
    return primeRadius(lat) * std::cos(lat * kRad) * dLon * kRad;
}

double northSouthLength(double lat1, double lat2) {
    // Simpson's rule over the meridian radius is exact to millimetres on a
    // mesh edge.
    const double mid = 0.5 * (lat1 + lat2);
    const double m =
        (meridianRadius(lat1) + 4.0 * meridianRadius(mid) + meridianRadius(lat2)) / 6.0;
    return m * (lat2 - lat1) * kRad;
}

double metresPerUnitX(double lat) {
    // One degree of longitude is 80000 world units, and one of latitude 120000.
    return eastWestLength(lat, 1.0 / 80000.0);
}

double metresPerUnitY(double lat) {
    return northSouthLength(lat, lat + 1.0 / 120000.0);
}

} // namespace m27::sample
