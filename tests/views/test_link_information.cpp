// The link information lists a link's attributes with their names, hides the
// surveyed values of made-up links from normal users and leaves the values
// empty for a link the road map lacks; its window shows them and copies a
// pressed cell in in-house mode.
#include "drm_link_fixture.h"
#include "views/link_information.h"
#include "views/link_information_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace m27;
using namespace m27::test;

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// Flattens the rows to label and value pairs, so that a test compares a whole list at once. The
// mesh and the section are fixed; only the link and the mode vary.
Rows rowsOf(const QString& link, bool inHouse) {
    Rows rows;
    for (const LinkInfoRow& row :
         linkInformationRows(drmLinkStore(), {kLinkMesh, link, kLinkedSection, inHouse}))
        rows.emplace_back(row.label, row.value);
    return rows;
}

// The leading blank belongs to the value. Made-up links show this number too, because it comes
// from the section passed in and not from the surveyed attributes.
const QString kSectionValue = QStringLiteral(" 13100010010");

} // namespace

// A normal user gets eight rows: six attributes, an empty spacer and the section. Numbers are
// padded on the left: 85 m is one blank, then 85 right-aligned in six places.
TEST(LinkInformation, ListsTheFirstSixAttributesAndTheSection) {
    const Rows expected = {
        {"リンク番号", " 533945  1234-5678"},
        {"リンク長", "     85 m"},
        {"リンク種別", " 2:本線（上下線分離）"},
        {"リンク通行可・不可", " 1:自動車通行可"},
        {"交通規制種別", " 4:一方通行(正方向、条件無)"},
        {"交通規制条件種別", " 0:未調査"},
        {"", ""},
        {"交通調査基本区間番号", kSectionValue},
    };
    EXPECT_EQ(rowsOf(QStringLiteral("12345678"), false), expected);
}

// The four in-house rows go between the sixth attribute and the spacer, so 6 + 4 + 1 + 1 gives 12
// rows and the section moves from index 7 to 11.
TEST(LinkInformation, InHouseModeAddsManagerRoadKindRouteAndArea) {
    const Rows rows = rowsOf(QStringLiteral("12345678"), true);
    ASSERT_EQ(rows.size(), 12u);
    // The first six rows are the ones both modes share, so only the part from index 6 on is
    // compared.
    const Rows tail(rows.begin() + 6, rows.end());
    const Rows expected = {
        {"管理者", " 4:国"},
        {"道路種別", " 3:一般国道"},
        {"路線番号", "   15"},
        {"行政区域", " 13101  千代田区"},
        {"", ""},
        {"交通調査基本区間番号", kSectionValue},
    };
    EXPECT_EQ(tail, expected);
}

// A made-up link is known by its mesh and node numbers, so row 0 still shows them, while the
// surveyed values give way to a fixed text.
TEST(LinkInformation, MadeUpLinksShowNotSurveyedExceptTheInHouseRows) {
    const Rows normal = rowsOf(QStringLiteral("Z001Z002"), false);
    ASSERT_EQ(normal.size(), 8u);
    EXPECT_EQ(normal[0].second, QStringLiteral(" 533945  Z001-Z002"));
    // Rows 1 to 5 are the length and the four coded attributes. Row 0 is the link number and row 6
    // the spacer, so both stay out of the loop.
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(normal[size_t(r)].second, QStringLiteral(" 未調査"));
    }
    EXPECT_EQ(normal[7].second, kSectionValue);

    // Road kind 8 has no name; area 123 is not in CDSKTS (00124 is).
    const Rows inHouse = rowsOf(QStringLiteral("Z001Z002"), true);
    ASSERT_EQ(inHouse.size(), 12u);
    EXPECT_EQ(inHouse[1].second, QStringLiteral(" 未調査"));
    // The manager counts as surveyed and is hidden even in in-house mode; road kind, route and
    // area below it show what is stored.
    EXPECT_EQ(inHouse[6].second, QStringLiteral(" 未調査"));
    // A code without a name keeps its colon, so the reader still sees the raw number.
    EXPECT_EQ(inHouse[7], std::make_pair(QStringLiteral("道路種別"), QStringLiteral(" 8:")));
    EXPECT_EQ(inHouse[8], std::make_pair(QStringLiteral("路線番号"), QStringLiteral("    7")));
    // An area without a name shows its code alone, filled with zeros to five digits: 123 becomes
    // 00123.
    EXPECT_EQ(inHouse[9], std::make_pair(QStringLiteral("行政区域"), QStringLiteral(" 00123")));
    EXPECT_EQ(inHouse[11].second, kSectionValue);
}

