/*
 * Paints web map tiles as the background of a map image or a printed page. drawImage() and
 * drawForSnapshot() lead to draw(), which like drawForPrint() ends in run(): it picks the zoom
 * from the scale, lists the tiles covering the area, has the fetcher get them and paints each as
 * its answer comes. draw() also keeps the keys of wholly visible tiles from one image to the next,
 * so that a drag pan skips those whose pixels are carried over; printing leaves these lists alone.
 */
#include "map/tile_layer.h"

#include "core/display_settings.h"
#include "map/render_snapshot.h"
#include "map/tile_fetcher.h"
#include "map/tile_image.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTime>
#include <algorithm>

namespace m27 {

namespace {

// One tile to request. Its index in the job list is also its index in `addresses`, `listed` and
// `handled`, and the place the fetcher reports.
struct TileJob {
    QString key;
    QRect rect;
    QString address;
};

// The limit itself counts as inside, because a tile's far corner is the first pixel after it: for
// a width of 800, both 0 and 800 pass, 801 does not.
bool inside(int value, int limit) {
    return value >= 0 && value <= limit;
}

} // namespace

QString TileLayer::failureText() {
    return QStringLiteral("地理院タイルが表示できませんでした。");
}

QString TileLayer::attributionText(const QString& source, int zoom) {
    return QStringLiteral("出典：地理院タイル %1 （ズームレベル %2）").arg(source).arg(zoom);
}

TileLayer::TileLayer(TileFetcher& fetcher, const QString& baseAddress) : fetcher_(fetcher) {
    setBaseAddress(baseAddress);
}

// Adds the closing slash only where it is lacking; an empty address stays empty.
void TileLayer::setBaseAddress(const QString& baseAddress) {
    baseAddress_ = baseAddress;
    if (!baseAddress_.isEmpty() && !baseAddress_.endsWith(u'/'))
        baseAddress_ += u'/';
}

// The check for a datum table is what allows drawImage() to dereference datum_, so that must run
// only when this returned true.
bool TileLayer::enabled(const RenderSnapshot& snapshot) const {
    return datum_ && snapshot.display.showWebTiles;
}

// Keeps the outcome of the previous draw from being read as that of the new one.
void TileLayer::beginDraw(const RenderSnapshot&) {
    lastResult_ = TileStepResult{};
}

void TileLayer::drawImage(QPainter& painter, const ImageLayerContext& image) {
    lastResult_ =
        drawForSnapshot(painter, image.snapshot, *datum_, image.stopRequested, image.partDrawn);
    // Taken after the draw, so the logged time includes the wait for the network.
    if (image.log)
        image.log(QStringLiteral("C:") +
                  QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")));
}

TileStepResult TileLayer::draw(QPainter& painter, const ViewGeometry& view, qint64 scale,
                               const DatumTable& datum, const DisplaySettings& display,
                               bool dragRedraw, const std::function<bool()>& cancelled,
                               const std::function<void()>& partDrawn) {
    if (!display.showWebTiles)
        return {};
    // Tiles are carried over from the previous image only when that image is
    // shifted into this one; with polygons shown a drag pan redraws it all.
    const bool carryOver = dragRedraw && !display.showPolygons;
    current_.clear();
    if (!carryOver)
        previous_.clear();
    // run() looks up previous_ while it fills current_, so the two lists must stay separate until
    // it returns.
    TileStepResult result =
        run(painter, view.mapping(), scale, datum, display,
            Lists{&current_, carryOver ? &previous_ : nullptr}, cancelled, partDrawn);
    // Keys are appended in the order answers arrive, which varies from run to run; sorting gives
    // the result a stable order.
    current_.sort();
    result.keys = current_;
    if (result.failed)
        result.failureText = failureText();
    // This image's list becomes what the next drag pan may reuse.
    previous_ = current_;
    return result;
}

TileStepResult TileLayer::drawForSnapshot(QPainter& painter, const RenderSnapshot& snapshot,
                                          const DatumTable& datum,
                                          const std::atomic<bool>* stopRequested,
                                          const std::function<void()>& partDrawn) {
    // Without a stop flag the function stays empty, and the fetch runs until all tiles have
    // answered or failed.
    std::function<bool()> cancelled;
    if (stopRequested)
        cancelled = [stopRequested] { return stopRequested->load(); };
    return draw(painter, snapshot.geometry, snapshot.scaleDenominator, datum, snapshot.display,
                snapshot.keepScale, cancelled, partDrawn);
}

TileStepResult TileLayer::drawForPrint(QPainter& painter, const PixelMapping& page, qint64 scale,
                                       const DatumTable& datum, const DisplaySettings& display,
                                       const std::function<bool()>& cancelled,
                                       const std::function<void()>& partDrawn) {
    if (!display.showWebTiles)
        return {};
    // Empty lists: a page neither reuses tiles of the screen image nor changes what the next drag
    // pan may reuse.
    return run(painter, page, scale, datum, display, Lists{}, cancelled, partDrawn);
}

TileStepResult TileLayer::run(QPainter& painter, const PixelMapping& mapping, qint64 scale,
                              const DatumTable& datum, const DisplaySettings& display, Lists lists,
                              const std::function<bool()>& cancelled,
                              const std::function<void()>& partDrawn) {
    TileStepResult result;
    result.shown = true;
    const int z = tileZoomForScale(scale);
    result.zoom = z;
    result.attribution = attributionText(tileSourceName(z, display), z);
    const QString layer = tileLayerName(z, display);
    const QString ext = tileFileExtension(z, display);
    const bool photograph = ext == QLatin1String("jpg");

    // The tiles under two opposite corners bound the range, both ends included: from (10, 20) to
    // (12, 21) there are 3 columns and 2 rows, 6 tiles.
    const TileIndex first = tileAtPixel(datum, 0, 0, z, mapping);
    const TileIndex last = tileAtPixel(datum, mapping.width, mapping.height, z, mapping);

    // Rows north to south, columns west to east, the order the tiles are
    // drawn in.
    QVector<TileJob> jobs;
    QStringList addresses;
    QStringList listed; // wholly inside, in job order
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            ++result.tiles;
            // Top left, top right and bottom left corner. The right and bottom edges are computed
            // as the corners of the neighbouring tiles, so adjacent tiles meet without a gap or an
            // overlap.
            const QPoint p = tileCornerPixel(datum, z, x, y, mapping);
            const QPoint r = tileCornerPixel(datum, z, x + 1, y, mapping);
            const QPoint b = tileCornerPixel(datum, z, x, y + 1, mapping);
            const QString key = tileKey(z, x, y);
            const bool whollyInside =
                inside(p.x(), mapping.width) && inside(r.x(), mapping.width) &&
                inside(p.y(), mapping.height) && inside(b.y(), mapping.height);
            if (lists.reusable && lists.reusable->contains(key)) {
                // Its pixels come with the shifted previous image.
                ++result.reused;
                // Listed again only while still wholly visible. A tile now cut by the edge drops
                // out, since the next shifted image would lack its hidden part.
                if (whollyInside && lists.current)
                    lists.current->append(key);
                continue;
            }
            // QRect includes both of its corner points, hence the -1: corners at x 100 and 356
            // cover pixels 100 to 355, 256 in all.
            jobs.append(TileJob{key, QRect(QPoint(p.x(), p.y()), QPoint(r.x() - 1, b.y() - 1)),
                                tileRequestAddress(baseAddress_, layer, z, x, y, ext)});
            addresses.append(jobs.last().address);
            // The empty entry for a partly visible tile keeps this list aligned with `jobs`.
            listed.append(whollyInside ? key : QString());
        }
    }

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A tile is drawn as soon as its answer is there, so that a slow service
    // fills the map piece by piece; tiles answered from memory are drawn
    // after the wait, and a tile the stop left without answer never.
    std::vector<bool> handled(std::size_t(jobs.size()), false);
    // Runs once per answered tile. The key is listed before the outcome is examined, so failed and
    // empty tiles count as visited too. A body that is no usable image adds to both `fetched` and
    // `failures`.
    const auto drawAnswer = [&](int i, const TileFetch& answer) {
        handled[std::size_t(i)] = true;
        if (lists.current && !listed[i].isEmpty())
            lists.current->append(listed[i]);
        if (!answer.ok) {
            ++result.failures;
            return;
        }
        ++result.fetched;
        if (photograph && answer.body.size() < kMinJpegBytes)
            return; // the service's empty photograph: nothing to show
        const std::optional<QImage> image = tileImageFromBody(answer.body, photograph);
        if (!image) {
            ++result.failures;
            return;
        }
        // At a small scale two corners can fall on the same pixel; the rectangle is then invalid
        // and there is nothing to paint.
        if (jobs[i].rect.isValid())
            painter.drawImage(jobs[i].rect, *image);
        ++result.drawn;
    };
    // The callback hears network answers only; `handled` records them so that the loop below does
    // not draw them twice.
    const QVector<TileFetch> answers =
        fetcher_.fetchAll(addresses, cancelled, [&](int i, const TileFetch& answer) {
            drawAnswer(i, answer);
            if (partDrawn)
                partDrawn();
        });
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        if (handled[std::size_t(i)])
            continue;
        if (answers[i].cancelled) {
            // Never visited: not listed, so a later drag pan asks for it.
            result.cancelled = true;
            continue;
        }
        // What remains was answered from memory.
        drawAnswer(int(i), answers[i]);
    }
    painter.restore();
    // A single failed tile is enough; tiles left out by a stop do not count.
    result.failed = result.failures > 0;
    return result;
}

// Uses a fetcher of its own, without a disk cache or a stop flag: tiles are remembered for this
// call only, and it returns once the tiles have answered or failed.
TileStepResult drawTileBackground(QImage& image, const RenderSnapshot& snapshot,
                                  const DatumTable& datum, const QString& baseAddress,
                                  int timeoutMs) {
    TileFetcherOptions options;
    options.timeoutMs = timeoutMs;
    TileFetcher fetcher(options);
    TileLayer layer(fetcher, baseAddress);
    // The copy lets tiles be switched on without changing the caller's snapshot; with them off,
    // draw() would return at once.
    RenderSnapshot shown = snapshot;
    shown.display.showWebTiles = true;
    QPainter painter(&image);
    return layer.drawForSnapshot(painter, shown, datum);
}

} // namespace m27
