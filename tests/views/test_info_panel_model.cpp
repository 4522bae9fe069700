// The section info panel's texts: a basic section fills every label from its
// rows, a survey unit its own number, route, connections and tab, and a
// section the tables lack leaves the panel in its empty state.
#include "data/section_kind.h"
#include "info_panel_fixture.h"
#include "views/info_panel_model.h"
#include "views/panel_number_format.h"

#include <gtest/gtest.h>
#include <map>

using namespace m27;
using namespace m27::test;

namespace {

struct Expected {
    QString text;
    bool italic = false;
};

// Checks every one of the 29 labels: those not listed must be empty (the full
// section number showing its placeholder) and upright.
void expectPanel(const InfoPanelContent& content, const std::map<InfoLabel, Expected>& expected) {
    for (int i = 0; i < kInfoLabelCount; ++i) {
        const InfoLabel label = InfoLabel(i);
        const auto it = expected.find(label);
        Expected want;
        if (it != expected.end())
            want = it->second;
        else if (label == InfoLabel::A01_WK)
            want.text = QStringLiteral("00-0-0000-0000-00");
        EXPECT_EQ(content.text(label).toStdString(), want.text.toStdString())
            << infoLabelName(label).toStdString();
        EXPECT_EQ(content.italic(label), want.italic) << infoLabelName(label).toStdString();
    }
}

} // namespace

TEST(InfoPanelModel, BasicSectionFillsEveryLabelFromItsRows) {
    const InfoPanelContent c =
        SCREEN_RIGHT_DATASHOW_CONTROL(infoPanelStore(), kPanelSection, kBasicSection);
    EXPECT_TRUE(c.found);
    expectPanel(c, {
                       {InfoLabel::A01_WK, {"13-1-0001-0010-01"}},
                       {InfoLabel::A01, {"13100010010"}},
                       {InfoLabel::A01_10, {"01"}},
                       {InfoLabel::B01, {"13000-00100"}},
                       {InfoLabel::C01, {"13000-00200"}},
                       {InfoLabel::D01, {"13000-00300"}},
                       {InfoLabel::A06, {"3:一般国道"}},
                       {InfoLabel::A08, {"1:国"}},
                       {InfoLabel::A07, {"  15"}},
                       {InfoLabel::F11, {"国道十五号"}},
                       {InfoLabel::A10_1_4, {"起点道路"}},
                       {InfoLabel::A10_1_3, {"13100010000"}},
                       {InfoLabel::A10_2_4, {"次の区間"}},
                       {InfoLabel::A10_2_3, {"13100010020"}},
                       {InfoLabel::A11, {"12.3 km"}},
                       {InfoLabel::A01_H22, {"13100010005"}},
                       // C04 "2": the congestion degree and both volumes are estimates.
                       {InfoLabel::E10, {"  1.25 ", true}},
                       {InfoLabel::B13, {" 4"}},
                       {InfoLabel::B23, {"2:商業地域"}},
                       {InfoLabel::B17, {"  2.3 箇所/km "}},
                       {InfoLabel::C05, {"1:12時間観測"}},
                       {InfoLabel::F14, {"千代田区大手町"}},
                       {InfoLabel::C_A11, {" 12,345 台/12h ", true}},
                       {InfoLabel::C_D11, {"1,234,567 台/24h ", true}},
                       // Measured (D05_1_1 "1"); D06_1_2 is 0 and stays empty
                       // although its rule says estimated.
                       {InfoLabel::D06_1_1, {" 45.6 km/h "}},
                       {InfoLabel::D06_2_1, {"100.0 km/h "}},
                       {InfoLabel::D06_2_2, {"  0.5 km/h ", true}},
                   });
    // The tooltip of a filled label is its text; an empty label has none.
    EXPECT_EQ(c.toolTip(InfoLabel::A11), QStringLiteral("12.3 km"));
    EXPECT_TRUE(c.toolTip(InfoLabel::B18).isEmpty());
}

