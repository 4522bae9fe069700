/*
 * Checks the two guards that find out whether a file can be read or replaced. The input check
 * passes when the file opens for reading, and the output check deletes an existing file and passes
 * when nothing is left in the way. On failure each returns false and shows an information message
 * ending in the path, whatever the actual cause was. The fixture gives each test its own temporary
 * folder and message recorder.
 */
#include "core/file_in_use.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace m27 {
namespace {

// The texts are compared whole, line breaks included, with the path directly after the final
// colon.
const QString kReadMessage = QStringLiteral("選択ファイルが使用中です。\r\n"
                                            "ファイルを閉じてから再度実行してください。\r\n\r\n"
                                            "ファイル名：");
const QString kWriteMessage = QStringLiteral("指定ファイルが使用中です。\r\n"
                                             "ファイルを閉じてから再度実行してください。\r\n\r\n"
                                             "ファイル名：");

// Permission bits do not stop root, so the cases that rely on them cannot be
// shown when the tests run as root (as they do in some containers).
bool runningAsRoot() {
    // File access is decided by the effective user id, not the real one.
    return ::geteuid() == 0;
}

// The file is closed when this returns, so the checks never meet it still open here.
void writeFile(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a,b\r\n");
}

class FileInUse : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::RecordedMessages messages;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(FileInUse, ReadableInputPassesSilently) {
    writeFile(path("in.csv"));
    EXPECT_TRUE(checkInputNotInUse(path("in.csv")));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(FileInUse, InputThatCannotBeOpenedIsReportedWithItsName) {
    // Missing files and folders fail to open even for root.
    QDir(dir.path()).mkdir("folder.csv");
    for (const QString& name : {path("missing.csv"), path("folder.csv")}) {
        EXPECT_FALSE(checkInputNotInUse(name));
        // Stops the test before last() is called on an empty list.
        ASSERT_GT(messages.count(), 0);
        EXPECT_EQ(messages.entries().last().kind, MessageKind::Information);
        EXPECT_EQ(messages.lastText(), kReadMessage + name);
    }
    // One message for each failed check, with no repeats.
    EXPECT_EQ(messages.count(), 2);
}

TEST_F(FileInUse, UnreadableInputIsReported) {
    if (runningAsRoot())
        GTEST_SKIP() << "root reads files regardless of their permissions";
    writeFile(path("locked.csv"));
    // With no permission bits set, even the owner cannot open the file.
    QFile::setPermissions(path("locked.csv"), QFileDevice::Permissions());
    EXPECT_FALSE(checkInputNotInUse(path("locked.csv")));
    EXPECT_EQ(messages.lastText(), kReadMessage + path("locked.csv"));
}

TEST_F(FileInUse, OutputFileIsDeletedAndPasses) {
    writeFile(path("out.csv"));
    EXPECT_TRUE(checkOutputNotInUse(path("out.csv")));
    EXPECT_FALSE(QFile::exists(path("out.csv")));
    // A path where nothing exists passes too, since there is nothing to delete.
    EXPECT_TRUE(checkOutputNotInUse(path("never-written.csv")));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(FileInUse, OutputThatCannotBeDeletedIsReported) {
    // A folder in the way cannot be removed as a file, even by root.
    QDir(dir.path()).mkdir("out.csv");
    EXPECT_FALSE(checkOutputNotInUse(path("out.csv")));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.entries().first().kind, MessageKind::Information);
    EXPECT_EQ(messages.lastText(), kWriteMessage + path("out.csv"));
}

TEST_F(FileInUse, OutputInReadOnlyFolderIsReported) {
    if (runningAsRoot())
        GTEST_SKIP() << "root deletes files in read-only folders";
    QDir(dir.path()).mkdir("ro");
    const QString file = path("ro/out.csv");
    writeFile(file);
    // Deleting a file needs write permission on its folder, not on the file. Read and search
    // permission alone keep the file visible but block its removal.
    QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(checkOutputNotInUse(file));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(messages.lastText(), kWriteMessage + file);
    // Let QTemporaryDir clean up.
    QFile::setPermissions(path("ro"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
} // namespace m27
