// The facility, place, mesh and saved-view windows, driven through their
// fields and slots.
#include "core/mesh_code.h"
#include "search/facility_search_window.h"
#include "search/mesh_search_window.h"
#include "search/place_search_window.h"
#include "search/saved_view_choice_window.h"
#include "search/saved_view_commands.h"
#include "search/saved_view_name_window.h"
#include "search/search_history.h"
#include "test_databases.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace m27;
using test::appendRow;

namespace {

// Each call builds a fresh set of tables, because searches write their history into the store and
// tests would otherwise see each other's entries. The caller must keep the returned object alive
// as long as a window holds its store, which is why the tests declare it before the window.
std::unique_ptr<test::FilledDatabases> nameTables() {
    return test::filledDatabases([](TableStore& w) {
        appendRow(w, "CDPREF", {{"PREF", "13"}, {"NAME", "東京都"}});
        appendRow(w, "CDSKTS", {{"SKTS_CD", "13101"}, {"SKTSNAME", "千代田区"}});
        const struct {
            const char* name;
            const char* city;
            const char* mesh;
            int x;
        } facilities[] = {{"東京駅", "13101", "533946", 10},
                          {"東京都庁", "13104", "533946", 20},
                          {"新東京病院", "", "533946", 30},
                          {"不明会館", "", "000000", 40}};
        for (const auto& f : facilities)
            appendRow(w, "DRM_44",
                      {{"M2_CODE", f.mesh},
                       {"KNJ_SST", f.name},
                       {"GYOUSEI", f.city},
                       {"XZ", f.x},
                       {"YZ", 5}});
        for (int i = 0; i < kMostFacilityHits + 1; ++i)
            appendRow(w, "DRM_44",
                      {{"M2_CODE", "533946"},
                       {"KNJ_SST", QStringLiteral("公園%1").arg(i, 3, 10, QChar('0'))}});
        // 13101 appears twice and should be listed once, so the station gives two hits in all.
        for (const char* city : {"13101", "13101", "13104"})
            appendRow(
                w, "DRM_46",
                {{"M2_CODE", "533946"}, {"KNJ_NAME", "東京駅"}, {"GYOUSEI", city}, {"ITEM", 5}});
        appendRow(w, "DRM_46", {{"M2_CODE", "533946"}, {"KNJ_NAME", "千代田区"}, {"ITEM", 1}});
    });
}

QStringList items(const QComboBox& box) {
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemText(i);
    return list;
}

// Sends Return directly to the given widget, whether or not it has the focus. Qt passes a key
// event that a widget ignores on to its parent, so one press can reach both a field and its
// dialog; several tests check that only one of them acts.
void pressEnter(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Finds a button by its exact label and returns null if there is none, so the caller has to check
// the pointer before using it.
QPushButton* button(QWidget& window, const QString& text) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

TEST(FacilitySearchWindow, OnlyASearchWithHitsIsRememberedAndOkTakesTheChosenHitsPoint) {
    test::RecordedMessages messages;
    const auto tables = nameTables();
    TableStore& store = tables->store;
    FacilitySearchWindow window;
    window.setStore(&store);

    // With no search done there is no hit to take, so OK is refused with a message. The empty
    // search text below is refused as well, but the test reads that reason from the window's
    // status.
    EXPECT_FALSE(window.choose());
    EXPECT_EQ(messages.lastText(), "施設名が選択されていません。");
    EXPECT_FALSE(window.search());
    EXPECT_EQ(window.status(), "検索名称を入力して下さい。");

    window.nameField().setEditText("存在しない");
    EXPECT_FALSE(window.search());
    EXPECT_EQ(window.status(), "［存在しない]はありません。");
    EXPECT_EQ(window.resultList().count(), 0);
    EXPECT_TRUE(searchHistory(store, "SST_MEI").isEmpty());

    window.nameField().setEditText("公園");
    // A truncated search still counts as successful: 101 rows match, 100 are kept, and the user is
    // told that the list is cut.
    EXPECT_TRUE(window.search());
    EXPECT_EQ(messages.lastText(), truncatedHitsMessage(false));
    EXPECT_EQ(window.status(), "100件　見つかりました。");

    // Remembers the number of messages so far, because the last text alone could not show whether
    // the next search added another one.
    const int shown = messages.count();
    window.nameField().setEditText("東京");
    EXPECT_TRUE(window.search());
    EXPECT_EQ(messages.count(), shown); // no truncation message this time
    EXPECT_EQ(window.status(), "3件　見つかりました。");
    EXPECT_EQ(items(window.resultList()),
              (QStringList{"新東京病院", "東京都庁（東京都）", "東京駅（東京都千代田区）"}));
    EXPECT_EQ(window.resultList().currentIndex(), 0);
    // Stored and offered at once, the typed text left in the field.
    EXPECT_EQ(searchHistory(store, "SST_MEI"), (QStringList{"東京", "公園"}));
    EXPECT_EQ(items(window.nameField()), (QStringList{"東京", "公園"}));
    EXPECT_EQ(window.nameField().currentText(), "東京");

    // Index 1 is 東京都庁, stored with x 20 and y 5, so the chosen point must be the mesh origin plus
    // exactly these offsets.
    window.resultList().setCurrentIndex(1);
    EXPECT_TRUE(window.choose());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    qint64 x = 0, y = 0;
    meshOrigin("533946", x, y);
    // The point is optional and is dereferenced below, so the test stops here if it is absent.
    ASSERT_TRUE(window.chosenPoint());
    EXPECT_EQ(window.chosenPoint()->meshCode, "533946");
    EXPECT_EQ(window.chosenPoint()->x, x + 20);
    EXPECT_EQ(window.chosenPoint()->y, y + 5);
}

TEST(FacilitySearchWindow, AHitWithoutAMeshIsNotChosen) {
    test::RecordedMessages messages;
    const auto tables = nameTables();
    FacilitySearchWindow window;
    window.setStore(&tables->store);
    window.nameField().setEditText("不明");
    ASSERT_TRUE(window.search());
    // The search succeeded and its hit is selected, but its mesh gives no point. OK answers with
    // the same message as for no selection and leaves the dialog unaccepted.
    EXPECT_FALSE(window.choose());
    EXPECT_EQ(messages.lastText(), "施設名が選択されていません。");
    EXPECT_FALSE(window.chosenPoint());
    EXPECT_NE(window.result(), QDialog::Accepted);
}

TEST(FacilitySearchWindow, EnterSearchesInTheNameFieldAndActsAsOkInTheResults) {
    test::RecordedMessages messages;
    const auto tables = nameTables();
    FacilitySearchWindow window;
    window.setStore(&tables->store);
    // The window has to be shown first; a window never shown is not visible either, and the later
    // check that it stays open would mean nothing.
    window.show();
    window.nameField().setEditText("東京駅");
    // The key goes to the line edit inside the combo box, which is the widget that receives typing
    // in an editable combo box.
    pressEnter(window.nameField().lineEdit());
    EXPECT_EQ(window.resultList().count(), 1);
    // One hit is already selected at this point, so an Enter that also reached OK would have
    // accepted and closed the dialog.
    EXPECT_TRUE(window.isVisible()); // the search alone, not OK as well
    EXPECT_EQ(messages.count(), 0);
    pressEnter(&window.resultList());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.chosenPoint());
}

TEST(PlaceSearchWindow, EachKindOffersItsOwnHistory) {
    test::RecordedMessages messages;
    const auto tables = nameTables();
    TableStore& store = tables->store;
    PlaceSearchWindow window;
    window.setStore(&store);
    EXPECT_EQ(window.kindIndex(), 0);

    // Kind 4 keeps its history under CHI_TES and kind 0 under CHI_SKT. Switching the kind swaps
    // the texts offered in the name field, so 東京 disappears for kind 0 and returns when kind 4 is
    // chosen again.
    window.kindList().setCurrentIndex(4); // 鉄道、港湾等
    window.nameField().setEditText("東京");
    EXPECT_TRUE(window.search());
    EXPECT_EQ(items(window.resultList()),
              (QStringList{"東京駅（東京都千代田区）", "東京駅（東京都）"}));
    EXPECT_EQ(items(window.nameField()), QStringList{"東京"});

    window.kindList().setCurrentIndex(0); // 市区町村名
    EXPECT_TRUE(items(window.nameField()).isEmpty());
    window.nameField().setEditText("千代田");
    EXPECT_TRUE(window.search());
    EXPECT_EQ(items(window.nameField()), QStringList{"千代田"});

    window.kindList().setCurrentIndex(4);
    EXPECT_EQ(items(window.nameField()), QStringList{"東京"});
    EXPECT_EQ(searchHistory(store, "CHI_TES"), QStringList{"東京"});
    EXPECT_EQ(searchHistory(store, "CHI_SKT"), QStringList{"千代田"});

    window.nameField().setEditText("該当なし");
    EXPECT_FALSE(window.search());
    // The failed search also drops the hits of the earlier one, so nothing is left that OK could
    // take.
    EXPECT_FALSE(window.choose());
    EXPECT_EQ(messages.lastText(), "地名等が選択されていません。");
}

TEST(MeshSearchWindow, RefusalsKeepTheWindowOpenAndAValidCodeIsTakenWithItsScale) {
    test::RecordedMessages messages;
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.open(store).ok);
    MeshSearchWindow window;
    window.setStore(&store);
    window.setScaleLimits(2500, 12000000);
    window.setStartingView("533946", 50000);
    window.show();
    EXPECT_EQ(window.meshField().currentText(), "533946");
    EXPECT_EQ(window.scaleField().currentText(), "50000");

