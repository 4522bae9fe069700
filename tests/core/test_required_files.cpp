/*
 * Runs the check for required files and the step that makes them writable against a temporary
 * folder, which the fixture fills with one empty file per path from requiredFiles. The tests then
 * remove, lock or link single files and look at the return value, the permissions and the messages
 * that the recorder caught.
 */
#include "core/required_files.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace m27 {
namespace {

// The full message is this head, one path per line ended by CR LF, then the tail, whose own
// leading CR LF leaves a blank line before the last sentence.
const QString kMissingHead = QStringLiteral("パラメータファイル、またはデータがありません。\r\n"
                                            "以下のファイルの有無を確認してください。\r\n\r\n");
const QString kMissingTail = QStringLiteral("\r\nプログラムを終了します。");

// A failed ASSERT_TRUE returns only from touch, not from its caller, so the loop in SetUp goes on
// with the next file.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

class RequiredFiles : public ::testing::Test {
protected:
    // TBData has to exist first, because opening a file for writing does not create its folder.
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TBData")));
        for (const QString& path : requiredFiles(dir.path()))
            touch(path);
    }
    QTemporaryDir dir;
    test::RecordedMessages messages;
    // Cleaned so that the result can be compared as text with the entries of requiredFiles.
    QString path(const QString& name) const { return QDir::cleanPath(dir.filePath(name)); }
};

TEST_F(RequiredFiles, FixedNamesInCheckOrder) {
    EXPECT_EQ(requiredFiles(dir.path()),
              QStringList({path("MIRELO27"), path("MIRELO27.ini"), path("MIRELO27_P1.dat"),
                           path("TBData/TBData.sqlite")}));
}

TEST_F(RequiredFiles, AllPresentPassesSilently) {
    EXPECT_TRUE(checkRequiredFilesExist(dir.path()));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(RequiredFiles, EveryMissingFileIsListedInOneMessageInListOrder) {
    // Removed in the opposite order, listed in the check's order.
    ASSERT_TRUE(QFile::remove(path("TBData/TBData.sqlite")));
    ASSERT_TRUE(QFile::remove(path("MIRELO27.ini")));
    EXPECT_FALSE(checkRequiredFilesExist(dir.path()));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.entries()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.lastText(), kMissingHead + path("MIRELO27.ini") + "\r\n" +
                                       path("TBData/TBData.sqlite") + "\r\n" + kMissingTail);
}

TEST_F(RequiredFiles, ReadOnlyFilesAreMadeWritableKeepingOtherBits) {
    // No write bit is set, while group read and owner execute are there to show that adding write
    // permission leaves them alone.
    const QFile::Permissions readOnly =
        QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ExeOwner | QFile::ExeUser;
    for (const QString& file : requiredFiles(dir.path()))
        ASSERT_TRUE(QFile::setPermissions(file, readOnly));
    ASSERT_TRUE(QFile::remove(path("MIRELO27_P1.dat"))); // missing is no failure here

    EXPECT_TRUE(makeRequiredFilesWritable(dir.path()));
    EXPECT_EQ(messages.count(), 0);
    for (const QString& file : requiredFiles(dir.path())) {
        // The file removed above has no permissions to look at.
        if (!QFileInfo::exists(file))
            continue;
        const QFile::Permissions now = QFile::permissions(file);
        EXPECT_TRUE(now & QFile::WriteOwner) << file.toStdString();
        EXPECT_TRUE(now & QFile::ReadGroup) << file.toStdString();
        EXPECT_TRUE(now & QFile::ExeOwner) << file.toStdString();
        // Only the owner gains write access; group and others must not.
        EXPECT_FALSE(now & (QFile::WriteGroup | QFile::WriteOther)) << file.toStdString();
    }
}

TEST_F(RequiredFiles, FileThatCannotBeMadeWritableStopsWithTheMessage) {
    // Only a file of another owner refuses the change: the settings file is
    // made a link to a read-only system file. Root may change even that file,
    // so the case is not tried as root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may change any file's permissions";
    const QString systemFile = QStringLiteral("/proc/version");
    if (QFile::permissions(systemFile) & QFile::WriteOwner)
        GTEST_SKIP() << "no read-only system file to link to";
    ASSERT_TRUE(QFile::remove(path("MIRELO27.ini")));
    ASSERT_TRUE(QFile::link(systemFile, path("MIRELO27.ini")));
    // This file comes after the link in the list. It starts read-only, so a write bit at the end
    // can only mean that the loop went on past the failure.
    ASSERT_TRUE(QFile::setPermissions(path("MIRELO27_P1.dat"), QFile::ReadOwner));

    EXPECT_FALSE(makeRequiredFilesWritable(dir.path()));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(
        messages.lastText(),
        QStringLiteral("パラメータファイル、またはデータのプロパティを設定できませんでした。\r\n"
                       "PC内のアクセスが許可されているフォルダにコピーして使用してください。"
                       "\r\n\r\nプログラムを終了します。"));
    // The files after the failing one are still made writable.
    EXPECT_TRUE(QFile::permissions(path("MIRELO27_P1.dat")) & QFile::WriteOwner);
}

} // namespace
} // namespace m27