// Values that fill or exceed their padding must not be cut, and a code without a name must not
// hide its row.
TEST(LinkInformation, WideValuesAndCodesWithoutNames) {
    const Rows rows = rowsOf(QStringLiteral("00010002"), true);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[1].second, QStringLiteral(" 123456 m"));
    EXPECT_EQ(rows[2].second, QStringLiteral(" 9:本線側道接続"));
    EXPECT_EQ(rows[3].second, QStringLiteral(" 7:")); // passability 7 has no name
    EXPECT_EQ(rows[7].second, QStringLiteral(" 9:その他の道路"));
    // Routes are padded to four places after the leading blank (15 gives three blanks in all), so
    // five digits simply make the text one longer.
    EXPECT_EQ(rows[8].second, QStringLiteral(" 12345"));
}

// Each code is looked up in the table of its field. A code past the end, a negative code and a
// field without a table all give an empty name, not an error.
TEST(LinkInformation, CodeNamesFollowTheirTables) {
    const struct {
        const char* field;
        qint64 code;
        QString name;
    } cases[] = {
        {"LINK_CLASS", 0, "未調査"},
        {"LINK_CLASS", 9, "本線側道接続"},
        {"LINK_CLASS", 10, ""},
        {"LINK_TSUKO_CD", 4, "計画決定"},
        {"LINK_TSUKO_CD", 5, ""},
        {"KISEI_CD", 8, "一方通行(正逆切替有り)"},
        {"KISEI_JOKEN_CD", 7, "車種、時刻及び曜日"},
        {"MRSN_KNR_CD", 7, "ほかの市町村等(含む東京23区)"},
        {"MRSN_DR_CD", 7, "指定市の一般市道"},
        {"MRSN_DR_CD", 8, ""},
        {"MRSN_DR_CD", -1, ""},
        {"BORD", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.field).arg(c.code).toStdString());
        EXPECT_EQ(linkCodeName(QString::fromLatin1(c.field), c.code), c.name);
    }
}

// The labels stay when the link is not found, so the grid keeps its shape; only the values go.
TEST(LinkInformation, AMissingLinkLeavesEveryValueEmpty) {
    for (const bool inHouse : {false, true}) {
        SCOPED_TRACE(inHouse);
        // Node 1 exists as the start of a known link, but not with this end.
        const Rows rows = rowsOf(QStringLiteral("12340002"), inHouse);
        ASSERT_EQ(rows.size(), inHouse ? 12u : 8u);
        EXPECT_EQ(rows[0].first, QStringLiteral("リンク番号"));
        // This includes the section row: its number is known from the call, yet it is left empty
        // as well.
        for (const auto& [label, value] : rows)
            EXPECT_TRUE(value.isEmpty()) << label.toStdString();
    }
}

// Labels are bold and values are not, and one window is reused for several links.
TEST(LinkInformationWindow, ShowsTheRowsInTheirFonts) {
    LinkInformationWindow window(false);
    window.setStore(&drmLinkStore());
    window.showLink(kLinkMesh, QStringLiteral("12345678"), kLinkedSection);
    QTableWidget* grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->columnWidth(1), 190);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral(" 533945  1234-5678"));
    EXPECT_EQ(grid->item(7, 0)->text(), QStringLiteral("交通調査基本区間番号"));
    EXPECT_TRUE(grid->item(0, 0)->font().bold());
    EXPECT_FALSE(grid->item(0, 1)->font().bold());

    // A normal user's press copies nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The signal is emitted directly, so no real mouse press or visible window is needed. The text
    // put on the clipboard beforehand proves that nothing overwrote it.
    emit grid->cellPressed(0, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // The next link replaces every value, a missing one empties them.
    window.showLink(kLinkMesh, QStringLiteral("99999999"), kLinkedSection);
    for (int r = 0; r < grid->rowCount(); ++r)
        EXPECT_TRUE(grid->item(r, 1)->text().isEmpty()) << r;
}

// In-house mode is fixed when the window is made, and its four extra rows need room without
// scrolling.
TEST(LinkInformationWindow, InHouseModeIsTallerAndCopiesThePressedCell) {
    LinkInformationWindow normal(false);
    LinkInformationWindow window(true);
    window.setStore(&drmLinkStore());
    window.showLink(kLinkMesh, QStringLiteral("12345678"), kLinkedSection);
    ASSERT_EQ(window.grid()->rowCount(), 12);
    // Four more rows of at least 19 pixels each make at least 76. The normal window has no link
    // set, so its hint must already allow for its rows.
    EXPECT_GE(window.sizeHint().height() - normal.sizeHint().height(), 4 * 19);

    emit window.grid()->cellPressed(0, 1);
    // The copy drops the leading blank of the value but keeps the two blanks inside it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("533945  1234-5678"));
    // Row 9 is the area: six attributes, then manager, road kind and route at 6 to 8.
    emit window.grid()->cellPressed(9, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("13101  千代田区"));
}