    const struct {
        const char* mesh;
        const char* scale;
        const char* message;
    } refusals[] = {
        {"533946", "1000", "縮尺は 1/2500 以上で指定してください。"},
        {"533946", "13000000", "縮尺は 1/12000000 以下で指定してください。"},
        {"303599", "25000", "正しい２次メッシュコードを指定してください。\r\n（303600～684677）"},
        {"684678", "25000", "正しい２次メッシュコードを指定してください。\r\n（303600～684677）"},
    };
    // Each entry breaks just one condition, either the scale limits or the code range, so its
    // message can be tied to that condition. The window must remain visible after every refusal.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.mesh + std::string(" ") + r.scale);
        window.meshField().setEditText(r.mesh);
        window.scaleField().setEditText(r.scale);
        EXPECT_FALSE(window.choose());
        EXPECT_EQ(messages.lastText(), QString::fromUtf8(r.message));
        EXPECT_TRUE(window.isVisible());
    }
    // Only an accepted code enters the history; the four refused attempts leave it empty.
    EXPECT_TRUE(searchHistory(store, "M2_CODE").isEmpty());
    const int shown = messages.count();
    // The fields still hold the last refused pair, 684678 and 25000, so each run of OK adds one
    // message. A rise of exactly one shows that the field and the dialog did not both handle the
    // key.
    pressEnter(window.meshField().lineEdit()); // OK once, not twice
    EXPECT_EQ(messages.count(), shown + 1);

    // Enter in the scale takes the number out of a padded choice, then OK.
    window.meshField().setEditText("523971");
    window.scaleField().setEditText("    25000");
    pressEnter(window.scaleField().lineEdit());
    EXPECT_EQ(window.scaleField().currentText(), "25000");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.meshCode(), "523971");
    EXPECT_EQ(window.scale(), 25000);
    EXPECT_EQ(searchHistory(store, "M2_CODE"), QStringList{"523971"});

    // On reopening, the accepted code is offered in the list, but the field shows the new starting
    // mesh although that code was never accepted and is not in the list.
    window.setStartingView("533945", 7500);
    window.show();
    EXPECT_EQ(items(window.meshField()), QStringList{"523971"});
    EXPECT_EQ(window.meshField().currentText(), "533945");
}

