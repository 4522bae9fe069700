#pragma once

#include "core/pixel_mapping.h"
#include "core/view_geometry.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>

// Arithmetic of the web tile background: which zoom level a map scale takes,
// which tile covers an image pixel, where a tile's corner lands on the image,
// which layer of the tile service each zoom band shows, and the tile keys and
// request addresses.
//
// Tiles are in the XYZ scheme of Web Mercator on the world datum; the map's
// world coordinates are on the Tokyo datum, so every position goes through the
// datum table on its way between the two.
namespace m27 {

class DatumTable;
struct DisplaySettings;

// Zoom levels the tile service is asked for.
inline constexpr int kTileZoomMin = 5;
inline constexpr int kTileZoomMax = 18;

// The zoom level whose tiles come closest to the map scale: 18 up to 2700,
// then the level whose reference scale is nearer (a tie to the larger zoom),
// e.g. 5500 gives 17 and 5501 gives 16. The reference scales stop at
// 15000000 (zoom 6); any scale above that, which only a raised MAXS reaches,
// takes zoom 5, the coarsest level every offered map has.
int tileZoomForScale(qint64 scale);

struct TileIndex {
    int x = 0;
    int y = 0;
    bool operator==(const TileIndex&) const = default;
};

// The tile under an image pixel. The pixel's world point is read as Tokyo
// latitude and longitude, moved to the world datum (left as it is outside the
// datum table) and projected. Indexes are kept within the zoom's tile grid, so
// a view reaching past the projection's edge never asks for tiles that do not
// exist.
TileIndex tileAtPixel(const DatumTable& datum, double x, double y, int zoom,
                      const PixelMapping& mapping);
inline TileIndex tileAtPixel(const DatumTable& datum, double x, double y, int zoom,
                             const ViewGeometry& view) {
    return tileAtPixel(datum, x, y, zoom, view.mapping());
}

// The image point of a tile's upper-left corner (the corner is moved from the
// world datum to the Tokyo datum and rounded to whole world units first).
// The screen form uses the view; the print form the page mapping.
QPoint tileCornerPixel(const DatumTable& datum, int zoom, int tileX, int tileY,
                       const PixelMapping& mapping);
inline QPoint tileCornerPixel(const DatumTable& datum, int zoom, int tileX, int tileY,
                              const ViewGeometry& view) {
    return tileCornerPixel(datum, zoom, tileX, tileY, view.mapping());
}

// The band choice (1 to 3) that the display settings hold for a zoom level:
// CRIN18 for 18, CRIN15 for 15-17, CRIN12 for 12-14, CRIN09 for 9-11 and
// CRIN05 below. A stored value outside 1 to 3 is taken as 1, as the display
// settings window shows it.
int tileBandChoice(int zoom, const DisplaySettings& display);

// Layer name of the tile service: "std", "pale", or for choice 3 "ort"
// (zoom 15 and above) or "blank".
QString tileLayerName(int zoom, const DisplaySettings& display);
// "jpg" for the photograph, else "png".
QString tileFileExtension(int zoom, const DisplaySettings& display);
// The map's name for the attribution.
QString tileSourceName(int zoom, const DisplaySettings& display);

// The tile's key in the key lists: "%2d%10d%10d" of zoom, x and y.
QString tileKey(int zoom, int tileX, int tileY);

// base + "xyz/" + layer + "/" + "%d/%d/%d.%s" of zoom, x, y and file type.
QString tileRequestAddress(const QString& baseAddress, const QString& layer, int zoom, int tileX,
                           int tileY, const QString& ext);

} // namespace m27
