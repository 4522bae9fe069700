// Every entry of the main window's menus, tried in turn on a generated
// program tree in in-house mode: each one opens its window or runs its
// command, and no entry is left without a case here.
#include "app/main_window.h"
#include "app/viewer_state.h"
#include "sample_tree_fixture.h"
#include "search/place_search.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace m27;

namespace {

class MenuWalk : public test::SampleTreeTest {
protected:
    void SetUp() override {
        test::SampleTreeTest::SetUp();
        storeInHouseMode(); // the generated tree keeps the wide-area map from the start
    }
};

// Closes each modal window as it comes up and notes its caption; modal
// windows run an event loop of their own, so the check runs on a timer.
class ModalCloser : public QObject {
public:
    ModalCloser() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            captions_ << modal->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer_.start();
    }
    QStringList take() { return std::exchange(captions_, {}); }

private:
    QTimer timer_;
    QStringList captions_;
};

std::set<QWidget*> visibleWindows() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.insert(w);
    return shown;
}

} // namespace

TEST_F(MenuWalk, EveryMenuEntryOpensItsWindowOrRunsItsCommand) {
    test::RecordedMessages messages;
    ViewerState state;
    MainWindow window(state);
    QList<QUrl> opened;
    window.openExternal = [&opened](const QUrl& url) {
        opened << url;
        return true;
    };
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();
    ASSERT_EQ(window.phase(), MainWindow::Phase::Idle);
    // A saved view, so that the recall offers its list.
    ASSERT_NE(state.store(), nullptr);
    SavedView saved;
    saved.name = QStringLiteral("東京駅");
    saved.originX = state.viewport.originX();
    saved.originY = state.viewport.originY();
    saved.scale = 25000;
    ASSERT_TRUE(saveView(*state.store(), saved));

    // What each entry must do: the caption of the window it opens, or a
    // check of its command's effect (run after the entry).
    qint64 scaleBefore = 0;
    const auto scaleCheck = [&](double factor) {
        return [&, factor] {
            EXPECT_EQ(state.viewport.scaleDenominator(), qint64(scaleBefore * factor));
        };
    };
    const auto clipboardImage = [] {
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
        QGuiApplication::clipboard()->clear();
    };
    struct Expectation {
        QString caption;               // of the window the entry opens
        std::function<void()> command; // or the command's effect
    };
    const std::map<QString, Expectation> expected = {
        {"ファイル/印刷(&P)", {"印刷", {}}},
        {"ファイル/印刷設定(&U)", {"*", {}}}, // the platform's page setup
        {"ファイル/画面コピー(&S)", {{}, clipboardImage}},
        {"ファイル/地図コピー(&C)", {{}, clipboardImage}},
        {"表示/広域図(&A)", {"広域図", {}}},
        {"表示/移動ツール(&T)", {"移動( 50%)", {}}},
        {"表示/表示モード(&M)", {"表示モード", {}}},
        {"表示/再表示(&R)", {{}, scaleCheck(1.0)}},
        {"表示/拡大(&I)", {{}, scaleCheck(0.5)}},
        {"表示/縮小(&O)", {{}, scaleCheck(2.0)}},
        {"検 索/H27区間番号(&N)", {"H27区間番号検索", {}}},
        {"検 索/H22区間番号(&K)", {"H22区間番号検索", {}}},
        {"検 索/調査データ(&D)", {"調査データ検索", {}}},
        {"検 索/施　設　名(&S)", {"施設名検索", {}}},
        {"検 索/地　名　等(&C)", {"地名等検索", {}}},
        {"検 索/２次メッシュ(&M)", {"２次メッシュ検索", {}}},
        {"検 索/表示位置保存(&I)", {"表示位置保存", {}}},
        {"検 索/表示位置選択(&H)", {"表示位置選択", {}}},
        {"検 索/ノード番号(&L)", {"ノード番号検索", {}}},
        {"ウィンドウ/路線リスト(&R)", {"路線リスト", {}}},
        {"ウィンドウ/基本区間リスト(&K)", {"基本区間リスト", {}}},
        {"ウィンドウ/区間情報詳細(&D)", {"区間情報詳細", {}}},
        {"ウィンドウ/ランク表示設定(&S)", {"ランク表示設定", {}}},
        {"ウィンドウ/表示データ指定(&H)", {"表示データ指定", {}}},
        {"ウィンドウ/区間データ出力(&O)", {"区間データ出力", {}}},
        {"ウィンドウ/選択区間出力(&M)", {"選択区間出力", {}}},
        {"ウィンドウ/区間単位データ入力(&I)", {"区間単位データ入力", {}}},
        {"ウィンドウ/位置データ一覧(&P)", {"位置データ一覧", {}}},
        {"ウィンドウ/ポリゴンデータ一覧(&T)", {"ポリゴンデータ一覧", {}}},
        {"ウィンドウ/ポリゴンデータランク設定(&U)", {"ポリゴンデータランク設定", {}}},
        {"ウィンドウ/リンク単位ランク表示設定(&L)", {"リンク単位ランク表示設定", {}}},
        {"ウィンドウ/デバッグ", {"Message", {}}},
        {"ウィンドウ/未設定区間の位置登録", {"未設定区間の位置登録", {}}},
        {"ヘルプ(&H)/ホームページ(&H)",
         {{},
          [&opened] {
              ASSERT_EQ(opened.size(), 1);
              EXPECT_TRUE(opened.at(0).scheme().startsWith(QStringLiteral("http")));
          }}},
        {"ヘルプ(&H)/バージョン情報(&A)", {"バージョン情報", {}}},
    };

    ModalCloser closer;
    std::set<QString> walked;
    QAction* exit = nullptr;
    for (QAction* menuAction : window.menuBar()->actions()) {
        QMenu* menu = menuAction->menu();
        if (!menu)
            continue;
        EXPECT_TRUE(menu->isEnabled()) << menuAction->text().toStdString();
        // The help menu is enabled but kept out of the menu bar; its entries
        // are tried all the same.
        EXPECT_EQ(menuAction->isVisible(), menuAction->text() != QStringLiteral("ヘルプ(&H)"))
            << menuAction->text().toStdString();
        const QString menuName =
            QString(menuAction->text()).remove(QRegularExpression("\\(&.\\)$"));
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QString entry =
                (menuName == QStringLiteral("ヘルプ") ? menuAction->text() : menuName) +
                QLatin1Char('/') + action->text();
            if (action->text() == QStringLiteral("終了(&X)")) {
                exit = action;
                continue;
            }
            SCOPED_TRACE(entry.toStdString());
            walked.insert(entry);
            const auto it = expected.find(entry);
            if (it == expected.end()) {
                ADD_FAILURE() << "an entry without a case: " << entry.toStdString();
                continue;
            }
            EXPECT_TRUE(action->isEnabled());
            const std::set<QWidget*> before = visibleWindows();
            scaleBefore = state.viewport.scaleDenominator();
            action->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(window.phase(), MainWindow::Phase::Idle);
            QStringList captions = closer.take();
            for (QWidget* w : visibleWindows())
                if (!before.count(w)) {
                    captions << w->windowTitle();
                    w->close();
                }
            const Expectation& e = it->second;
            if (e.command) {
                e.command();
                continue;
            }
            if (e.caption == QStringLiteral("*"))
                EXPECT_EQ(captions.size(), 1) << captions.join(u',').toStdString();
            else
                EXPECT_TRUE(captions.contains(e.caption)) << captions.join(u',').toStdString();
        }
    }
    for (const auto& [entry, e] : expected)
        EXPECT_TRUE(walked.count(entry)) << "not in the menus: " << entry.toStdString();

    ASSERT_NE(exit, nullptr);
    exit->trigger();
    EXPECT_FALSE(window.isVisible());
}
