/*
 * Draws web tiles from a local test server and checks the pixels, the reported result and the
 * number of requests. The fixture serves red tiles over an image that draw() first fills with
 * white, so a white pixel means that no tile was painted there. The server's hit counts tell a
 * fetched tile from a cached or skipped one, which is why many tests turn the memory cache off.
 * The tests at the end use TileFetcher without a layer, for its settings, disk cache, answer order
 * and limits.
 */
#include "core/datum_table.h"
#include "core/display_settings.h"
#include "core/tile_settings.h"
#include "map/map_engine.h"
#include "map/render_snapshot.h"
#include "map/tile_fetcher.h"
#include "map/tile_layer.h"
#include "test_view.h"
#include "tile_test_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace m27 {
namespace {

using test::TileTestServer;

constexpr unsigned kRed = 0xff0000;
// Carries the alpha byte because QImage::pixel() returns opaque values on an RGB32 image. kRed has
// none: it is the colour handed to solidPng, and pixels are compared with qRgb(255, 0, 0).
constexpr QRgb kWhite = 0xffffffff;

using test::tokyoView;
// At this scale the layer picks zoom 15, the zoom that tilePath and tileCentre have built in.
constexpr qint64 kScale = 20000;

// For example, tilePath("std", 29100, 12902) gives "/xyz/std/15/29100/12902.png". It must equal
// the path the layer requests below the server's base address, or the route is not hit.
QString tilePath(const QString& layer, int x, int y, const QString& ext = "png") {
    return QStringLiteral("/xyz/%1/15/%2/%3.%4").arg(layer).arg(x).arg(y).arg(ext);
}

// The pixel at the middle of a tile's rectangle on the view.
QPoint tileCentre(const ViewGeometry& v, int x, int y) {
    // The far corner is taken as the near corner of the diagonal neighbour x + 1, y + 1. The
    // result depends on the view passed, so after a pan it has to be asked for again.
    const DatumTable none;
    const QPoint p = tileCornerPixel(none, 15, x, y, v);
    const QPoint q = tileCornerPixel(none, 15, x + 1, y + 1, v);
    return (p + q) / 2;
}

// Holds everything a layer needs for a draw except the fetcher and the layer itself, which each
// test creates so that it can choose cache size, time-out and address.
class TileLayerTest : public ::testing::Test {
protected:
    TileTestServer server;
    DatumTable datum; // empty: positions are used as they are
    DisplaySettings display;
    ViewGeometry view = tokyoView();
    QImage image{600, 400, QImage::Format_RGB32};

    // Serves 7 by 5 tiles although the view needs 4 by 3 (29099 to 29102, 12901 to 12903). The
    // surplus covers the column uncovered by a pan and a target for the redirect test.
    void SetUp() override {
        display.showWebTiles = true;
        for (int x = 29098; x <= 29104; ++x)
            for (int y = 12900; y <= 12904; ++y)
                setTile("std", x, y, test::solidPng(kRed));
    }

    // Setting a path again replaces its answer, which lets a test override single red tiles from
    // SetUp.
    void setTile(const QString& layer, int x, int y, const QByteArray& body,
                 const QString& ext = "png") {
        TileTestServer::Response r;
        r.body = body;
        server.setRoute(tilePath(layer, x, y, ext), r);
    }

    // With memoryBytes 0 each tile drawn costs a request, so the server's count equals the tiles
    // fetched. Tests with a server that stays silent pass their own time-out.
    std::unique_ptr<TileFetcher> fetcher(qint64 memoryBytes = 16 * 1024 * 1024,
                                         int timeoutMs = 5000) {
        TileFetcherOptions o;
        o.memoryCacheBytes = memoryBytes;
        o.timeoutMs = timeoutMs;
        return std::make_unique<TileFetcher>(o);
    }

    // The image is wiped on each call, also for a drag redraw. A tile the layer leaves alone
    // therefore shows as white here, not as the picture from the draw before.
    TileStepResult draw(TileLayer& layer, bool dragRedraw = false,
                        const std::function<bool()>& cancelled = {}) {
        image.fill(Qt::white);
        QPainter painter(&image);
        return layer.draw(painter, view, kScale, datum, display, dragRedraw, cancelled);
    }