TEST(SavedViews, AnExistingNameIsReplacedOnlyWhenTheUserAgrees) {
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.open(store).ok);
    ASSERT_TRUE(saveView(store, {"駅前", 1, 2, 25000}));
    {
        // The argument is the answer the recorder gives to a question. The block ends its life
        // before the next recorder, with the opposite answer, is set up.
        test::RecordedMessages no(false);
        EXPECT_FALSE(saveViewAsking(store, {"駅前", 5, 6, 10000}));
        EXPECT_EQ(no.lastText(), "登録名 ： 駅前\r\nは登録済みです。置き換えますか？");
        // Declining must leave the whole stored view as it was, origin and scale included.
        EXPECT_EQ(*savedView(store, "駅前"), (SavedView{"駅前", 1, 2, 25000}));
    }
    test::RecordedMessages yes(true);
    EXPECT_TRUE(saveViewAsking(store, {"駅前", 5, 6, 10000}));
    EXPECT_EQ(*savedView(store, "駅前"), (SavedView{"駅前", 5, 6, 10000}));
    EXPECT_TRUE(saveViewAsking(store, {"北口", 7, 8, 5000}));
    EXPECT_EQ(yes.count(), 1); // a new name asks nothing
}

TEST(SavedViews, SavingRefusesAnEmptyNameAndSavesTheTypedOne) {
    test::RecordedMessages messages;
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.open(store).ok);
    ASSERT_TRUE(saveView(store, {"庁舎", 1, 2, 25000}));
    bool offered = false;
    // saveCurrentView does not return until its modal window is closed, so the input has to be
    // queued beforehand. The timer fires once the window's event loop runs, and the lambda then
    // acts as the user.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<SavedViewNameWindow*>(QApplication::activeModalWidget());
        if (!window) {
            ADD_FAILURE() << "no name window";
            // If some other modal window is open it is closed, since otherwise the blocked call
            // would never return and the test would hang.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        EXPECT_EQ(window->windowTitle(), "表示位置保存");
        // The existing names are offered for overwriting, but the text starts empty so that no old
        // view is replaced by a mere confirmation. The result is kept in a captured variable and
        // checked after the call.
        offered = items(window->nameList()) == QStringList{"庁舎"} &&
                  window->nameList().currentText().isEmpty();
        EXPECT_FALSE(window->confirm());
        EXPECT_TRUE(window->isVisible());
        window->nameList().setEditText("駅前");
        // This second confirmation has a name, so it closes the window and lets saveCurrentView
        // save the position under 駅前 and return true.
        window->confirm();
    });
    EXPECT_TRUE(saveCurrentView(nullptr, store, 100, 200, 7500));
    EXPECT_TRUE(offered);
    EXPECT_EQ(messages.lastText(), "登録名が入力されていません。");
    EXPECT_EQ(*savedView(store, "駅前"), (SavedView{"駅前", 100, 200, 7500}));
}

