/*
 * Fetches a list of addresses in parallel and holds its caller in a nested event loop until they
 * are answered or the caller stops the fetch. fetchAll() first answers what the memory cache holds
 * and queues the rest; send() issues a request under size and time limits, and a finished reply
 * fills its places in the result, passes through remember() into memory and makes room for the
 * next request. Limits and stops both abort replies: a limit leaves its reason on the reply, a
 * stop sets a flag local to the fetch.
 */
#include "map/tile_fetcher.h"

#include "core/tile_settings.h"

#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace m27 {

namespace {

// Clamps instead of casting straight to int: 3 GB (3221225472) becomes 2147483647, where a plain
// cast would wrap to a negative cost.
int cacheCost(qint64 bytes) {
    return int(std::clamp<qint64>(bytes, 0, std::numeric_limits<int>::max()));
}

// Why a reply was ended before its end: kept on the reply itself, so that a
// timer that outlives the fetch touches nothing else.
const char* const kEndedProperty = "m27EndedBecause";

// The first reason wins. It has to be set before abort(), which emits finished() at once, and the
// handler of that signal reads the property.
void endReply(QNetworkReply* reply, const QString& reason) {
    if (reply->isFinished() || reply->property(kEndedProperty).isValid())
        return;
    reply->setProperty(kEndedProperty, reason);
    reply->abort();
}

// The header value is compared in lower case; a reply without the header gives an empty value and
// may be stored.
bool forbidsStoring(const QNetworkReply* reply) {
    const QByteArray control = reply->rawHeader("Cache-Control").toLower();
    return control.contains("no-store");
}

} // namespace

TileFetcherOptions tileFetcherOptions(const TileSettings& settings) {
    TileFetcherOptions o;
    o.timeoutMs = settings.timeoutMs;
    // With the disk cache off the folder stays empty, which makes the constructor install no
    // cache.
    if (settings.diskCache) {
        o.diskCacheFolder = settings.diskCacheFolder.isEmpty()
                                ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                      QStringLiteral("/tiles")
                                : settings.diskCacheFolder;
        // Widened before multiplying: from 2048 MB on, the product no longer fits 32 bits.
        o.diskCacheBytes = qint64(settings.diskCacheMegabytes) * 1024 * 1024;
    }
    return o;
}

TileFetcher::TileFetcher(const TileFetcherOptions& options, QObject* parent)
    : QObject(parent), options_(options), network_(new QNetworkAccessManager(this)) {
    // With a limit of 0 startMore() would send nothing, and fetchAll() would wait for replies that
    // never come.
    options_.maxInFlight = std::max(1, options_.maxInFlight);
    // A zero interval would fire on every pass of the event loop and keep the processor busy.
    options_.cancelPollMs = std::max(1, options_.cancelPollMs);
    memory_.setMaxCost(cacheCost(options_.memoryCacheBytes));
    network_->setCookieJar(new QNetworkCookieJar(network_));
    if (!options_.diskCacheFolder.isEmpty()) {
        auto* disk = new QNetworkDiskCache(network_);
        disk->setCacheDirectory(options_.diskCacheFolder);
        disk->setMaximumCacheSize(options_.diskCacheBytes);
        network_->setCache(disk);
    }
}

TileFetcher::~TileFetcher() = default;

// Hands out a shared copy, not the cache's pointer, so the body outlives a later eviction. The
// lookup also marks the entry as recently used.
std::optional<QByteArray> TileFetcher::cached(const QString& address) const {
    if (const QByteArray* body = memory_.object(address))
        return *body;
    return std::nullopt;
}

QNetworkReply* TileFetcher::send(const QString& address) {
    QNetworkRequest request{QUrl(address)};
    // Redirects may not lead from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(options_.maxRedirects);
    request.setTransferTimeout(options_.timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::PreferNetwork);
    ++requestsSent_;
    QNetworkReply* reply = network_->get(request);
    // The transfer time-out above only notices silence; a server that sends
    // a byte now and then, or without end, is stopped here.
    const qint64 maxBody = options_.maxBodyBytes;
    // `total` is the length the server declares (-1 when unknown), so a body announced as too
    // large is ended before it has arrived.
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, maxBody](qint64 received, qint64 total) {
                if (received > maxBody || total > maxBody)
                    endReply(reply, QStringLiteral("%1 バイトを超える応答").arg(maxBody));
            });
    // Limits the whole request, however steadily data flows. With the reply as context, the timer
    // does nothing once the reply is deleted.
    QTimer::singleShot(options_.timeoutMs, reply,
                       [reply] { endReply(reply, QStringLiteral("時間切れ")); });
    return reply;
}

void TileFetcher::remember(const QString& address, QNetworkReply* reply, const QByteArray& body) {
    if (options_.memoryCacheBytes <= 0 || forbidsStoring(reply))
        return;
    // The cache takes ownership of the copy and evicts older tiles to make room. The minimum cost
    // of 1 makes even an empty body count towards the limit.
    memory_.insert(address, new QByteArray(body), std::max(1, cacheCost(body.size())));
}