TEST(InfoPanelModel, SectionWithoutTrafficCountLeavesTheTrafficTabEmpty) {
    const InfoPanelContent c =
        SCREEN_RIGHT_DATASHOW_CONTROL(infoPanelStore(), kPanelSecond, kBasicSection);
    EXPECT_TRUE(c.found);
    expectPanel(c, {
                       {InfoLabel::A01_WK, {"13-1-0001-0020-10"}},
                       {InfoLabel::A01, {"13100010020"}},
                       {InfoLabel::A01_10, {"10"}},
                       {InfoLabel::B01, {"13000-00100"}},
                       {InfoLabel::C01, {"13000-00200"}},
                       {InfoLabel::D01, {"13000-00301"}},
                       {InfoLabel::A06, {"3:一般国道"}},
                       {InfoLabel::A08, {"2:都道府県"}},
                       {InfoLabel::A07, {"  20"}},
                       {InfoLabel::F11, {"国道二十号"}},
                       {InfoLabel::A10_1_4, {"前の区間"}},
                       {InfoLabel::A10_1_3, {"13100010010"}},
                       {InfoLabel::A10_2_4, {"終点道路"}},
                       {InfoLabel::A10_2_3, {"13100010030"}},
                       {InfoLabel::A11, {"0.7 km"}},
                       {InfoLabel::E10, {"  0.80 "}},
                       // A blank lane count shows blanks; a roadside code
                       // without text and a density that is no number show
                       // nothing.
                       {InfoLabel::B13, {"  "}},
                       {InfoLabel::B18, {" 10.0 箇所/km "}},
                       // C04 "0": no volumes although C_A3_11 and C_D3_11
                       // are stored. Speeds of 0 and below stay empty.
                       {InfoLabel::D06_1_1, {" 30.0 km/h ", true}},
                       {InfoLabel::D06_1_2, {" 31.0 km/h "}},
                   });
}

TEST(InfoPanelModel, RoadConditionUnitFillsItsNumberRouteConnectionsAndTab) {
    const InfoPanelContent c =
        SCREEN_RIGHT_DATASHOW_CONTROL(infoPanelStore(), kPanelSection, kRoadConditionUnit);
    EXPECT_TRUE(c.found);
    expectPanel(c, {
                       {InfoLabel::B01, {"13000-00100"}},
                       // The route of the unit's section with the higher route
                       // number, the start of its first section, the end of
                       // its last.
                       {InfoLabel::A06, {"3:一般国道"}},
                       {InfoLabel::A08, {"2:都道府県"}},
                       {InfoLabel::A07, {"  20"}},
                       {InfoLabel::F11, {"国道二十号"}},
                       {InfoLabel::A10_1_4, {"起点道路"}},
                       {InfoLabel::A10_1_3, {"13100010000"}},
                       {InfoLabel::A10_2_4, {"終点道路"}},
                       {InfoLabel::A10_2_3, {"13100010030"}},
                       {InfoLabel::B13, {" 4"}},
                       {InfoLabel::B23, {"2:商業地域"}},
                       {InfoLabel::B17, {"  2.3 箇所/km "}},
                   });
}

TEST(InfoPanelModel, TrafficUnitShowsTheValuesOfItsFirstSection) {
    // Picked on the second section, whose own C04 is 0: the unit's first
    // section stands for the unit, with its estimated volumes.
    const InfoPanelContent c =
        SCREEN_RIGHT_DATASHOW_CONTROL(infoPanelStore(), kPanelSecond, kTrafficVolumeUnit);
    EXPECT_TRUE(c.found);
    expectPanel(c, {
                       {InfoLabel::C01, {"13000-00200"}},
                       {InfoLabel::A06, {"3:一般国道"}},
                       {InfoLabel::A08, {"2:都道府県"}},
                       {InfoLabel::A07, {"  20"}},
                       {InfoLabel::F11, {"国道二十号"}},
                       {InfoLabel::A10_1_4, {"起点道路"}},
                       {InfoLabel::A10_1_3, {"13100010000"}},
                       {InfoLabel::A10_2_4, {"終点道路"}},
                       {InfoLabel::A10_2_3, {"13100010030"}},
                       {InfoLabel::C05, {"1:12時間観測"}},
                       {InfoLabel::F14, {"千代田区大手町"}},
                       {InfoLabel::C_A11, {" 12,345 台/12h ", true}},
                       {InfoLabel::C_D11, {"1,234,567 台/24h ", true}},
                   });
    EXPECT_TRUE(c.text(InfoLabel::A01).isEmpty());
}

TEST(InfoPanelModel, TravelSpeedUnitOfOneSection) {
    const InfoPanelContent c =
        SCREEN_RIGHT_DATASHOW_CONTROL(infoPanelStore(), kPanelSecond, kTravelSpeedUnit);
    EXPECT_TRUE(c.found);
    expectPanel(c, {
                       {InfoLabel::D01, {"13000-00301"}},
                       {InfoLabel::A06, {"3:一般国道"}},
                       {InfoLabel::A08, {"2:都道府県"}},
                       {InfoLabel::A07, {"  20"}},
                       {InfoLabel::F11, {"国道二十号"}},
                       {InfoLabel::A10_1_4, {"前の区間"}},
                       {InfoLabel::A10_1_3, {"13100010010"}},
                       {InfoLabel::A10_2_4, {"終点道路"}},
                       {InfoLabel::A10_2_3, {"13100010030"}},
                       {InfoLabel::D06_1_1, {" 30.0 km/h ", true}},
                       {InfoLabel::D06_1_2, {" 31.0 km/h "}},
                   });
}

