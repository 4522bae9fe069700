#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

class QThread;
class QTcpServer;

namespace m27::test {

// A small HTTP server on 127.0.0.1 for the tile tests, answering from a
// thread of its own so that the code under test can wait for it on the
// test's thread. Every request is counted by path; a path without a route
// gets a 404 page.
class TileTestServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers; // besides Content-Length
        bool silent = false;                          // accept, read, never answer
        int delayMs = 0;                              // answer after this long
        // Send the headers, then the body a piece at a time without end: 256
        // KB every few milliseconds (endless), or one byte every trickleMs.
        bool endless = false;
        int trickleMs = 0;
    };

    TileTestServer();
    ~TileTestServer();
    TileTestServer(const TileTestServer&) = delete;
    TileTestServer& operator=(const TileTestServer&) = delete;

    // "http://127.0.0.1:<port>/"
    QString baseAddress() const;

    void setRoute(const QString& path, const Response& response);
    // Answers every path that has no route of its own.
    void setFallback(const Response& response);

    int hits(const QString& path) const;
    int totalHits() const;
    void resetHits();

    // The answer to a request for `path`, counted.
    Response answer(const QString& path);

    // A base address where nothing listens.
    static QString deadAddress();

private:
    QThread* thread_ = nullptr;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QHash<QString, Response> routes_;
    Response fallback_;
    QHash<QString, int> hits_;
};

// Image bodies for the tiles.
QByteArray solidPng(unsigned rgb, int size = 256);
// A photograph tile of `bytes` bytes: a small JPEG padded after its end.
QByteArray paddedJpeg(unsigned rgb, int bytes);

} // namespace m27::test
