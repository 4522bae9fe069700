/*
 * Checks which kind of section is drawn when data labels are switched on, first through the plain
 * rule functions and then through the window. Each label row carries an on/off state, an item and
 * a kind; the rules compare the two rows with the shown kind and give a zero-based kind index. The
 * window takes its kinds from the TBFormat table, so the store must be filled before the items are
 * set. Clicking a box changes its row, and the conflict note follows from both rows together.
 */
#include "test_databases.h"
#include "views/data_label_rules.h"
#include "views/data_label_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// Section kinds: 1 basic sections, 2 road condition, 3 traffic volume,
// 4 travel speed.
DataLabelRow row(bool shown, int kind) {
    // The item text is the same for all rows, so the cases differ only in state and kind.
    return {shown, QStringLiteral("item"), kind};
}

} // namespace

TEST(DataLabelRules, TheShownKindFallsBackToBasicSectionsWhenALabelCannotBeShown) {
    struct Case {
        const char* name;
        DataLabelRow upper;
        DataLabelRow lower;
        int shownKind;
        int expectedIndex;
    };
    // The index is the kind minus one, and 0 is the fallback to basic sections. Upper traffic
    // alone while 3 is shown gives 3 - 1 = 2; while 4 is shown the label does not fit and the
    // result is 0. Kind 0 counts as kind 1, and a row that is off has no say.
    const Case cases[] = {
        {"traffic over road condition, both on", row(true, 3), row(true, 2), 3, 0},
        {"the same with road condition shown", row(true, 3), row(true, 2), 2, 0},
        {"upper traffic alone while traffic is shown", row(true, 3), row(false, 2), 3, 2},
        {"upper traffic alone while speed is shown", row(true, 3), row(false, 3), 4, 0},
        {"lower speed alone while speed is shown", row(false, 1), row(true, 4), 4, 3},
        {"a kind 0 item while road condition is shown", row(true, 0), row(false, 0), 2, 0},
        {"a kind 0 item while basic sections are shown", row(true, 0), row(false, 0), 1, 0},
        {"both of kind 0 and 1 agree", row(true, 0), row(true, 1), 1, 0},
        {"no row on keeps speed", row(false, 1), row(false, 2), 4, 3},
        {"both on, same kind as shown", row(true, 2), row(true, 2), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kindIndexForDraw(c.upper, c.lower, c.shownKind), c.expectedIndex);
    }
    EXPECT_TRUE(labelKindsDiffer(row(true, 3), row(true, 2)));
    EXPECT_FALSE(labelKindsDiffer(row(true, 0), row(true, 1)));
    EXPECT_FALSE(labelKindsDiffer(row(true, 3), row(false, 2)));
}

TEST(DataLabelWindowTest, TheNoteFollowsTheKindsAndARowKeepsItsItemWhenSwitchedOff) {
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.openWritable(store).ok);
    const char* items[][2] = {
        {"昼間12時間交通量（合計）", "3"}, {"車線数", "2"}, {"区間延長", "0"}};
    for (const auto& item : items)
        test::appendRow(store, QStringLiteral("TBFormat"),
                        {{"Name", QString::fromUtf8(item[0])},
                         {"FLD", "X"},
                         {"KKN_ID", QString::fromLatin1(item[1]).toInt()}});
    // A stored KKN_ID of 0 is read as kind 1, and so is an item for which no row was added above.
    EXPECT_EQ(labelItemKind(store, QStringLiteral("区間延長")), 1);
    EXPECT_EQ(labelItemKind(store, QStringLiteral("利用者の項目")), 1);

    DataLabelWindow window;
    window.setStore(&store);
    window.setItems({QString::fromUtf8(items[0][0]), QString::fromUtf8(items[1][0]),
                     QString::fromUtf8(items[2][0]), QStringLiteral("利用者の項目")});
    window.setItemIndexes(0, 1);
    int switchedOn = 0;
    QObject::connect(&window, &DataLabelWindow::rowSwitchedOn, [&] { ++switchedOn; });

    window.upperBox()->click();
    EXPECT_FALSE(window.kindNoteShown());
    window.lowerBox()->click();
    EXPECT_TRUE(window.kindNoteShown()); // traffic volume over road condition
    // One signal for each box switched on, whether or not the note appears.
    EXPECT_EQ(switchedOn, 2);
    EXPECT_EQ(window.upperRow().kind, 3);
    EXPECT_EQ(window.lowerRow().kind, 2);

    // A basic-section item and a user item agree.
    window.setItemIndexes(2, 3);
    EXPECT_FALSE(window.kindNoteShown());

    // The traffic-volume labels switch both rows off; the items stay.
    window.switchRowsOff();
    EXPECT_FALSE(window.upperBox()->isChecked());
    EXPECT_FALSE(window.lowerBox()->isChecked());
    // Switching off clears the boxes but not the choice, so the click below brings back the same
    // item without choosing it again.
    EXPECT_EQ(window.upperChoice()->currentText(), QStringLiteral("区間延長"));
    window.upperBox()->click();
    EXPECT_EQ(window.switches().upperItem, QStringLiteral("区間延長"));
    EXPECT_TRUE(window.switches().upperShown);
}
