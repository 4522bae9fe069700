#include "test_support.h"

#include <utility>

namespace m27::test {

RecordedMessages::RecordedMessages(bool answer) {
    previous_ = setUserMessageHandler([this, answer](MessageKind kind, const QString& text) {
        entries_.push_back({kind, text});
        return answer;
    });
}

RecordedMessages::~RecordedMessages() { setUserMessageHandler(std::move(previous_)); }

QString fixturePath(const QString& name) {
    return QStringLiteral(M27_TEST_DATA_DIR "/") + name;
}

QString sharedTestDataPath(const QString& name) {
    return QStringLiteral(M27_SHARED_TESTDATA_DIR "/") + name;
}

QString buildPath(const QString& name) { return QStringLiteral(M27_BINARY_DIR "/") + name; }

} // namespace m27::test
