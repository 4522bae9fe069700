#pragma once

#include "map/render_snapshot.h"
#include "map/tile_layer.h"
#include "map/viewport.h"
#include "print/print_mapping.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

namespace m27 {

class MapEngine;

// What a printed map page shows: the view as the screen would draw it now,
// the ground size of its world unit, and the title line's parts.
struct MapPageRequest {
    RenderSnapshot view;                                      // the screen's snapshot
    double metresPerUnitX = Viewport::kDefaultMetresPerUnitX; // [m per world unit]
    double metresPerUnitY = Viewport::kDefaultMetresPerUnitY; // [m per world unit]
    QString title;
    QDateTime printedAt;
};

struct MapPageOutcome {
    PrintMapping mapping;
    QString titleLine;
    TileStepResult tiles; // shown when the web tiles were printed
    QString error;        // a road shape file could not be read: the map stops there
};

// The largest page side the map can be printed on [printer px]: 65535, the
// most the view geometry holds (an A0 sheet at 1200 dpi is 56,000).
inline constexpr int kMostPagePixels = 65535;

// The title line: the title, the print time and the scale, e.g.
// "タイトル  印刷: 2025/04/01 09:30:00  縮尺  1/20000".
QString printTitleLine(const QString& title, const QDateTime& printedAt, qint64 scale);

// The snapshot of the page: the view's switches and origin with the page's
// geometry and resolution, printing set.
RenderSnapshot pageSnapshot(const RenderSnapshot& view, const PrintMapping& mapping, int ppi);

// Composes one landscape map page on `painter`, whose surface is `page`
// printer pixels at `ppi` pixels per inch: the page filled with the
// background colour, the web tiles when they are on, the map's print layers,
// the title line at the top left and, under tiles, their attribution at the
// bottom left. `progress` (may be empty) hears value and maximum: a step per
// tile and three per mesh cell. The title line and the attribution are
// drawn even when the map stops at a file that cannot be read. A page with a
// side over kMostPagePixels gets nothing and the error.
MapPageOutcome composeMapPage(MapEngine& engine, QPainter& painter, QSize page, int ppi,
                              const MapPageRequest& request,
                              const std::function<void(int value, int maximum)>& progress = {});

} // namespace m27
