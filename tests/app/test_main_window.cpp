#include "app/main_window.h"
#include "app/viewer_state.h"
#include "core/cp932_codec.h"
#include "core/program_paths.h"
#include "core/settings_io.h"
#include "test_support.h"

#include <QAction>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// A program folder of its own for each test, with the given settings lines.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        setProgramFolder(dir_.path());
    }
    void TearDown() override { setProgramFolder(QString()); }

    void writeSettings(const QStringList& lines) {
        ASSERT_TRUE(cp932::writeLines(settingsFilePath(), lines).ok);
    }
    QStringList settingsLines() const { return cp932::readLines(settingsFilePath()).lines; }

    bool windowMenuVisible(MainWindow& window) {
        for (QAction* action : window.menuBar()->actions())
            if (action->text() == QStringLiteral("ウィンドウ(&W)"))
                return action->isVisible();
        return false;
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(MainWindowTest, TitlesComeFromTheSettingsFile) {
    writeSettings({"[CURRENT]", "TTL=試験表示", "TTL3=第三行", "WAIT=10"});
    ViewerState state;
    MainWindow window(state);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("試験表示"));
    EXPECT_EQ(window.titleLine1, QStringLiteral("平成27年度　全国道路・街路交通情勢調査"));
    EXPECT_EQ(window.titleLine3, QStringLiteral("第三行"));
    EXPECT_EQ(window.size(), QSize(1024, 768));
}

TEST_F(MainWindowTest, CloseIsRefusedUntilTheFirstInitialisationHasRun) {
    writeSettings({"[FM_MAP]", "Scale=50000"});
    ViewerState state;
    MainWindow window(state);
    window.startupChecks = [](const AppSettings&) {
        StartupResult opened;
        opened.filesPresent = opened.tablesOpen = true;
        opened.data = std::make_unique<OpenedData>();
        return opened;
    };
    EXPECT_EQ(window.phase(), MainWindow::Phase::Starting);
    ASSERT_TRUE(window.start());
    EXPECT_TRUE(window.startupTimerActive());
    EXPECT_EQ(window.phase(), MainWindow::Phase::WaitingForFirstTick);
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());

    window.firstTick();
    EXPECT_TRUE(window.startUpComplete());
    EXPECT_EQ(state.settings.mainWindow.scaleDenominator, 50000);
    EXPECT_EQ(state.viewport.scaleDenominator(), 50000);
    EXPECT_TRUE(window.close());
    // Closing wrote the window placement and kept what it did not own.
    const QStringList lines = settingsLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Scale=50000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("WinS=0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Width=%1").arg(window.width())));
}

TEST_F(MainWindowTest, WindowMenuIsOnlyShownInInHouseMode) {
    {
        ViewerState state;
        MainWindow window(state);
        EXPECT_FALSE(windowMenuVisible(window));
    }
    writeSettings({"[DEBUG]", "USERID=1"});
    ViewerState state;
    MainWindow window(state);
    EXPECT_TRUE(windowMenuVisible(window));
}

TEST_F(MainWindowTest, DataFolderThatDoesNotOpenShowsTheFailureScreen) {
    writeSettings({"[CD]", "Dir=/nonexistent/H27Data"});
    ViewerState state;
    MainWindow window(state);
    window.startupChecks = [](const AppSettings&) {
        StartupResult result;
        result.filesPresent = true; // the files were there, the folder was not
        return result;
    };
    test::RecordedMessages messages;
    EXPECT_FALSE(window.start());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("フォルダ構成またはデータ設定に誤りがあります。\r\n"
                             "以下のフォルダにデータが存在するか確認してください。\r\n\r\n"
                             "/nonexistent/H27Data"));
    EXPECT_FALSE(window.startupTimerActive());
    EXPECT_FALSE(window.tablesOpen);
    EXPECT_EQ(window.phase(), MainWindow::Phase::Failed);
    EXPECT_FALSE(window.startUpComplete());
    // Closing without open data neither waits nor writes settings.
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(settingsLines(), (QStringList{"[CD]", "Dir=/nonexistent/H27Data"}));
}