    QRgb at(QPoint p) const { return image.pixel(p); }
};

TEST_F(TileLayerTest, DrawsTheViewsTilesAndListsOnlyThoseWhollyInside) {
    auto f = fetcher();
    TileLayer layer(*f, server.baseAddress());
    const TileStepResult r = draw(layer);
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(r.zoom, 15);
    EXPECT_EQ(r.attribution, "出典：地理院タイル 電子国土基本図 （ズームレベル 15）");
    EXPECT_FALSE(r.failed);
    EXPECT_TRUE(r.failureText.isEmpty());
    // 4 columns by 3 rows touch the view. Just the two in the middle of that grid lie wholly
    // inside it, and those are the ones listed in keys.
    EXPECT_EQ(r.tiles, 12);
    EXPECT_EQ(server.totalHits(), 12);
    EXPECT_EQ(r.keys, QStringList({tileKey(15, 29100, 12902), tileKey(15, 29101, 12902)}));
    // The list is kept in the layer, as the next drag redraw decides from it which tiles to skip.
    EXPECT_EQ(layer.previousKeys(), r.keys);
    // Tiles sticking out of the image are drawn all the same.
    for (QPoint corner : {QPoint(0, 0), QPoint(599, 0), QPoint(0, 399), QPoint(599, 399)})
        EXPECT_EQ(at(corner), qRgb(255, 0, 0)) << corner.x() << "," << corner.y();
}

TEST_F(TileLayerTest, TilesAreDrawnAsTheyArriveAndASlowOneDoesNotHoldTheOthersBack) {
    const QPoint centre(300, 200);
    // The tile under the image's middle pixel is the one delayed, so that pixel tells whether the
    // slow tile has arrived.
    const TileIndex slow = tileAtPixel(datum, centre.x(), centre.y(), 15, view);
    TileTestServer::Response late;
    late.body = test::solidPng(kRed);
    late.delayMs = 700;
    server.setRoute(tilePath("std", slow.x, slow.y), late);

    auto f = fetcher();
    TileLayer layer(*f, server.baseAddress());
    image.fill(Qt::white);
    int parts = 0;
    int drawnBeforeTheSlowOne = 0; // tiles shown while the slow one was still missing
    TileStepResult r;
    {
        QPainter painter(&image);
        // The callback runs after each tile drawn. The middle stays white for the first 11 calls
        // and is red at the 12th, so a layer that waited for all tiles before painting would count
        // 0.
        r = layer.draw(painter, view, kScale, datum, display, false, {}, [&] {
            ++parts;
            if (image.pixel(centre) == qRgb(255, 255, 255))
                ++drawnBeforeTheSlowOne;
        });
    }
    EXPECT_EQ(r.drawn, 12);
    EXPECT_EQ(parts, 12); // one call per tile drawn
    EXPECT_EQ(drawnBeforeTheSlowOne, 11);
    EXPECT_EQ(at(centre), qRgb(255, 0, 0));
}

TEST_F(TileLayerTest, TilesOffShowsNothingAndRequestsNothing) {
    display.showWebTiles = false;
    auto f = fetcher();
    TileLayer layer(*f, server.baseAddress());
    const TileStepResult r = draw(layer);
    EXPECT_FALSE(r.shown);
    EXPECT_EQ(server.totalHits(), 0);
    EXPECT_EQ(at({300, 200}), kWhite);
}

TEST_F(TileLayerTest, SecondDrawOfTheSameAreaSendsNoRequest) {
    auto f = fetcher();
    TileLayer layer(*f, server.baseAddress());
    draw(layer);
    ASSERT_EQ(server.totalHits(), 12);
    const TileStepResult again = draw(layer);
    // Hits add up over both draws, so a total still at 12 means the second draw took all its tiles
    // from memory.
    EXPECT_EQ(server.totalHits(), 12);
    EXPECT_EQ(again.drawn, 12);
    EXPECT_EQ(at({300, 200}), qRgb(255, 0, 0));
}

TEST_F(TileLayerTest, DragPanLeavesTheTilesWhollyVisibleBeforeToTheShiftedImage) {
    // Without a memory cache every drawn tile would be requested again, so
    // the server's count shows which tiles were left alone.
    auto f = fetcher(0);
    TileLayer layer(*f, server.baseAddress());
    draw(layer);
    ASSERT_EQ(server.totalHits(), 12);
    server.resetHits();

    // Moving the origin right by 100 pixels' worth of map units shifts the picture left; the
    // division turns pixels into map units.
    view.originX += qint64(100 / view.pixelsPerUnitX); // dragged 100 px to the left
    const TileStepResult r = draw(layer, true);
    // Tiles 29100 and 29101 were wholly visible in the first draw. The shifted image already shows
    // them complete, so they are neither requested nor drawn, while tiles cut off at an edge
    // before must be drawn again.
    EXPECT_EQ(r.reused, 2);
    EXPECT_EQ(server.hits(tilePath("std", 29100, 12902)), 0);
    EXPECT_EQ(server.hits(tilePath("std", 29101, 12902)), 0);
    EXPECT_EQ(server.hits(tilePath("std", 29103, 12902)), 1); // newly uncovered
    EXPECT_EQ(at(tileCentre(view, 29101, 12902)), kWhite);    // left to the old image
    EXPECT_EQ(at(tileCentre(view, 29103, 12902)), qRgb(255, 0, 0));

    // With polygons shown the whole image is redrawn, tiles included.
    server.resetHits();
    display.showPolygons = true;
    // Pans back by the same distance. The drag flag is still set, but showPolygons takes priority
    // and the listed tiles are requested again.
    view.originX -= qint64(100 / view.pixelsPerUnitX);
    draw(layer, true);
    EXPECT_EQ(server.hits(tilePath("std", 29100, 12902)), 1);
    EXPECT_EQ(server.hits(tilePath("std", 29101, 12902)), 1);
}

// Without a memory cache, 12 new requests show that no tile was skipped on account of the list
// from the first draw.
TEST_F(TileLayerTest, FullDrawForgetsThePreviousList) {
    auto f = fetcher(0);
    TileLayer layer(*f, server.baseAddress());
    draw(layer);
    server.resetHits();
    draw(layer, false); // a draw that is no drag pan requests everything
    EXPECT_EQ(server.totalHits(), 12);
}

TEST_F(TileLayerTest, AnyFailedTileShowsTheFailureText) {
    // The broken tile is in the middle of the range, not the last one asked
    // for; the others still draw.
    const int bx = 29100, by = 12902;
    struct Case {
        const char* name;
        TileTestServer::Response response;
        bool fails;
    };
    TileTestServer::Response notFound{
        404, "<html>Not Found</html>", {{"Content-Type", "text/html"}}};
    TileTestServer::Response serverError{
        500, "<html>Error</html>", {{"Content-Type", "text/html"}}};
    // The status says success, so this one can be recognised as a failure just by its body, which
    // is no image.
    TileTestServer::Response htmlOk{
        200, "<html>maintenance</html>", {{"Content-Type", "text/html"}}};
    TileTestServer::Response silent;
    silent.silent = true;
    // The target lies outside the view and is made blue below. Blue at the broken tile's place
    // thus proves that the redirect was followed and its answer drawn there.
    TileTestServer::Response redirect{
        302, {}, {{"Location", tilePath("std", 29104, 12904).toUtf8()}}};
    setTile("std", 29104, 12904, test::solidPng(0x0000ff));
    const Case cases[] = {
        {"404 page", notFound, true},    {"500 page", serverError, true},
        {"html with 200", htmlOk, true}, {"no answer", silent, true},
        {"redirect", redirect, false},
    };
    for (const Case& c : cases) {
        server.setRoute(tilePath("std", bx, by), c.response);
        // A new fetcher without a memory cache keeps one case's answer from serving the next. The
        // 500 ms time-out keeps the silent case short.
        auto f = fetcher(0, 500);
        TileLayer layer(*f, server.baseAddress());
        const TileStepResult r = draw(layer);
        EXPECT_EQ(r.failed, c.fails) << c.name;
        EXPECT_EQ(r.failureText, c.fails ? TileLayer::failureText() : QString()) << c.name;
        EXPECT_EQ(r.failures, c.fails ? 1 : 0) << c.name;
        EXPECT_EQ(at(tileCentre(view, bx, by)), c.fails ? kWhite : qRgb(0, 0, 255)) << c.name;
        // A neighbour of the broken tile is still drawn, so one failure does not stop the rest.
        EXPECT_EQ(at(tileCentre(view, 29101, 12902)), qRgb(255, 0, 0)) << c.name;
    }
    EXPECT_EQ(TileLayer::failureText(), "地理院タイルが表示できませんでした。");
}

TEST_F(TileLayerTest, ServerDownFailsWithoutDrawing) {
    auto f = fetcher();
    TileLayer layer(*f, TileTestServer::deadAddress());
    TileStepResult r;
    EXPECT_NO_THROW(r = draw(layer));
    // shown tells that tiles were wanted, not that any were painted: it is true here with 12
    // failures and nothing drawn.
    EXPECT_TRUE(r.shown);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.failures, 12);
    EXPECT_EQ(r.failureText, "地理院タイルが表示できませんでした。");
    EXPECT_EQ(r.drawn, 0);
    for (int y = 0; y < 400; y += 50)
        for (int x = 0; x < 600; x += 50)
            ASSERT_EQ(at({x, y}), kWhite);
    // The vector layers draw on the image afterwards; the next draw asks again.
    TileLayer retry(*f, server.baseAddress());
    EXPECT_FALSE(draw(retry).failed);
}

