/*
 * Replaces outside state, a message handler or the file size limit, for the life of an object, and
 * builds paths below folders fixed at compile time. Nested guards must end in reverse order, since
 * each puts back what it found.
 */
#include "test_support.h"

#include <csignal>
#include <sys/resource.h>
#include <utility>

namespace m27::test {

RecordedMessages::RecordedMessages(bool answer) {
    // The handler captures this, so the object must outlive its installation.
    previous_ = setUserMessageHandler([this, answer](MessageKind kind, const QString& text) {
        entries_.push_back({kind, text});
        return answer;
    });
}

RecordedMessages::~RecordedMessages() {
    setUserMessageHandler(std::move(previous_));
}

FileSizeLimit::FileSizeLimit(long long bytes) {
    // A short write instead of the signal that would end the process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    previousCurrent_ = static_cast<long long>(limit.rlim_cur);
    // Only the soft limit moves; the untouched hard limit lets the destructor raise it again.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(previousCurrent_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler_);
}

QString fixturePath(const QString& name) {
    return QStringLiteral(M27_TEST_DATA_DIR "/") + name;
}

QString buildPath(const QString& name) {
    return QStringLiteral(M27_BINARY_DIR "/") + name;
}

} // namespace m27::test
