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

// What one label should show. The default is upright, and italic marks an estimated value.
struct Expected {
    QString text;
    bool italic = false;
};

// Checks every one of the 29 labels: those not listed must be empty (the full
// section number showing its placeholder) and upright.
void expectPanel(const InfoPanelContent& content, const std::map<InfoLabel, Expected>& expected) {
    for (int i = 0; i < kInfoLabelCount; ++i) {
        // The cast relies on the labels being numbered from 0 to kInfoLabelCount - 1 without gaps.
        const InfoLabel label = InfoLabel(i);
        const auto it = expected.find(label);
        Expected want;
        // A listed label comes first, so a test that names the full section number replaces the
        // placeholder. An unlisted label is still checked, which catches values that leak into
        // labels where they do not belong.
        if (it != expected.end())
            want = it->second;
        else if (label == InfoLabel::FullSectionNumber)
            want.text = QStringLiteral("00-0-0000-0000-00");
        // Compared as std::string so that a failure prints readable text, with the label's name
        // beside it.
        EXPECT_EQ(content.text(label).toStdString(), want.text.toStdString())
            << infoLabelName(label).toStdString();
        EXPECT_EQ(content.italic(label), want.italic) << infoLabelName(label).toStdString();
    }
}

} // namespace

TEST(InfoPanelModel, BasicSectionFillsEveryLabelFromItsRows) {
    const InfoPanelContent c = lookUpSection(infoPanelStore(), kPanelSection, kBasicSection);
    EXPECT_TRUE(c.found);
    // The full number splits the 11 digits 2-1-4-4 and adds the branch suffix: 13100010010 with 01
    // becomes 13-1-0001-0010-01. Two labels are not listed and must therefore be empty:
    // UnsignalisedIntersections and PeakSpeedDown. Padding blanks are part of the expected texts,
    // as in "  15" for the route number.
    expectPanel(c, {
                       {InfoLabel::FullSectionNumber, {"13-1-0001-0010-01"}},
                       {InfoLabel::SectionNumber, {"13100010010"}},
                       {InfoLabel::BranchSuffix, {"01"}},
                       {InfoLabel::RoadConditionUnit, {"13000-00100"}},
                       {InfoLabel::TrafficVolumeUnit, {"13000-00200"}},
                       {InfoLabel::TravelSpeedUnit, {"13000-00300"}},
                       {InfoLabel::RoadKind, {"3:一般国道"}},
                       {InfoLabel::Management, {"1:国"}},
                       {InfoLabel::RouteNumber, {"  15"}},
                       {InfoLabel::RouteName, {"国道十五号"}},
                       {InfoLabel::StartConnectionName, {"起点道路"}},
                       {InfoLabel::StartConnectedSection, {"13100010000"}},
                       {InfoLabel::EndConnectionName, {"次の区間"}},
                       {InfoLabel::EndConnectedSection, {"13100010020"}},
                       {InfoLabel::SectionLength, {"12.3 km"}},
                       {InfoLabel::PreviousSectionNumber, {"13100010005"}},
                       // C04 "2": the congestion degree and both volumes are estimates.
                       {InfoLabel::CongestionDegree, {"  1.25 ", true}},
                       {InfoLabel::Lanes, {" 4"}},
                       {InfoLabel::Roadside, {"2:商業地域"}},
                       {InfoLabel::SignalisedIntersections, {"  2.3 箇所/km "}},
                       {InfoLabel::ObservationHours, {"1:12時間観測"}},
                       {InfoLabel::CountingPoint, {"千代田区大手町"}},
                       {InfoLabel::Volume12h, {" 12,345 台/12h ", true}},
                       {InfoLabel::Volume24h, {"1,234,567 台/24h ", true}},
                       // Measured (D05_1_1 "1"); D06_1_2 is 0 and stays empty
                       // although its rule says estimated.
                       {InfoLabel::PeakSpeedUp, {" 45.6 km/h "}},
                       {InfoLabel::OffPeakSpeedUp, {"100.0 km/h "}},
                       {InfoLabel::OffPeakSpeedDown, {"  0.5 km/h ", true}},
                   });
    // The tooltip of a filled label is its text; an empty label has none.
    EXPECT_EQ(c.toolTip(InfoLabel::SectionLength), QStringLiteral("12.3 km"));
    EXPECT_TRUE(c.toolTip(InfoLabel::UnsignalisedIntersections).isEmpty());
}

