/*
 * Tests the single-instance check with real processes: each test starts a probe program with a
 * key, reads the role it reports, and then lets it quit or kills it. startProbe() consumes the
 * first output line, so a later readLine() gets the probe's next report. Fresh keys keep the tests
 * from meeting each other or a probe left over from an earlier run.
 */
#include "app/single_instance.h"
#include "test_support.h"

#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

using namespace m27;

namespace {

QString uniqueKey() {
    return QStringLiteral("M27_TEST_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Starts the probe and waits for its first report line.
QString startProbe(QProcess& process, const QString& key) {
    process.start(test::buildPath(QStringLiteral("single_instance_probe")), {key});
    // Failures come back as text, so the caller's comparison prints the reason.
    if (!process.waitForStarted(5000))
        return QStringLiteral("not started");
    if (!process.waitForReadyRead(10000))
        return QStringLiteral("silent");
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

} // namespace

TEST(SingleInstance, SecondStartActivatesTheFirstAndExits) {
    const QString key = uniqueKey();
    QProcess first;
    ASSERT_EQ(startProbe(first, key), QStringLiteral("primary"));

    QProcess second;
    EXPECT_EQ(startProbe(second, key), QStringLiteral("secondary"));
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);

    // The first process hears the request and (in the probe) quits on it.
    ASSERT_TRUE(first.waitForReadyRead(10000));
    EXPECT_EQ(QString::fromLocal8Bit(first.readLine()).trimmed(), QStringLiteral("activated"));
    EXPECT_TRUE(first.waitForFinished(10000));
}

TEST(SingleInstance, LockOfAKilledInstanceDoesNotBlockTheNextStart) {
    const QString key = uniqueKey();
    QProcess crashed;
    ASSERT_EQ(startProbe(crashed, key), QStringLiteral("primary"));
    // A killed process cannot clean up after itself; waiting makes sure it is gone before the next
    // one starts.
    crashed.kill();
    crashed.waitForFinished(5000);

    QProcess next;
    EXPECT_EQ(startProbe(next, key), QStringLiteral("primary"));
    next.kill();
    next.waitForFinished(5000);
}

TEST(SingleInstance, DifferentKeysDoNotMeet) {
    QProcess a, b;
    ASSERT_EQ(startProbe(a, uniqueKey()), QStringLiteral("primary"));
    EXPECT_EQ(startProbe(b, uniqueKey()), QStringLiteral("primary"));
    a.kill();
    b.kill();
    a.waitForFinished(5000);
    b.waitForFinished(5000);
}
