/*
 * Converts map scales and image pixels into Web Mercator zoom levels and tile indexes, and tile
 * corners back into pixels. tileAtPixel goes from the pixel through world units and Tokyo degrees
 * to the world datum and the tile grid; tileCornerPixel takes the same path in reverse. Layer
 * name, file extension and source name all start from tileBandChoice, so they agree for a given
 * zoom and settings. Nothing here keeps state between calls.
 */
#include "map/tile_math.h"

#include "core/datum_table.h"
#include "core/display_settings.h"
#include "core/rounding.h"

#include <array>
#include <cmath>
#include <numbers>

namespace m27 {

namespace {

// Web Mercator's latitude limit (85.0511 degrees) in radians; the artanh of
// its sine is pi.
constexpr double kMercatorLimit = 1.4844222297487079667;
constexpr double kDegreesPerRadian = 57.295779513082320877;
// Tokyo-datum degrees to world units.
constexpr double kUnitsPerLatitudeDegree = 120000;
constexpr double kUnitsPerLongitudeDegree = 80000;

// Reference scale of zoom levels 6 to 19.
constexpr std::array<qint64, 14> kZoomScale = {15000000, 7500000, 3800000, 1800000, 1000000,
                                               500000,   200000,  100000,  50000,   30000,
                                               15000,    7500,    3500,    1800};
constexpr int kFirstTableZoom = 6;

// Valid for zoom 6 to 19 only, as the index is not checked. Level 19 just gives zoom 18 a lower
// bound in tileZoomForScale.
qint64 zoomScale(int zoom) {
    return kZoomScale[std::size_t(zoom - kFirstTableZoom)];
}

// The datum procedures hand their results on as "000.00000000000000" texts;
// the positions are read back from that form so that they agree with every
// other user of the conversion to the last decimal.
double asDatumText(double degrees) {
    return formatDatumDegrees(degrees).toDouble();
}

// The limits are tested before the cast, because casting NaN or an out-of-range double to int is
// undefined. At zoom 5 the result stays within 0 to 31.
int clampTileIndex(double value, int zoom) {
    const double last = std::ldexp(1.0, zoom) - 1;
    if (std::isnan(value) || value < 0)
        return 0;
    if (value > last)
        return int(last);
    return int(value);
}

} // namespace

int tileZoomForScale(qint64 scale) {
    if (scale <= 2700)
        return kTileZoomMax;
    for (int i = kFirstTableZoom; i <= kTileZoomMax; ++i) {
        const qint64 upper = zoomScale(i);
        const qint64 lower = zoomScale(i + 1);
        if (lower < scale && scale <= upper) {
            // The lower half of the interval takes zoom i, the upper half the next coarser one:
            // 40000 is the middle of 30000 to 50000 and gives 14, while 40001 gives 13.
            const qint64 middle = lower + (upper - lower) / 2;
            return scale <= middle ? i : i - 1;
        }
    }
    return kTileZoomMin;
}

TileIndex tileAtPixel(const DatumTable& datum, double x, double y, int zoom,
                      const PixelMapping& mapping) {
    double latitude = double(mapping.worldY(y)) / kUnitsPerLatitudeDegree;
    double longitude = double(mapping.worldX(x)) / kUnitsPerLongitudeDegree + 100;
    if (const auto jgd = datum.tokyoToJgd(LatLon{latitude, longitude})) {
        latitude = asDatumText(jgd->latitude);
        longitude = asDatumText(jgd->longitude);
    }
    // Half the world's width in pixels, with tiles of 256 pixels. At zoom 5 it is 4096, so
    // longitude 135 gives 4096 * 1.75 / 256 = tile 28.
    const double n = std::ldexp(1.0, zoom + 7);
    const double tx = std::trunc(n * (longitude / 180 + 1) / 256);
    // Rows count southwards from the latitude limit, so the projected latitude is subtracted from
    // the limit's own projection.
    const double ty = std::trunc(n / std::numbers::pi *
                                 (std::atanh(std::sin(kMercatorLimit)) -
                                  std::atanh(std::sin(latitude * std::numbers::pi / 180))) /
                                 256);
    return TileIndex{clampTileIndex(tx, zoom), clampTileIndex(ty, zoom)};
}

QPoint tileCornerPixel(const DatumTable& datum, int zoom, int tileX, int tileY,
                       const PixelMapping& mapping) {
    const double n = std::ldexp(1.0, zoom + 7);
    double latitude = std::asin(std::tanh(std::atanh(std::sin(kMercatorLimit)) -
                                          std::numbers::pi * 256 * tileY / n)) *
                      kDegreesPerRadian;
    // n is a double, so the division keeps its fraction: tile 28 at zoom 5 gives (7168 / 4096 - 1)
    // * 180 = 135 degrees.
    double longitude = (256 * tileX / n - 1) * 180;
    if (const auto tokyo = datum.jgdToTokyo(LatLon{latitude, longitude})) {
        latitude = asDatumText(tokyo->latitude);
        longitude = asDatumText(tokyo->longitude);
    }
    const qint64 worldY = roundHalfEven(latitude * kUnitsPerLatitudeDegree);
    const qint64 worldX = roundHalfEven((longitude - 100) * kUnitsPerLongitudeDegree);
    return mapping.pixel(worldX, worldY);
}

int tileBandChoice(int zoom, const DisplaySettings& display) {
    int choice = 1;
    if (zoom >= 18)
        choice = display.tileKindZoom18;
    else if (zoom >= 15)
        choice = display.tileKindZoom15;
    else if (zoom >= 12)
        choice = display.tileKindZoom12;
    else if (zoom >= 9)
        choice = display.tileKindZoom09;
    else
        choice = display.tileKindZoom05;
    return choice >= 1 && choice <= 3 ? choice : 1;
}

QString tileLayerName(int zoom, const DisplaySettings& display) {
    switch (tileBandChoice(zoom, display)) {
    case 2:
        return QStringLiteral("pale");
    case 3:
        // Zoom 15 is also the limit tested in tileFileExtension and tileSourceName; changing it
        // here alone would pair a layer with the wrong file type and attribution.
        return zoom >= 15 ? QStringLiteral("ort") : QStringLiteral("blank");
    default:
        return QStringLiteral("std");
    }
}

QString tileFileExtension(int zoom, const DisplaySettings& display) {
    return zoom >= 15 && tileBandChoice(zoom, display) == 3 ? QStringLiteral("jpg")
                                                            : QStringLiteral("png");
}

QString tileSourceName(int zoom, const DisplaySettings& display) {
    const int choice = tileBandChoice(zoom, display);
    if (zoom >= 15)
        return choice == 3 ? QStringLiteral("オルソ画像") : QStringLiteral("電子国土基本図");
    if (choice == 3)
        return QStringLiteral("白地図");
    return zoom >= 12 ? QStringLiteral("電子国土基本図") : QStringLiteral("小縮尺地図");
}

QString tileKey(int zoom, int tileX, int tileY) {
    // The fixed widths make plain text order the same as order by zoom, then x, then y.
    return QString::asprintf("%2d%10d%10d", zoom, tileX, tileY);
}

QString tileRequestAddress(const QString& baseAddress, const QString& layer, int zoom, int tileX,
                           int tileY, const QString& ext) {
    return baseAddress + QStringLiteral("xyz/") + layer + u'/' +
           QString::asprintf("%d/%d/%d.", zoom, tileX, tileY) + ext;
}

} // namespace m27