TEST(SavedViews, TheChoiceWindowRenamesDeletesAndChoosesByTheCurrentRow) {
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.open(store).ok);
    {
        test::RecordedMessages messages;
        // Without saved views the call returns at once with a message; no choice window opens, as
        // nothing here would close it.
        EXPECT_FALSE(chooseSavedView(nullptr, store));
        EXPECT_EQ(messages.lastText(), "登録済みの表示位置はありません。");
    }
    ASSERT_TRUE(saveView(store, {"駅前", 1, 2, 25000}));
    ASSERT_TRUE(saveView(store, {"庁舎", 3, 4, 50000000})); // beyond any scale limit
    SavedViewChoiceWindow window(store);
    EXPECT_EQ(window.grid().rowCount(), 2);
    // The window starts on its first row, 庁舎, although 駅前 was saved before it.
    EXPECT_EQ(window.currentName(), "庁舎");
    QPushButton* rename = button(window, "<< 名前の変更");
    QPushButton* remove = button(window, "削除 >>");
    ASSERT_TRUE(rename && remove);
    EXPECT_TRUE(rename->isEnabled() && remove->isEnabled());

    // setCurrentName makes the row of that name current and returns false if the grid has none.
    // Renaming, deleting and choosing then act on that row.
    ASSERT_TRUE(window.setCurrentName("駅前"));
    {
        test::RecordedMessages messages;
        EXPECT_FALSE(window.renameCurrent("駅前"));
        EXPECT_EQ(messages.lastText(),
                  "登録名 ： 駅前\r\n登録名が重複しています。\r\n別の名前を付して下さい。");
        // Neither refused rename may alter the stored names, whether the new name is the view's
        // own or that of another view.
        EXPECT_FALSE(window.renameCurrent("庁舎"));
        EXPECT_EQ(savedViewNames(store), (QStringList{"庁舎", "駅前"}));
    }
    EXPECT_TRUE(window.renameCurrent("北口"));
    // The view keeps its position under the new name: origin 1 is the value saved as 駅前.
    EXPECT_EQ(savedView(store, "北口")->originX, 1);
    EXPECT_TRUE(window.setCurrentName("北口")); // the grid shows the new name

    {
        test::RecordedMessages no(false);
        EXPECT_FALSE(window.deleteCurrent());
        EXPECT_EQ(no.lastText(), "登録名 ： 北口\r\nを削除します。よろしいですか？");
        EXPECT_TRUE(savedView(store, "北口"));
    }
    {
        test::RecordedMessages yes(true);
        // Once confirmed, the view must vanish from the store and from the grid; checking only one
        // would miss the two drifting apart.
        EXPECT_TRUE(window.deleteCurrent());
        EXPECT_FALSE(savedView(store, "北口"));
        EXPECT_FALSE(window.setCurrentName("北口"));
    }

    ASSERT_TRUE(window.setCurrentName("庁舎"));
    window.choose();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_TRUE(window.chosenView());
    // The scale is handed over as stored and is not brought within any limits by the window.
    EXPECT_EQ(window.chosenView()->scale, 50000000);

    // The last one deleted: one empty row, nothing to rename or delete.
    test::RecordedMessages yes(true);
    EXPECT_TRUE(window.deleteCurrent());
    // An empty grid keeps one blank row, so the row count cannot tell whether views exist; the
    // empty current name and the two disabled buttons do.
    EXPECT_EQ(window.grid().rowCount(), 1);
    EXPECT_EQ(window.currentName(), "");
    EXPECT_FALSE(rename->isEnabled() || remove->isEnabled());
}
