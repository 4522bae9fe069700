// Finding sections by number and the search history of the search fields.
#include "core/mesh_code.h"
#include "search/search_history.h"
#include "search/section_number_search.h"
#include "search/section_search_window.h"
#include "test_databases.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace m27;
using test::appendRow;

namespace {

// Traffic-volume unit 13000/00200 holds three sections; only the second has
// links. Unit 13000/00300 has one section without links.
const TableStore& searchStore() {
    // The static fixture is filled on the first call and lives to the end of the program, so the
    // returned reference stays valid. Tests that write open databases of their own.
    static const auto fixture = test::filledDatabases([](TableStore& w) {
        const struct {
            const char* section;
            int trafficSerial;
        } sections[] = {{"00000001234", 100},
                        {"13300010010", 200},
                        {"13300010020", 200},
                        {"13300010030", 200},
                        {"13300010040", 300}};
        // C02 is stored without leading zeros. A unit number is C01 and C02 at five digits each,
        // so 13000 and 300 are searched as 1300000300.
        for (const auto& s : sections)
            appendRow(w, "CMH27SERCH",
                      {{"SCT_NO", s.section}, {"C01", 13000}, {"C02", s.trafficSerial}});
        appendRow(w, "SCTDRMTBL", {{"SCT_NO", "13300010020"}, {"M2_CODE", "533946"}});
        // OBS1_X and OBS1_Y are text offsets from the origin of mesh 533946, and UNPOS_F 1 comes
        // back as approximate.
        appendRow(w, "CEN_H22OD",
                  {{"KKN_ID", 1},
                   {"H22_SCT_NO", "13300010010"},
                   {"OBS1_M2", "533946"},
                   {"OBS1_X", "100"},
                   {"OBS1_Y", "200"},
                   {"UNPOS_F", 1}});
        // The x in OBS1_X cannot be read as a number, so the lookup of 1300000200 must give
        // nothing although its row exists.
        appendRow(w, "CEN_H22OD",
                  {{"KKN_ID", 3},
                   {"H22_SCT_NO", "1300000200"},
                   {"OBS1_M2", "533946"},
                   {"OBS1_X", "x"},
                   {"OBS1_Y", "200"}});
    });
    return fixture->store;
}

} // namespace

// Zeros are added on the left up to 11 digits for a basic section and 10 for a traffic-volume
// unit: 200 gains seven zeros. A number already at full width is unchanged.
TEST(SectionNumberSearch, TypedNumbersArePaddedToTheirKind) {
    EXPECT_EQ(paddedSectionNumber("1234", SectionNumberKind::BasicSection), "00000001234");
    EXPECT_EQ(paddedSectionNumber("1300000200", SectionNumberKind::TrafficVolume), "1300000200");
    EXPECT_EQ(paddedSectionNumber("200", SectionNumberKind::TrafficVolume), "0000000200");
    // The second argument chooses the census; true puts H22 before the name of the number.
    EXPECT_EQ(sectionNumberMissingMessage(SectionNumberKind::TrafficVolume, false),
              "該当する交通量調査単位区間番号が存在しません。");
    EXPECT_EQ(sectionNumberMissingMessage(SectionNumberKind::BasicSection, true),
              "該当するH22交通調査基本区間番号が存在しません。");
}

TEST(SectionNumberSearch, Fy2015NumbersLeadToABasicSection) {
    const TableStore& store = searchStore();
    const struct {
        SectionNumberKind kind;
        const char* typed;
        std::optional<QString> expected;
    } cases[] = {
        {SectionNumberKind::BasicSection, "1234", QStringLiteral("00000001234")},
        {SectionNumberKind::BasicSection, "13300019999", std::nullopt},
        // The unit's first section with links, not its first section.
        {SectionNumberKind::TrafficVolume, "1300000200", QStringLiteral("13300010020")},
        // No section with links: the unit's last section.
        {SectionNumberKind::TrafficVolume, "1300000300", QStringLiteral("13300010040")},
        {SectionNumberKind::TrafficVolume, "1300000999", std::nullopt},
        {SectionNumberKind::RoadCondition, "1300000200", std::nullopt},
    };
    // Each number is padded first, so the lookup gets 00000001234 for the typed 1234. As a
    // road-condition number 1300000200 finds nothing, though the same digits name a traffic-volume
    // unit.
    for (const auto& c : cases)
        EXPECT_EQ(findFy2015Section(store, c.kind, paddedSectionNumber(c.typed, c.kind)),
                  c.expected)
            << c.typed;
}

