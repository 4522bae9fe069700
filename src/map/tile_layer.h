#pragma once

#include "core/view_geometry.h"
#include "map/map_layer.h"
#include "map/tile_math.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class QImage;
class QPainter;

namespace m27 {

class DatumTable;
class TileFetcher;
struct DisplaySettings;
struct RenderSnapshot;

// What one run of the tile step did. The caller shows `attribution` in the
// attribution label when `shown`, and `failureText` in the status bar when it
// is not empty.
struct TileStepResult {
    bool shown = false; // tiles are on (CRIN): the attribution label is visible
    int zoom = 0;
    QString attribution; // "出典：地理院タイル %s （ズームレベル %d）"
    bool failed = false; // at least one tile could not be displayed
    QString failureText; // set on the screen when `failed`
    bool cancelled = false;
    QStringList keys; // the current draw's key list, sorted (screen only)
    int tiles = 0;    // tiles in the view's range
    int reused = 0;   // left to the shifted previous image of a drag pan
    int fetched = 0;  // answered, from memory or the network
    int drawn = 0;    // stretched onto the surface
    int failures = 0;
};

// The web tile background of the map: the tiles of the national mapping
// authority's service under every vector layer.
//
// One object serves one map surface and keeps that surface's two key lists
// (the tiles lying wholly inside the image at this draw and at the previous
// one), so that the redraw after a drag pan asks only for the tiles of the
// newly uncovered strip. The fetcher's caches are shared by whoever holds it.
//
// A run is synchronous: it works out the tile range, takes what the fetcher
// has in memory at once, requests the rest in parallel and waits in a local
// event loop (see TileFetcher), then stretches the tiles into their
// rectangles in row order. Nothing is thrown: a tile that cannot be fetched or
// decoded leaves its rectangle as it was and marks the run as failed.
//
// In the drawing cycle it is the first layer, drawn on the whole image while
// CRIN is on and a datum table is known; lastResult() tells what the last
// draw's tile step did (nothing, when it did not run).
class TileLayer : public MapLayer {
public:
    static constexpr int kMinJpegBytes = 420; // a shorter photograph body is no image

    static QString failureText(); // "地理院タイルが表示できませんでした。"
    static QString attributionText(const QString& source, int zoom);

    // The base address is the tile service's, e.g. "https://host/"; one
    // without the closing "/" gets it, since requests append "xyz/".
    explicit TileLayer(TileFetcher& fetcher, const QString& baseAddress = {});

    void setBaseAddress(const QString& baseAddress);
    const QString& baseAddress() const { return baseAddress_; }

    // The datum table of the drawing cycle's tile step (may be null: no tiles).
    void setDatum(const DatumTable* datum) { datum_ = datum; }
    const DatumTable* datum() const { return datum_; }

    LayerPass pass() const override { return LayerPass::Tiles; }
    bool enabled(const RenderSnapshot& snapshot) const override;
    // Forgets the last result.
    void beginDraw(const RenderSnapshot& snapshot) override;
    // drawForSnapshot with the draw's stop flag, then the log line "C:" and
    // the time.
    void drawImage(QPainter& painter, const ImageLayerContext& image) override;
    const TileStepResult& lastResult() const { return lastResult_; }

    // The tile step of the screen draw. `dragRedraw` is the keep-scale flag
    // of the redraw after a drag pan; together with polygons off (POLYP) it
    // leaves the tiles listed at the previous draw to the shifted old image.
    // `cancelled` (may be empty) is the draw's stop flag. With CRIN off
    // nothing is drawn and the result is not shown. `partDrawn` (may be
    // empty) hears each tile drawn as its answer arrives.
    TileStepResult draw(QPainter& painter, const ViewGeometry& view, qint64 scale,
                        const DatumTable& datum, const DisplaySettings& display, bool dragRedraw,
                        const std::function<bool()>& cancelled = {},
                        const std::function<void()>& partDrawn = {});

    // The tile step of the drawing cycle for its snapshot: view, scale,
    // display settings and the drag-pan flag (keepScale) come from it;
    // `stopRequested` (may be null) is the draw's stop flag.
    TileStepResult drawForSnapshot(QPainter& painter, const RenderSnapshot& snapshot,
                                   const DatumTable& datum,
                                   const std::atomic<bool>* stopRequested = nullptr,
                                   const std::function<void()>& partDrawn = {});

    // The same on the printer's page: every tile of the page is requested,
    // the key lists are left alone and no failure text is set. `partDrawn`
    // (may be empty) hears each tile drawn.
    TileStepResult drawForPrint(QPainter& painter, const PixelMapping& page, qint64 scale,
                                const DatumTable& datum, const DisplaySettings& display,
                                const std::function<bool()>& cancelled = {},
                                const std::function<void()>& partDrawn = {});

    const QStringList& currentKeys() const { return current_; }
    const QStringList& previousKeys() const { return previous_; }

private:
    TileFetcher& fetcher_;
    QString baseAddress_;
    const DatumTable* datum_ = nullptr;
    TileStepResult lastResult_;
    QStringList current_;
    QStringList previous_;

    struct Lists {
        QStringList* current = nullptr;        // null: record nothing
        const QStringList* reusable = nullptr; // null: reuse nothing
    };
    TileStepResult run(QPainter& painter, const PixelMapping& mapping, qint64 scale,
                       const DatumTable& datum, const DisplaySettings& display, Lists lists,
                       const std::function<bool()>& cancelled,
                       const std::function<void()>& partDrawn = {});
};

// The tile step once, onto an image, for a base address given on the spot
// (the headless render): a fetcher of its own with a memory cache only, tiles
// drawn whatever CRIN says, `timeoutMs` per request.
TileStepResult drawTileBackground(QImage& image, const RenderSnapshot& snapshot,
                                  const DatumTable& datum, const QString& baseAddress,
                                  int timeoutMs = 30000);

} // namespace m27