TEST_F(TileLayerTest, ShortPhotographBodyDrawsNothingAndIsNoFailure) {
    display.tileKindZoom15 = 3; // photographs at zoom 15
    const QByteArray body419 = test::paddedJpeg(0x808080, 419);
    const QByteArray body420 = test::paddedJpeg(0x808080, 420);
    ASSERT_EQ(body419.size(), 419);
    // Confirms that the decoder accepts the 419 byte body, so its size is the sole reason for not
    // drawing it.
    ASSERT_FALSE(QImage::fromData(body419, "JPG").isNull()); // it would decode
    for (int x = 29099; x <= 29102; ++x)
        for (int y = 12901; y <= 12903; ++y)
            setTile("ort", x, y, test::paddedJpeg(0x808080, 1000), "jpg");
    // 419 and 420 bytes stand on either side of the limit: the first is left white, the second is
    // drawn.
    setTile("ort", 29100, 12902, body419, "jpg");
    setTile("ort", 29101, 12902, body420, "jpg");

    auto f = fetcher();
    TileLayer layer(*f, server.baseAddress());
    const TileStepResult r = draw(layer);
    EXPECT_EQ(r.attribution, "出典：地理院タイル オルソ画像 （ズームレベル 15）");
    EXPECT_FALSE(r.failed);
    // The 12 tiles of the view less the short one. It is missing from drawn but does not count as
    // a failure, so no failure text appears.
    EXPECT_EQ(r.drawn, 11);
    EXPECT_EQ(at(tileCentre(view, 29100, 12902)), kWhite);
    EXPECT_NE(at(tileCentre(view, 29101, 12902)), kWhite);
    EXPECT_EQ(server.hits(tilePath("ort", 29100, 12902, "jpg")), 1);
}

