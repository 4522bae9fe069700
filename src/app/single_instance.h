#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace m27 {

// Keeps the viewer to one running copy per user. The first process holds a
// lock file named after the instance key and listens on a local socket of the
// same name; a later process finds the lock taken, asks the first one over the
// socket to come to the front, and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The key that identifies the running viewer.
    static QString defaultKey() { return QStringLiteral("FM_MIRELO27_QOBA"); }

    explicit SingleInstance(QString key = defaultKey(), QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Role { Primary, Secondary, Failed };

    // Takes the lock (becoming the primary instance) or, when another process
    // holds it, asks that process to activate its window.
    Role start();

signals:
    // A later start asked this (primary) instance to bring its window forward.
    void activationRequested();

private:
    bool notifyPrimary();
    QString socketName() const;

    QString key_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace m27