// Without a traffic count the observation hours, counting point and both volumes stay empty, but
// the congestion degree still appears, here upright. PreviousSectionNumber is not listed either,
// so this section must show none.
TEST(InfoPanelModel, SectionWithoutTrafficCountLeavesTheTrafficTabEmpty) {
    const InfoPanelContent c = lookUpSection(infoPanelStore(), kPanelSecond, kBasicSection);
    EXPECT_TRUE(c.found);
    // The two peak speeds differ in style, italic up and upright down, so the estimate mark is
    // decided for each value and not once for the section.
    expectPanel(c, {
                       {InfoLabel::FullSectionNumber, {"13-1-0001-0020-10"}},
                       {InfoLabel::SectionNumber, {"13100010020"}},
                       {InfoLabel::BranchSuffix, {"10"}},
                       {InfoLabel::RoadConditionUnit, {"13000-00100"}},
                       {InfoLabel::TrafficVolumeUnit, {"13000-00200"}},
                       {InfoLabel::TravelSpeedUnit, {"13000-00301"}},
                       {InfoLabel::RoadKind, {"3:一般国道"}},
                       {InfoLabel::Management, {"2:都道府県"}},
                       {InfoLabel::RouteNumber, {"  20"}},
                       {InfoLabel::RouteName, {"国道二十号"}},
                       {InfoLabel::StartConnectionName, {"前の区間"}},
                       {InfoLabel::StartConnectedSection, {"13100010010"}},
                       {InfoLabel::EndConnectionName, {"終点道路"}},
                       {InfoLabel::EndConnectedSection, {"13100010030"}},
                       {InfoLabel::SectionLength, {"0.7 km"}},
                       {InfoLabel::CongestionDegree, {"  0.80 "}},
                       // A blank lane count shows blanks; a roadside code
                       // without text and a density that is no number show
                       // nothing.
                       {InfoLabel::Lanes, {"  "}},
                       {InfoLabel::UnsignalisedIntersections, {" 10.0 箇所/km "}},
                       // C04 "0": no volumes although C_A3_11 and C_D3_11
                       // are stored. Speeds of 0 and below stay empty.
                       {InfoLabel::PeakSpeedUp, {" 30.0 km/h ", true}},
                       {InfoLabel::PeakSpeedDown, {" 31.0 km/h "}},
                   });
}

// Looks up the unit through a basic section that belongs to it. Both fixture sections, 13100010010
// and 13100010020, carry unit 13000-00100, so the answer has to be put together from the two.
TEST(InfoPanelModel, RoadConditionUnitFillsItsNumberRouteConnectionsAndTab) {
    const InfoPanelContent c = lookUpSection(infoPanelStore(), kPanelSection, kRoadConditionUnit);
    EXPECT_TRUE(c.found);
    // The picked section is on route 15, yet route 20 is shown because the higher number wins. The
    // connections span the unit, from 13100010000 before its first section to 13100010030 after
    // its last. The lanes and roadside are those of the first section, as the second has a blank
    // lane count. The section's own number, length and congestion degree stay empty.
    expectPanel(c, {
                       {InfoLabel::RoadConditionUnit, {"13000-00100"}},
                       // The route of the unit's section with the higher route
                       // number, the start of its first section, the end of
                       // its last.
                       {InfoLabel::RoadKind, {"3:一般国道"}},
                       {InfoLabel::Management, {"2:都道府県"}},
                       {InfoLabel::RouteNumber, {"  20"}},
                       {InfoLabel::RouteName, {"国道二十号"}},
                       {InfoLabel::StartConnectionName, {"起点道路"}},
                       {InfoLabel::StartConnectedSection, {"13100010000"}},
                       {InfoLabel::EndConnectionName, {"終点道路"}},
                       {InfoLabel::EndConnectedSection, {"13100010030"}},
                       {InfoLabel::Lanes, {" 4"}},
                       {InfoLabel::Roadside, {"2:商業地域"}},
                       {InfoLabel::SignalisedIntersections, {"  2.3 箇所/km "}},
                   });
}