// At most maxInFlight replies are open: with 6 allowed and 10 addresses queued, six go out and
// each one that ends lets the next start. Memory hits are filled in without calling `answered`.
// The lambdas capture locals by reference, which holds because their connections use `loop` as
// context and end with it.
QVector<TileFetch>
TileFetcher::fetchAll(const QStringList& addresses, const std::function<bool()>& cancelled,
                      const std::function<void(int place, const TileFetch& answer)>& answered) {
    QVector<TileFetch> results(addresses.size());
    const auto stopRequested = [&] { return cancelled && cancelled(); };

    // Each distinct address is requested once and answers every place it
    // stands in the list.
    QHash<QString, QVector<int>> waiting;
    QStringList queue;
    // For the list A, B, A with nothing in memory, the queue becomes A, B and `waiting` maps A to
    // places 0 and 2, B to 1.
    for (int i = 0; i < addresses.size(); ++i) {
        if (const std::optional<QByteArray> body = cached(addresses[i])) {
            results[i].body = *body;
            results[i].ok = true;
            results[i].fromMemory = true;
            continue;
        }
        auto it = waiting.find(addresses[i]);
        if (it == waiting.end()) {
            queue.append(addresses[i]);
            it = waiting.insert(addresses[i], {});
        }
        it->append(i);
    }

    // A place without a body or an error text is one that got no answer; finished places keep
    // theirs.
    const auto markCancelled = [&] {
        for (const QVector<int>& places : std::as_const(waiting))
            for (int i : places)
                if (!results[i].ok && results[i].error.isEmpty())
                    results[i].cancelled = true;
    };
    if (queue.isEmpty())
        return results;
    if (stopRequested()) {
        markCancelled();
        return results;
    }

    QEventLoop loop;
    QHash<QNetworkReply*, QString> running;
    qsizetype next = 0;
    bool stopped = false;
    bool done = false;

    // `done` is needed beside quit(): a quit before exec() has no effect, so the loop must not be
    // entered when the work has already ended.
    const auto finishIfIdle = [&] {
        if (running.isEmpty() && (stopped || next >= queue.size())) {
            done = true;
            loop.quit();
        }
    };
    // Declared ahead of its body because replyFinished and startMore call each other.
    std::function<void()> startMore;
    const auto replyFinished = [&](QNetworkReply* reply) {
        const QString address = running.take(reply);
        reply->deleteLater();
        if (address.isEmpty())
            return;
        // After a stop the results stay untouched, which is how markCancelled() recognises these
        // places.
        if (!stopped) {
            TileFetch fetch;
            // A reply that carries no HTTP status gives 0 here and is judged by its network error
            // alone.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // The body of an error page is no tile, whatever it holds.
            fetch.ok = reply->error() == QNetworkReply::NoError &&
                       (status == 0 || (status >= 200 && status < 300));
            if (fetch.ok) {
                fetch.body = reply->readAll();
                remember(address, reply, fetch.body);
            } else if (const QVariant ended = reply->property(kEndedProperty); ended.isValid()) {
                // An abort by endReply() would otherwise show only as a cancelled operation; the
                // stored text names the limit that was hit.
                fetch.error = ended.toString();
            } else {
                fetch.error = reply->error() == QNetworkReply::NoError
                                  ? QStringLiteral("HTTP %1").arg(status)
                                  : reply->errorString();
            }
            for (int i : waiting.value(address)) {
                results[i] = fetch;
                if (answered)
                    answered(i, fetch);
            }
        }
        startMore();
        finishIfIdle();
    };
    startMore = [&] {
        while (!stopped && running.size() < options_.maxInFlight && next < queue.size()) {
            const QString& address = queue[next++];
            QNetworkReply* reply = send(address);
            running.insert(reply, address);
            connect(reply, &QNetworkReply::finished, &loop,
                    [&replyFinished, reply] { replyFinished(reply); });
        }
    };

    QTimer poll;
    poll.setInterval(options_.cancelPollMs);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (stopped || !stopRequested())
            return;
        // Must precede the aborts: each one runs replyFinished() at once, which would otherwise
        // record errors and send further requests.
        stopped = true;
        // Aborting finishes the reply at once; take the list first.
        const QList<QNetworkReply*> open = running.keys();
        for (QNetworkReply* reply : open)
            reply->abort();
        finishIfIdle();
    });

    startMore();
    if (cancelled)
        poll.start();
    if (!done)
        loop.exec();
    poll.stop();

    // Replies still open here can only belong to a stop; forget them.
    for (auto it = running.begin(); it != running.end(); ++it) {
        // Disconnected before the abort, since replyFinished() would remove entries from `running`
        // while this loop walks it.
        disconnect(it.key(), nullptr, &loop, nullptr);
        it.key()->abort();
        it.key()->deleteLater();
    }
    if (stopped)
        markCancelled();
    return results;
}

} // namespace m27
