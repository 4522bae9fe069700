#include "app/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <unistd.h>

namespace m27 {

namespace {
constexpr int kConnectTimeoutMs = 500;
// The primary may be between taking its lock and listening; a later start
// keeps trying this long before giving up.
constexpr int kNotifyPatienceMs = 5000;
const QByteArray kActivateMessage = "activate\n";
} // namespace

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent), key_(std::move(key)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketName() const {
    // One viewer per user: other users' instances do not count.
    return key_ + QLatin1Char('-') + QString::number(::getuid());
}

SingleInstance::Role SingleInstance::start() {
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(socketName() + ".lock"));
    lock_->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError)
            return notifyPrimary() ? Role::Secondary : Role::Failed;
        // The lock file cannot be made at all (no writable temporary folder):
        // starting without the guard beats not starting.
    }

    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketName()); // left over by a crashed run
    if (!server_->listen(socketName()))
        return Role::Primary; // still the only instance; only activation is lost
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("activate"))
                    emit activationRequested();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return Role::Primary;
}

bool SingleInstance::notifyPrimary() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kNotifyPatienceMs) {
        QLocalSocket socket;
        socket.connectToServer(socketName());
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(kActivateMessage);
            const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace m27