TEST(InfoPanelModel, TrafficUnitShowsTheValuesOfItsFirstSection) {
    // Picked on the second section, whose own C04 is 0: the unit's first
    // section stands for the unit, with its estimated volumes.
    const InfoPanelContent c = lookUpSection(infoPanelStore(), kPanelSecond, kTrafficVolumeUnit);
    EXPECT_TRUE(c.found);
    // Route and connections follow the same rule as for the road condition unit, while the traffic
    // values come from the first section alone. The volumes are italic because that section's C04
    // marks them as estimates. The congestion degree is not listed, so it must stay empty for a
    // unit.
    expectPanel(c, {
                       {InfoLabel::TrafficVolumeUnit, {"13000-00200"}},
                       {InfoLabel::RoadKind, {"3:一般国道"}},
                       {InfoLabel::Management, {"2:都道府県"}},
                       {InfoLabel::RouteNumber, {"  20"}},
                       {InfoLabel::RouteName, {"国道二十号"}},
                       {InfoLabel::StartConnectionName, {"起点道路"}},
                       {InfoLabel::StartConnectedSection, {"13100010000"}},
                       {InfoLabel::EndConnectionName, {"終点道路"}},
                       {InfoLabel::EndConnectedSection, {"13100010030"}},
                       {InfoLabel::ObservationHours, {"1:12時間観測"}},
                       {InfoLabel::CountingPoint, {"千代田区大手町"}},
                       {InfoLabel::Volume12h, {" 12,345 台/12h ", true}},
                       {InfoLabel::Volume24h, {"1,234,567 台/24h ", true}},
                   });
    EXPECT_TRUE(c.text(InfoLabel::SectionNumber).isEmpty());
}

// Unit 13000-00301 holds just the second section; the first belongs to 13000-00300. Both
// connections therefore come from the same section.
TEST(InfoPanelModel, TravelSpeedUnitOfOneSection) {
    const InfoPanelContent c = lookUpSection(infoPanelStore(), kPanelSecond, kTravelSpeedUnit);
    EXPECT_TRUE(c.found);
    // The start is 13100010010, the neighbour of this one section, and not 13100010000 as for the
    // units that also contain the first section.
    expectPanel(c, {
                       {InfoLabel::TravelSpeedUnit, {"13000-00301"}},
                       {InfoLabel::RoadKind, {"3:一般国道"}},
                       {InfoLabel::Management, {"2:都道府県"}},
                       {InfoLabel::RouteNumber, {"  20"}},
                       {InfoLabel::RouteName, {"国道二十号"}},
                       {InfoLabel::StartConnectionName, {"前の区間"}},
                       {InfoLabel::StartConnectedSection, {"13100010010"}},
                       {InfoLabel::EndConnectionName, {"終点道路"}},
                       {InfoLabel::EndConnectedSection, {"13100010030"}},
                       {InfoLabel::PeakSpeedUp, {" 30.0 km/h ", true}},
                       {InfoLabel::PeakSpeedDown, {" 31.0 km/h "}},
                   });
}

TEST(InfoPanelModel, WhatTheTablesLackLeavesTheEmptyPanel) {
    // Three ways to find nothing: a section or unit row that is absent, an empty number, and a
    // kind that is neither the basic section nor a survey unit. The last two cases use a section
    // that does exist, so the kind alone has to make the lookup fail.
    const struct {
        QString sectionNumber;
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
        SCOPED_TRACE(test.sectionNumber.toStdString() + " kind " + std::to_string(test.kind));
        const InfoPanelContent c = lookUpSection(infoPanelStore(), test.sectionNumber, test.kind);
        EXPECT_FALSE(c.found);
        // An empty map asks for the empty state: all labels blank and upright except the full
        // section number, which shows its zero placeholder.
        expectPanel(c, {});
    }
}

// Functions that take stored text ignore blanks around a number and return an empty string for
// text they cannot read, so no unit is shown without a value. Volumes must be whole numbers:
// "12.5" gives nothing. Speeds of 0 or less count as no value, whereas a volume or density of 0 is
// shown.
TEST(InfoPanelFormats, LabelTexts) {
    using namespace info_panel_format;
    // Numbers are right-aligned to a minimum width and grow beyond it rather than being cut: 4 for
    // a route number, 5 for a density or speed, 6 for the congestion degree and 7 for a volume. So
    // 12345 becomes " 12,345", while 1234567 takes nine characters. Lengths and speeds are stored
    // in tenths: 123 is 12.3 km and 456 is 45.6 km/h. The congestion degree is only padded, never
    // rounded, so "123.456" keeps its three decimals.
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

// The arguments are the value, the number of decimals and an optional minimum width. Ties are
// rounded away from zero on the value as stored in binary, so a decimal that looks like a tie may
// go either way.
TEST(InfoPanelFormats, RoundingAndGrouping) {
    // Rounding comes before grouping, so 999.5 becomes 1000 and then gains its comma. A carry may
    // add a digit, as in 9.96 to 10.0. A negative value that rounds to zero loses its sign: -0.04
    // gives "0.0". Large values are written out in full without an exponent, and the minimum width
    // pads 0.4 to "  0" but leaves the longer "12.3" alone.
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
