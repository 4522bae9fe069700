// The main window's start-up on a generated program tree: the checks pass,
// the tables open, and the first initialisation loads the item list, the mesh
// names and the stored view; without the data folder the failure message
// follows instead.
#include "app/tfm_map.h"
#include "app/viewer_state.h"
#include "core/program_paths.h"
#include "sample/sample_generator.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;

namespace {

class StartupWithSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new QTemporaryDir;
        sample::SampleOptions options;
        options.outDir = tree_->path();
        ASSERT_TRUE(sample::generateSample(options).ok);
        // The required-file check looks for the program itself.
        QFile program(tree_->filePath("Bin/MIRELO27"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }
    static void TearDownTestSuite() {
        delete tree_;
        tree_ = nullptr;
    }
    void SetUp() override { setProgramFolder(tree_->filePath("Bin")); }
    void TearDown() override { setProgramFolder(QString()); }

    static QTemporaryDir* tree_;
};

QTemporaryDir* StartupWithSample::tree_ = nullptr;

} // namespace

TEST_F(StartupWithSample, TablesOpenAndTheFirstTickLoadsItemsNamesAndView) {
    test::RecordedMessages messages;
    ViewerState state;
    TFM_MAP window(state);
    window.show();
    ASSERT_TRUE(window.start()) << messages.lastText().toStdString();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(window.FILE_EXISTS_STATUS);
    EXPECT_TRUE(window.DB_OPEN_STATUS);
    ASSERT_TRUE(state.store());

    int named = 0;
    state.store()->walkFrom(QStringLiteral("DRM_11"), {}, {}, [&](const TableRow& row) {
        named += state.DRM_ID11.FUNC_M2_NAME(row.text(QStringLiteral("M2_CODE"))).isEmpty() ? 0 : 1;
        return true;
    });
    EXPECT_GT(named, 0);

    window.firstTick();
    EXPECT_GT(state.parameters.count(), 10);
    EXPECT_EQ(state.viewport.Scale, state.settings.FM_MAP.Scale);
    EXPECT_EQ(state.viewport.Origin_X, state.settings.FM_MAP.Ori_X);
    EXPECT_TRUE(window.close());
}

TEST_F(StartupWithSample, MissingDataFolderEndsWithTheFolderMessage) {
    const QString data = tree_->filePath("H27Data");
    ASSERT_TRUE(QDir().rename(data, data + ".away"));
    test::RecordedMessages messages;
    ViewerState state;
    TFM_MAP window(state);
    const bool started = window.start();
    QDir().rename(data + ".away", data);
    EXPECT_FALSE(started);
    EXPECT_TRUE(window.FILE_EXISTS_STATUS);
    EXPECT_FALSE(window.DB_OPEN_STATUS);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.lastText().endsWith(QDir::cleanPath(data)));
}

TEST_F(StartupWithSample, MissingUserTableFileIsListedAndNothingOpens) {
    const QString userDb = tree_->filePath("Bin/TBData/TBData.sqlite");
    ASSERT_TRUE(QFile::rename(userDb, userDb + ".away"));
    test::RecordedMessages messages;
    ViewerState state;
    TFM_MAP window(state);
    const bool started = window.start();
    QFile::rename(userDb + ".away", userDb);
    EXPECT_FALSE(started);
    EXPECT_FALSE(window.FILE_EXISTS_STATUS);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.lastText().startsWith(
        QStringLiteral("パラメータファイル、またはデータがありません。")));
    EXPECT_TRUE(messages.lastText().contains(userDb));
}
