#pragma once

#include "core/user_message.h"

#include <QString>
#include <QVector>

namespace m27::test {

// Records every message the code under test would have shown, answering
// questions with a fixed reply. Restores the previous handler when destroyed.
class RecordedMessages {
public:
    struct Entry {
        MessageKind kind;
        QString text;
    };

    explicit RecordedMessages(bool answer = true);
    ~RecordedMessages();
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    const QVector<Entry>& entries() const { return entries_; }
    int count() const { return entries_.size(); }
    QString lastText() const { return entries_.isEmpty() ? QString() : entries_.last().text; }

private:
    QVector<Entry> entries_;
    UserMessageHandler previous_;
};

// Limits the size of files this process writes, the way a full disk stops a
// write part-way; unlike file permissions it stops root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    long long previousCurrent_ = 0;
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

// Folder of small hand-made fixture files (tests/data).
QString fixturePath(const QString& name);

// Folder where the build put its programs (MIRELO27, m27tool, test helpers).
QString buildPath(const QString& name);

} // namespace m27::test