TEST(InfoPanelModel, WhatTheTablesLackLeavesTheEmptyPanel) {
    const struct {
        QString sctNo;
        int kind;
    } cases[] = {
        {kPanelMissing, kBasicSection},
        {kPanelNoUnitRow, kBasicSection}, // in the census table only
        {kPanelMissing, kRoadConditionUnit},
        {kPanelNoUnitRow, kRoadConditionUnit}, // its unit has no row
        {kPanelNoUnitRow, kTrafficVolumeUnit},
        {kPanelMissing, kTravelSpeedUnit},
        {QString(), kBasicSection},
        {kPanelSection, 0},
        {kPanelSection, kRouteOrder},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.sctNo.toStdString() + " kind " + std::to_string(test.kind));
        const InfoPanelContent c =
            SCREEN_RIGHT_DATASHOW_CONTROL(infoPanelStore(), test.sctNo, test.kind);
        EXPECT_FALSE(c.found);
        expectPanel(c, {});
    }
}

TEST(InfoPanelFormats, LabelTexts) {
    using namespace info_panel_format;
    const struct {
        QString actual;
        QString expected;
    } cases[] = {
        {sectionLength(123), "12.3 km"},
        {sectionLength(0), "0.0 km"},
        {sectionLength(5), "0.5 km"},
        {sectionLength(12345), "1234.5 km"},
        {routeNumber(15), "  15"},
        {routeNumber(0), "   0"},
        {routeNumber(12345), "12345"},
        {congestion("1.25"), "  1.25 "},
        {congestion("123.456"), "123.456 "},
        {intersectionDensity("2.25"), "  2.3 箇所/km "}, // half away from zero
        {intersectionDensity("2.35"), "  2.4 箇所/km "},
        {intersectionDensity("0"), "  0.0 箇所/km "},
        {intersectionDensity(" 10 "), " 10.0 箇所/km "},
        {intersectionDensity("123456.78"), "123456.8 箇所/km "},
        {intersectionDensity(""), ""},
        {intersectionDensity("abc"), ""},
        {intersectionDensity("1,5"), ""},
        {volume12h("12345"), " 12,345 台/12h "},
        {volume12h("0"), "      0 台/12h "},
        {volume12h("999"), "    999 台/12h "},
        {volume12h("1000"), "  1,000 台/12h "},
        {volume12h("1234567"), "1,234,567 台/12h "},
        {volume12h("-1234"), " -1,234 台/12h "},
        {volume12h(" 42 "), "     42 台/12h "},
        {volume12h(""), ""},
        {volume12h("12.5"), ""},
        {volume12h("abc"), ""},
        {volume24h("123456"), "123,456 台/24h "},
        {travelSpeed(456), " 45.6 km/h "},
        {travelSpeed(1), "  0.1 km/h "},
        {travelSpeed(12345), "1234.5 km/h "},
        {travelSpeed(0), ""},
        {travelSpeed(-10), ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.actual.toStdString(), test.expected.toStdString());
}

TEST(InfoPanelFormats, RoundingAndGrouping) {
    const struct {
        QString actual;
        QString expected;
    } cases[] = {
        {formatGrouped(1234.5, 0), "1,235"},
        {formatGrouped(999.5, 0), "1,000"},
        {formatGrouped(-2.5, 0), "-3"},
        {formatGrouped(1234567.891, 2), "1,234,567.89"},
        {formatGrouped(123, 0), "123"},
        {formatGrouped(0.4, 0, 3), "  0"},
        {formatFixed(9.96, 1), "10.0"},
        {formatFixed(0.05, 1), "0.1"},   // 0.05 is stored a little above
        {formatFixed(2.675, 2), "2.67"}, // stored a little below
        {formatFixed(1e-7, 1), "0.0"},
        {formatFixed(-0.04, 1), "0.0"},
        {formatFixed(-1.25, 1), "-1.3"},
        {formatFixed(1e20, 0), "100000000000000000000"},
        {formatFixed(12.3, 1, 3), "12.3"},
        {formatFixed(7, 0), "7"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.actual.toStdString(), test.expected.toStdString());
}
