#pragma once

#include <QByteArray>
#include <QCache>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace m27 {

struct TileFetcherOptions {
    int maxInFlight = 6; // requests open at once
    // [ms] a request that sends nothing for this long fails, and so does one
    // that has not ended this long after it was sent
    int timeoutMs = 30000;
    // [bytes] a body larger than this is no tile: the request is ended and
    // the tile failed (real tiles are a few hundred kilobytes at most)
    qint64 maxBodyBytes = 4LL * 1024 * 1024;
    int maxRedirects = 10;
    // [bytes] tiles kept in memory for the session; 0 keeps none
    qint64 memoryCacheBytes = 64LL * 1024 * 1024;
    // Folder of the disk cache; empty keeps nothing on disk.
    QString diskCacheFolder;
    qint64 diskCacheBytes = 200LL * 1024 * 1024; // [bytes]
    int cancelPollMs = 50; // [ms] how often a running fetch asks whether to stop
};

struct TileSettings;

// The options the settings file asks for: time-out, and the disk cache in
// CACHEDIR (empty: the user's cache folder, "tiles" in it) of CACHEMB
// megabytes unless CACHE is off.
TileFetcherOptions tileFetcherOptions(const TileSettings& settings);

// One tile's answer.
struct TileFetch {
    QByteArray body;
    bool ok = false;        // a body arrived with a success status
    bool cancelled = false; // the fetch stopped before this tile answered
    bool fromMemory = false;
    QString error; // what went wrong, when not ok
};

// Fetches tiles over HTTP for the map's background.
//
// The map is drawn on the user-interface thread and the drawing cycle waits
// for its background before any vector layer, so a fetch is synchronous for
// its caller but not for the interface: fetchAll() sends the requests in
// parallel (a bounded number open at once) and runs a local event loop until
// every tile has answered. Window messages keep running meanwhile, so the
// window repaints and the stop command reaches the caller's cancel flag,
// which a short timer reads; a stop aborts what is still open and returns at
// once.
//
// Tiles seen in this session are kept in memory (unless the server forbids
// storing them), so redrawing a seen area sends no request at all. Below that,
// an optional disk cache keeps tiles between runs the way a browser does:
// Cache-Control, Expires, ETag and Last-Modified decide whether a stored tile
// is used as it is, revalidated or fetched again; "no-store" is never stored.
// Both caches are keyed by the request address, i.e. by layer, zoom, x and y
// of one tile service.
class TileFetcher : public QObject {
    Q_OBJECT
public:
    explicit TileFetcher(const TileFetcherOptions& options = {}, QObject* parent = nullptr);
    ~TileFetcher() override;

    const TileFetcherOptions& options() const { return options_; }

    // The body of a tile this session has already fetched.
    std::optional<QByteArray> cached(const QString& address) const;

    // Fetches every address (duplicates once) and returns one answer per
    // address, in the same order. Tiles found in memory are answered without
    // a request. `cancelled` (may be empty) is polled while the requests run;
    // once it says true, open requests are aborted and every tile without an
    // answer is returned as cancelled. `answered` (may be empty) hears each
    // place of the list as soon as its answer, good or failed, has arrived
    // from the network, so that the caller can draw tiles as they come.
    QVector<TileFetch>
    fetchAll(const QStringList& addresses, const std::function<bool()>& cancelled = {},
             const std::function<void(int place, const TileFetch& answer)>& answered = {});

    // Requests sent to the network layer since construction (a request the
    // disk cache answers counts too).
    int requestsSent() const { return requestsSent_; }

    // Forgets the tiles kept in memory.
    void clearMemory() { memory_.clear(); }

private:
    TileFetcherOptions options_;
    QNetworkAccessManager* network_ = nullptr;
    QCache<QString, QByteArray> memory_;
    int requestsSent_ = 0;

    QNetworkReply* send(const QString& address);
    void remember(const QString& address, QNetworkReply* reply, const QByteArray& body);
};

} // namespace m27
