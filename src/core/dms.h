#pragma once

#include <QtGlobal>

// Geographic positions in the Tokyo datum, in which all map data is held, and
// their degree-minute-second form for display.
//
//   latitude  [deg] = world Y / 120000
//   longitude [deg] = world X / 80000 + 100
namespace m27 {

struct LatLon {
    double latitude = 0;  // [deg]
    double longitude = 0; // [deg]
};

struct WorldPoint {
    qint64 x = 0;
    qint64 y = 0;
};

struct Dms {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
};

// Whole degrees, minutes and seconds, the seconds rounded half away from
// zero; a rounding up to 60 seconds carries into the minutes and on into the
// degrees, so 59.7 seconds never shows as "60".
Dms degreesToDms(double degrees);

LatLon tokyoLatLonOfWorld(double worldX, double worldY);

// The inverse, rounded to the nearest world unit with ties to even.
WorldPoint worldOfTokyoLatLon(double latitude, double longitude);

} // namespace m27