TEST(SectionNumberSearch, Fy2010NumbersGiveTheirRecordedPoint) {
    const std::optional<PreviousSectionPoint> point =
        findFy2010Section(searchStore(), SectionNumberKind::BasicSection, "13300010010");
    ASSERT_TRUE(point);
    qint64 x = 0, y = 0;
    meshOrigin("533946", x, y);
    EXPECT_EQ(point->x, x + 100);
    EXPECT_EQ(point->y, y + 200);
    EXPECT_TRUE(point->approximate);
    // The kind is part of the key; a damaged point is no point.
    EXPECT_FALSE(findFy2010Section(searchStore(), SectionNumberKind::RoadCondition, "13300010010"));
    EXPECT_FALSE(findFy2010Section(searchStore(), SectionNumberKind::TrafficVolume, "1300000200"));
}

TEST(SearchHistory, KeepsTheTenNewestWithoutRepeatsNewestFirst) {
    // This test writes, so it has its own databases. They are declared before the store, which is
    // therefore destroyed first.
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.open(store).ok);
    const QString key = searchHistoryKey(21);
    ASSERT_EQ(key, "SST_MEI");
    // Eleven additions overfill the ten places by one, so 施設1 drops out and 施設2 becomes the
    // oldest.
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(addToSearchHistory(store, key, QStringLiteral("施設%1").arg(i)));
    QStringList history = searchHistory(store, key);
    ASSERT_EQ(history.size(), 10);
    EXPECT_EQ(history.front(), "施設11");
    EXPECT_EQ(history.back(), "施設2"); // the first is gone

    // Searching again for a kept name moves it to the top, once.
    ASSERT_TRUE(addToSearchHistory(store, key, "施設5"));
    // The order is now 5, 11, 10, 9, 8, 7, 6, 4, 3, 2: moving a kept name to the top pushes no
    // other entry out.
    history = searchHistory(store, key);
    EXPECT_EQ(history.size(), 10);
    EXPECT_EQ(history.front(), "施設5");
    EXPECT_EQ(history.count("施設5"), 1);

    // Each field keeps its own history; unknown fields keep none.
    EXPECT_TRUE(addToSearchHistory(store, searchHistoryKey(35), "東京駅"));
    EXPECT_TRUE(searchHistory(store, searchHistoryKey(31)).isEmpty());
    EXPECT_EQ(searchHistoryKey(15), QString());
    // Field 15 has no history key, and an addition without a key is refused.
    EXPECT_FALSE(addToSearchHistory(store, searchHistoryKey(15), "x"));
}

TEST(SectionSearchWindow, AWrongNumberKeepsTheWindowOpenAndAFoundOneIsRemembered) {
    test::RecordedMessages messages;
    // A successful search writes to the history, so the shared read-only store will not do here.
    test::TestDatabases databases;
    databases.fill([](TableStore& w) {
        appendRow(w, "CMH27SERCH", {{"SCT_NO", "00000001234"}, {"C01", 1}, {"C02", 2}});
    });
    TableStore store;
    ASSERT_TRUE(databases.open(store).ok);
    SectionSearchWindow window;
    window.setStore(&store);
    window.setPreviousCensus(false);
    EXPECT_EQ(window.windowTitle(), "H27区間番号検索");

    // Enter in the field searches.
    window.show();
    window.numberField().setFocus();
    window.numberField().setEditText("999");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to the widget that really holds the focus. When none has it, as can happen if
    // the window is not activated, it goes to the field itself.
    QApplication::sendEvent(
        QApplication::focusWidget() ? QApplication::focusWidget() : &window.numberField(), &enter);
    // One Enter must run the search once, not a second time through another handler.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_FALSE(window.search());
    EXPECT_EQ(messages.lastText(), "該当する交通調査基本区間番号が存在しません。");
    EXPECT_EQ(window.numberField().currentText(), "999"); // the text stays as typed
    // 0 is QDialog::Rejected and also the value before any close, so the dialog has not been
    // accepted.
    EXPECT_EQ(window.result(), 0);

    window.numberField().setEditText("1234");
    EXPECT_TRUE(window.search());
    // The result is the padded number, while the history below keeps 1234 as typed and has no
    // trace of the failed 999.
    EXPECT_EQ(window.foundSection(), "00000001234");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(searchHistory(store, "KKN_SCT"), QStringList{"1234"});

    // A unit number is at most ten digits; the basic section's field takes 11.
    window.setKind(SectionNumberKind::TrafficVolume);
    window.numberField().setEditText("123456789012");
    // Twelve digits were set, and the last two are cut off.
    EXPECT_EQ(window.numberField().currentText().size(), 10);
}
