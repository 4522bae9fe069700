/*
 * Answers HTTP requests from a worker thread with scripted responses and makes image bodies for
 * them. A new connection goes to serve(), which gathers bytes up to the blank line, asks answer()
 * for the path's response and sends it at once, late, in pieces or not at all. The test thread
 * changes routes and reads counts while the worker answers, so those members are guarded by
 * mutex_. The server and its sockets live on the worker: the constructor and destructor run their
 * server code there through blocking calls.
 */
#include "tile_test_server.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace m27::test {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Runs on the worker thread. The handler keeps a reference to the owner, which must outlive the
// socket; the socket is a child of the server that the owner's destructor deletes.
void serve(TileTestServer& owner, QTcpSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [&owner, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // "GET /5/1/2.png HTTP/1.1" splits into three pieces and the second is the path, so routes
        // and counts are keyed with the leading slash and with the query, if there is one.
        const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        const QString path =
            requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
        // The hit is counted before the kind of answer is looked at, so silent and delayed
        // requests count too.
        const TileTestServer::Response response = owner.answer(path);
        if (response.silent)
            return;
        // The pieces go out under a fixed 200 header: status, headers, body and delayMs of the
        // response are not used here.
        if (response.endless || response.trickleMs > 0) {
            // The endless body announces no length (it ends when the
            // connection would close), the trickle a small one.
            socket->write(
                QByteArray("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n") +
                (response.endless ? "Connection: close\r\n\r\n" : "Content-Length: 1000\r\n\r\n"));
            // As a child of the socket the timer ends with it, which is what stops the pump.
            auto* pump = new QTimer(socket);
            const bool endless = response.endless;
            pump->setInterval(endless ? 5 : response.trickleMs);
            QObject::connect(pump, &QTimer::timeout, socket, [socket, endless] {
                if (socket->state() != QAbstractSocket::ConnectedState)
                    return;
                socket->write(endless ? QByteArray(256 * 1024, 'x') : QByteArray("x"));
            });
            pump->start();
            return;
        }
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                           reasonPhrase(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers)
            reply += name + ": " + value + "\r\n";
        reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        reply += "Connection: close\r\n\r\n";
        reply += response.body;
        // The reply is captured by value because a delayed send runs after this handler has
        // returned. disconnectFromHost() closes after the pending bytes are written.
        const auto send = [socket, reply] {
            socket->write(reply);
            socket->disconnectFromHost();
        };
        // A slow tile waits on a timer, so that the others are answered meanwhile.
        if (response.delayMs > 0)
            QTimer::singleShot(response.delayMs, socket, send);
        else
            send();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

TileTestServer::TileTestServer() {
    fallback_.status = 404;
    fallback_.headers = {{"Content-Type", "text/html"}};
    fallback_.body = "<html><body>404 Not Found</body></html>";

    thread_ = new QThread;
    thread_->start();
    // Created without a parent, since an object with a parent cannot be moved to another thread.
    server_ = new QTcpServer;
    server_->moveToThread(thread_);
    QMetaObject::invokeMethod(
        server_,
        [this] {
            // Port 0 lets the system pick a free one. The blocking call returns after port_ is
            // set, so baseAddress() can read it without the lock.
            server_->listen(QHostAddress::LocalHost, 0);
            port_ = server_->serverPort();
            QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
                while (QTcpSocket* socket = server_->nextPendingConnection())
                    serve(*this, socket);
            });
        },
        Qt::BlockingQueuedConnection);
}

TileTestServer::~TileTestServer() {
    // The server and its sockets belong to the worker thread: end them there.
    QMetaObject::invokeMethod(
        server_,
        [this] {
            server_->close();
            // Takes the child sockets along, and with them their pumps and pending delayed
            // replies.
            delete server_;
        },
        Qt::BlockingQueuedConnection);
    thread_->quit();
    // A QThread must have finished before it is deleted.
    thread_->wait();
    delete thread_;
}

QString TileTestServer::baseAddress() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_);
}

void TileTestServer::setRoute(const QString& path, const Response& response) {
    QMutexLocker lock(&mutex_);
    routes_.insert(path, response);
}

void TileTestServer::setFallback(const Response& response) {
    QMutexLocker lock(&mutex_);
    fallback_ = response;
}

int TileTestServer::hits(const QString& path) const {
    QMutexLocker lock(&mutex_);
    return hits_.value(path);
}

int TileTestServer::totalHits() const {
    QMutexLocker lock(&mutex_);
    int total = 0;
    for (int n : hits_)
        total += n;
    return total;
}

void TileTestServer::resetHits() {
    QMutexLocker lock(&mutex_);
    hits_.clear();
}

// Returns a copy, so the worker can go on using it after the lock is released even if the test
// replaces the route.
TileTestServer::Response TileTestServer::answer(const QString& path) {
    QMutexLocker lock(&mutex_);
    ++hits_[path];
    return routes_.value(path, fallback_);
}

// The port was free a moment ago and is released again, so a connection is refused rather than
// left waiting. Nothing reserves it afterwards.
QString TileTestServer::deadAddress() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

QByteArray solidPng(unsigned rgb, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The image is grey, so the colour sets just its brightness. A JPEG already longer than `bytes` is
// returned whole, not cut.
QByteArray paddedJpeg(unsigned rgb, int bytes) {
    // Grey with optimised Huffman tables keeps the image well below the
    // sizes the tests pad it to.
    QImage image(8, 8, QImage::Format_Grayscale8);
    image.fill(QColor::fromRgb(rgb));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setOptimizedWrite(true);
    writer.setQuality(90);
    writer.write(image);
    // Decoders stop at the end-of-image mark and ignore what follows.
    if (data.size() < bytes)
        data.append(QByteArray(bytes - data.size(), '\0'));
    return data;
}

} // namespace m27::test
