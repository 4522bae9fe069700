#pragma once

#include <QString>

// Geographic arithmetic of the sample: positions in the Tokyo datum, the
// world coordinate of the map (10000 units per second mesh), ground lengths
// on the Bessel ellipsoid and the shift to the world geodetic system.
namespace m27::sample {

struct GeoPoint {
    double lat = 0; // [deg]
    double lon = 0; // [deg]
};

// World coordinate [unit] of a Tokyo-datum position, and back.
inline double worldXOfLon(double lon) {
    return (lon - 100.0) * 80000.0;
}
inline double worldYOfLat(double lat) {
    return lat * 120000.0;
}
inline double lonOfWorldX(double x) {
    return x / 80000.0 + 100.0;
}
inline double latOfWorldY(double y) {
    return y / 120000.0;
}

// The sample's place lists are written in the world geodetic system, as
// today's maps give them; the map data is held in the Tokyo datum. The
// inverse of tokyoToWorldDatum, by a few fixed-point steps.
GeoPoint worldDatumToTokyo(GeoPoint jgd);

// The standard three-parameter transformation: Tokyo datum on the Bessel
// ellipsoid to the world geodetic system on GRS80, with the origin shifted
// by dX = -146.414 m, dY = +507.337 m, dZ = +680.507 m.
GeoPoint tokyoToWorldDatum(GeoPoint tokyo);

// An angle packed as DDDMMSS.sss (degrees * 10000 + minutes * 100 +
// seconds), the form of the datum table; the seconds are rounded to
// thousandths with the carry taken into minutes and degrees.
double packDms(double degrees);

// Ground length [m] of an east-west edge of `dLon` degrees at latitude `lat`
// and of a north-south edge from `lat1` to `lat2`, on the Bessel ellipsoid.
double eastWestLength(double lat, double dLon);
double northSouthLength(double lat1, double lat2);

// Metres per world unit east-west and north-south around a latitude.
double metresPerUnitX(double lat);
double metresPerUnitY(double lat);

} // namespace m27::sample
