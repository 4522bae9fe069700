/*
 * Composes one printed map page on a painter, from the bottom up: background, web tiles, map, then
 * title line and attribution. pageSnapshot() turns the screen's view into one for the page, and
 * its geometry serves both the tiles and the map, so that they lie on each other. Tile and map
 * progress are added into one count for the caller. The outcome carries the mapping, the texts and
 * any error back.
 */
#include "print/map_page.h"

#include "map/draw_style.h"
#include "map/map_engine.h"
#include "map/tile_math.h"

#include <QFontMetrics>
#include <QPainter>

namespace m27 {

namespace {

// A line of text on a white box, its top-left corner at `topLeft`.
void drawBoxedText(QPainter& painter, QPoint topLeft, const QString& text) {
    // Measured for the painter's device, since a printer's resolution gives other text sizes than
    // the screen's.
    const QFontMetrics metrics(painter.font(), painter.device());
    const QRect box(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(box, Qt::white);
    // drawText() takes the baseline, so the ascent is added to keep the text inside its box.
    painter.drawText(QPoint(box.left(), box.top() + metrics.ascent()), text);
}

// The number of web tiles the page asks for, for the progress bar.
int tileCount(const DatumTable& datum, const ViewGeometry& page, qint64 scale) {
    const int z = tileZoomForScale(scale);
    const TileIndex first = tileAtPixel(datum, 0, 0, z, page);
    const TileIndex last = tileAtPixel(datum, page.imageWidth, page.imageHeight, z, page);
    // Counts both end tiles: from column 10 to 13 and row 5 to 7 makes 4 × 3 = 12. A reversed
    // range counts as 0.
    return qMax(0, last.x - first.x + 1) * qMax(0, last.y - first.y + 1);
}

} // namespace

QString printTitleLine(const QString& title, const QDateTime& printedAt, qint64 scale) {
    // The inner quotes keep 印刷: as literal text in the date format. A scale of 25000 ends the line
    // with "1/25000".
    return title + printedAt.toString(QStringLiteral("  '印刷:' yyyy/MM/dd HH:mm:ss")) +
           QStringLiteral("  縮尺  1/%1").arg(scale);
}

RenderSnapshot pageSnapshot(const RenderSnapshot& view, const PrintMapping& mapping, int ppi) {
    RenderSnapshot s = view;
    s.geometry = pageGeometry(view.geometry.originX, view.geometry.originY, mapping);
    // Keeps the screen's resolution beside the page's, which replaces dpi in the next line; a view
    // without one counts as 96.
    s.screenDpi = view.dpi > 0 ? view.dpi : 96;
    s.dpi = ppi;
    s.printing = true;
    s.keepScale = false;
    s.dragOffset = {};
    return s;
}

MapPageOutcome composeMapPage(MapEngine& engine, QPainter& painter, QSize page, int ppi,
                              const MapPageRequest& request,
                              const std::function<void(int, int)>& progress) {
    MapPageOutcome outcome;
    const RenderSnapshot& view = request.view;
    // Set before the size check, so that the outcome has the mapping even when the page is
    // refused.
    outcome.mapping = printMapping(page, ppi, view.scaleDenominator, request.metresPerUnitX,
                                   request.metresPerUnitY);
    if (page.width() > kMostPagePixels || page.height() > kMostPagePixels) {
        // The map's pixel positions would not fit: nothing is printed rather
        // than a map shifted off its place.
        outcome.error = QStringLiteral("用紙が大きすぎます（%1 × %2 ピクセル）。"
                                       "解像度を下げて印刷してください。")
                            .arg(page.width())
                            .arg(page.height());
        return outcome;
    }
    const RenderSnapshot snapshot = pageSnapshot(view, outcome.mapping, ppi);
    const DisplaySettings& display = snapshot.display;
    const ViewGeometry& g = snapshot.geometry;

    // The page in the background colour, its edge too.
    const QColor background = colorOf(display.backgroundColor);
    painter.save();
    // The pen has the background's colour too, otherwise the painter's current pen would frame the
    // page.
    painter.setPen(QPen(background, mmToPixels(0.5, ppi)));
    painter.setBrush(background);
    painter.drawRect(QRect(0, 0, outcome.mapping.pageWidth, outcome.mapping.pageHeight));
    painter.restore();

    const DatumTable* datum = engine.tiles().datum();
    // Tiles need the datum table to be placed, so without one the page is drawn as if they were
    // switched off.
    const bool tiles = display.showWebTiles && datum;
    const int tilesWanted = tiles ? tileCount(*datum, g, snapshot.scaleDenominator) : 0;
    int tilesDone = 0;
    int mapDone = 0;
    const MapRenderer::MeshRange range = MapRenderer::meshRange(g);
    // A first estimate, so that the total is sensible while tiles are still loading; the
    // renderer's own maximum replaces it at its first report.
    int mapMaximum =
        qMax(0, range.rows()) * qMax(0, range.columns()) * int(MapRenderer::kPagePasses);
    auto report = [&] {
        if (progress)
            progress(qMin(tilesDone, tilesWanted) + mapDone, tilesWanted + mapMaximum);
    };
    if (tiles) {
        // A tile that fails leaves its area in the background colour; the
        // page says nothing of it.
        outcome.tiles = engine.tiles().drawForPrint(painter, g.mapping(), snapshot.scaleDenominator,
                                                    *datum, display, {}, [&] {
                                                        ++tilesDone;
                                                        report();
                                                    });
        // Closes the tiles' share whatever was reported: with 12 wanted and 10 reported, the map's
        // progress still starts from 12.
        tilesDone = tilesWanted;
    }

    RenderControl control;
    control.progress = [&](int value, int maximum) {
        mapDone = value;
        mapMaximum = maximum;
        report();
    };
    const RenderOutcome drawn = engine.renderer().drawPage(snapshot, painter, control);
    // An error from the renderer does not end the page: the title is still drawn, and the caller
    // has to look at the outcome.
    outcome.error = drawn.error;

    // The title line and the attribution, in the census label font in black
    // without its style.
    painter.save();
    FontEntry titleEntry = display.censusLabelFont;
    // Changes a copy, so the display settings keep their style.
    titleEntry.bold = titleEntry.italic = titleEntry.underline = titleEntry.strikeOut = false;
    painter.setFont(fontOf(titleEntry));
    painter.setPen(Qt::black);
    const int m = outcome.mapping.margin;
    outcome.titleLine = printTitleLine(request.title, request.printedAt, view.scaleDenominator);
    drawBoxedText(painter, QPoint(m, m), outcome.titleLine);
    if (tiles) {
        const QFontMetrics metrics(painter.font(), painter.device());
        // The box ends at the bottom margin: a page 7000 high with margin 100 and text height 50
        // puts its top at 6850.
        drawBoxedText(painter, QPoint(m, outcome.mapping.pageHeight - m - metrics.height()),
                      outcome.tiles.attribution);
    }
    painter.restore();
    return outcome;
}

} // namespace m27