TEST_F(TileLayerTest, StopEndsAWaitForSilentServers) {
    TileTestServer::Response silent;
    silent.silent = true;
    server.setFallback(silent);
    // The red routes from SetUp win over the fallback, so the 12 tiles of the view have to be
    // silenced one by one.
    for (int x = 29099; x <= 29102; ++x)
        for (int y = 12901; y <= 12903; ++y)
            server.setRoute(tilePath("std", x, y), silent);

    auto f = fetcher(0, 60000);
    TileLayer layer(*f, server.baseAddress());
    QElapsedTimer clock;
    clock.start();
    // The stop turns true after 200 ms. With a request time-out of 60 seconds, an early return can
    // come from nothing but this callback.
    const TileStepResult r = draw(layer, false, [&] { return clock.elapsed() > 200; });
    // Far below the request time-out: the stop was heard.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(r.cancelled);
    // Giving up on request is kept apart from failing, so a stopped draw shows no failure text.
    EXPECT_FALSE(r.failed);
    EXPECT_TRUE(r.keys.isEmpty()); // nothing visited is listed
}

TEST_F(TileLayerTest, PrintDrawsEveryTileOfThePageAndKeepsTheLists) {
    auto f = fetcher(0);
    TileLayer layer(*f, server.baseAddress());
    draw(layer);
    // Remembered before printing, because a print must leave the list describing the screen, on
    // which the next drag redraw relies.
    const QStringList keys = layer.previousKeys();
    server.resetHits();

    QImage page(1200, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Page size and pixels per unit are both doubled, so the page covers the same ground as the
    // view and needs the same 12 tiles, each drawn twice as large.
    const PixelMapping mapping{
        view.originX, view.originY, view.pixelsPerUnitX * 2, view.pixelsPerUnitY * 2, 1200, 800};
    const TileStepResult r = layer.drawForPrint(painter, mapping, kScale, datum, display);
    painter.end();
    EXPECT_EQ(r.tiles, 12);
    // The two tiles on the screen's list are requested as well: a page starts empty and has no
    // earlier picture to keep.
    EXPECT_EQ(server.totalHits(), 12);
    EXPECT_EQ(layer.previousKeys(), keys);
    EXPECT_EQ(page.pixel(1199, 799), qRgb(255, 0, 0));
}

TEST_F(TileLayerTest, SnapshotGivesViewScaleSettingsAndDragFlag) {
    RenderSnapshot snapshot;
    snapshot.geometry = view;
    snapshot.scaleDenominator = kScale;
    snapshot.display = display;
    auto f = fetcher(0);
    TileLayer layer(*f, server.baseAddress());
    draw(layer);
    server.resetHits();

    // keepScale is what makes the snapshot count as a drag redraw. The view has not moved, so both
    // listed tiles are skipped and 12 - 2 = 10 are requested.
    snapshot.keepScale = true;
    const std::atomic<bool> stop{false};
    image.fill(Qt::white);
    QPainter painter(&image);
    const TileStepResult r = layer.drawForSnapshot(painter, snapshot, datum, &stop);
    painter.end();
    EXPECT_EQ(r.zoom, 15);
    EXPECT_EQ(r.reused, 2);
    EXPECT_EQ(server.totalHits(), 10);
}

TEST_F(TileLayerTest, HeadlessRenderDrawsTilesFromTheGivenAddress) {
    RenderSnapshot snapshot;
    snapshot.geometry = view;
    snapshot.scaleDenominator = kScale;
    snapshot.display.showWebTiles = false; // asking for tiles is enough
    image.fill(Qt::white);
    QString base = server.baseAddress();
    // The layer must add the closing slash back, otherwise the paths would not match the server's
    // routes and tiles would fail.
    base.chop(1); // as typed on a command line, without the closing "/"
    const TileStepResult r = drawTileBackground(image, snapshot, datum, base);
    EXPECT_TRUE(r.shown);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(server.totalHits(), 12);
    EXPECT_EQ(at({300, 200}), qRgb(255, 0, 0));
}

TEST_F(TileLayerTest, AnEngineOfATreeKeepsTheTilesOnDiskAsItsSettingsSay) {
    // Tiles served with a lifetime, as the tile service serves them.
    for (int x = 29098; x <= 29104; ++x)
        for (int y = 12900; y <= 12904; ++y)
            server.setRoute(tilePath("std", x, y),
                            {200, test::solidPng(kRed), {{"Cache-Control", "max-age=3600"}}});
    // The temporary folder plays the program's tree and also holds the disk cache, so each run of
    // the test starts without stored tiles.
    QTemporaryDir tree;
    ASSERT_TRUE(QDir(tree.path()).mkpath("Bin"));
    TileSettings settings;
    settings.baseUrl = server.baseAddress();
    settings.diskCacheFolder = tree.filePath("tiles");
    ASSERT_TRUE(saveTileSettings(tree.filePath("Bin/MIRELO27.ini"), settings));
    // Reading the settings back first means that a later miscount points to the cache and not to
    // the ini file.
    ASSERT_EQ(MapEngine::treeTileSettings(tree.path()), settings);

    RenderSnapshot snapshot;
    snapshot.geometry = view;
    snapshot.scaleDenominator = kScale;
    snapshot.display.showWebTiles = true;
    snapshot.display.showWater = false; // no sea fill over the tiles
    // Two runs of the headless render, each with an engine of its own: the
    // second finds every tile on disk.
    for (int run = 0; run < 2; ++run) {
        // The engine lives for one pass of the loop. Its memory cache goes with it, so the second
        // run can get its tiles from nowhere but the disk.
        MapEngine engine(nullptr, QString(), MapEngine::treeTileSettings(tree.path()), &datum);
        RenderFrame frame;
        engine.draw(snapshot, frame);
        const TileStepResult& r = engine.tiles().lastResult();
        EXPECT_TRUE(r.shown) << run;
        EXPECT_EQ(r.drawn, 12) << run;
        EXPECT_EQ(frame.image.pixel(300, 200), qRgb(255, 0, 0)) << run;
        // The same total after both runs: the first makes 12 requests and the second none.
        EXPECT_EQ(server.totalHits(), 12) << run;
    }
    // Without the disk cache the second engine asks again.
    settings.diskCache = false;
    // The settings are read when the engine is created, so they must be saved before that.
    ASSERT_TRUE(saveTileSettings(tree.filePath("Bin/MIRELO27.ini"), settings));
    MapEngine engine(nullptr, QString(), MapEngine::treeTileSettings(tree.path()), &datum);
    RenderFrame frame;
    engine.draw(snapshot, frame);
    // 12 from the first run above plus 12 now, although the stored tiles still lie in the folder.
    EXPECT_EQ(server.totalHits(), 24);
}

TEST(TileFetcher, OptionsFollowTheSettings) {
    TileSettings s;
    s.diskCacheFolder = "/var/cache/m27tiles";
    s.diskCacheMegabytes = 10;
    s.timeoutMs = 1234;
    TileFetcherOptions o = tileFetcherOptions(s);
    EXPECT_EQ(o.diskCacheFolder, "/var/cache/m27tiles");
    // Megabytes are counted as 1024 * 1024 bytes, so 10 becomes 10485760.
    EXPECT_EQ(o.diskCacheBytes, 10 * 1024 * 1024);
    EXPECT_EQ(o.timeoutMs, 1234);
    s.diskCacheFolder.clear();
    // An empty folder in the settings selects a default one, while an empty folder in the options
    // means no disk cache. Switching diskCache off must therefore override the default as well.
    EXPECT_TRUE(tileFetcherOptions(s).diskCacheFolder.endsWith("/tiles"));
    s.diskCache = false;
    EXPECT_TRUE(tileFetcherOptions(s).diskCacheFolder.isEmpty());
}

TEST(TileFetcherDiskCache, KeepsWhatTheServerAllowsBetweenSessions) {
    TileTestServer server;
    server.setRoute("/keep.png",
                    {200, test::solidPng(kRed, 4), {{"Cache-Control", "max-age=3600"}}});
    server.setRoute("/nostore.png",
                    {200, test::solidPng(kRed, 4), {{"Cache-Control", "no-store"}}});
    const QStringList addresses = {server.baseAddress() + "keep.png",
                                   server.baseAddress() + "nostore.png"};
    QTemporaryDir dir;
    TileFetcherOptions o;
    // With no memory cache, a repeat without a request has to come from disk.
    o.memoryCacheBytes = 0;
    o.diskCacheFolder = dir.path();
    for (int session = 0; session < 2; ++session) {
        // Each pass creates and destroys its own fetcher, which stands for a program run; what
        // survives is just what lies in the folder.
        TileFetcher f(o);
        const QVector<TileFetch> answers = f.fetchAll(addresses);
        EXPECT_TRUE(answers[0].ok && answers[1].ok);
        EXPECT_EQ(answers[0].body, answers[1].body);
    }
    // max-age lets the second session reuse the stored answer, while no-store forces a request in
    // both.
    EXPECT_EQ(server.hits("/keep.png"), 1);
    EXPECT_EQ(server.hits("/nostore.png"), 2);

    // Switched off, nothing is kept.
    o.diskCacheFolder.clear();
    TileFetcher(o).fetchAll(addresses);
    EXPECT_EQ(server.hits("/keep.png"), 2);
}

TEST(TileFetcher, RequestsInParallelAndAnswersInOrder) {
    TileTestServer server;
    QStringList addresses;
    for (int i = 0; i < 20; ++i) {
        const QString path = QStringLiteral("/t%1.png").arg(i);
        // Each body is its own number as text, so an answer in the wrong place is noticed. The
        // fetcher hands over bytes without checking that they are an image.
        server.setRoute(path, {200, QByteArray::number(i), {}});
        addresses << server.baseAddress() + path.mid(1);
    }
    addresses << addresses.first(); // asked for twice, fetched once
    TileFetcher f;
    const QVector<TileFetch> answers = f.fetchAll(addresses);
    ASSERT_EQ(answers.size(), 21);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(answers[i].body, QByteArray::number(i));
    // The duplicate gets its own entry with the first address's body, although 21 addresses led to
    // 20 requests.
    EXPECT_EQ(answers[20].body, "0");
    EXPECT_EQ(server.totalHits(), 20);
    EXPECT_EQ(f.requestsSent(), 20);
}

TEST(TileFetcher, EndlessOrTricklingBodiesFailInsteadOfGrowingOrWaitingForever) {
    TileTestServer server;
    TileTestServer::Response endless;
    endless.endless = true;
    TileTestServer::Response trickle;
    trickle.trickleMs = 200;
    server.setRoute("/endless.png", endless);
    server.setRoute("/trickle.png", trickle);
    server.setRoute("/good.png", {200, test::solidPng(kRed, 4), {}});
    TileFetcherOptions o;
    // A byte every 200 ms would keep resetting a limit on silence alone; 1500 ms has to bound the
    // request as a whole.
    o.timeoutMs = 1500;
    o.maxBodyBytes = 1024 * 1024;
    TileFetcher f(o);
    QElapsedTimer clock;
    clock.start();
    const QVector<TileFetch> answers =
        f.fetchAll({server.baseAddress() + "endless.png", server.baseAddress() + "trickle.png",
                    server.baseAddress() + "good.png"});
    // The trickle never goes silent, so only the whole-request limit ends it.
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(answers.size(), 3);
    EXPECT_FALSE(answers[0].ok);
    // What arrived before the size limit was passed is dropped, so a caller cannot take a cut-off
    // body for a complete one.
    EXPECT_TRUE(answers[0].body.isEmpty());
    // The message names the limit in bytes: 1024 * 1024 = 1048576.
    EXPECT_TRUE(answers[0].error.contains("1048576")) << answers[0].error.toStdString();
    EXPECT_FALSE(answers[1].ok);
    EXPECT_EQ(answers[1].error, QString::fromUtf8("時間切れ"));
    // The good request shares the batch with both bad ones and must still succeed.
    EXPECT_TRUE(answers[2].ok);
    EXPECT_FALSE(answers[0].cancelled || answers[1].cancelled);
}

} // namespace
} // namespace m27
