/*
 * Fills the labels of the section panel, either from a section's own rows or from those that stand
 * for its survey unit. lookUpSection picks the path by kind. Both paths start from
 * InfoPanelContent::empty, find a row of the unit table, pair it with a census row and hand these
 * to the tab fillers, which turn stored fields into text with the info_panel_format functions.
 * When the unit-table row is missing, the content goes back before found is set. Estimates are
 * judged on the census row, even for speeds, whose values come from the unit table.
 */
#include "views/info_panel_model.h"

#include "core/text_number.h"
#include "data/code_lookup.h"
#include "data/item_catalogue.h"
#include "data/section_kind.h"
#include "data/section_number.h"
#include "data/table_row.h"
#include "data/table_store.h"
#include "data/unit_lookup.h"
#include "views/panel_number_format.h"

#include <cmath>
#include <optional>

namespace m27 {

namespace {

// The order has to match InfoLabel, because infoLabelName uses the enum value as an index. A label
// added in the middle needs its name at the same position.
const char* const kLabelNames[kInfoLabelCount] = {
    "fullSectionNumberLabel",
    "sectionNumberLabel",
    "branchSuffixLabel",
    "roadConditionUnitLabel",
    "trafficVolumeUnitLabel",
    "travelSpeedUnitLabel",
    "roadKindLabel",
    "managementLabel",
    "routeNumberLabel",
    "routeNameLabel",
    "startConnectionNameLabel",
    "startConnectedSectionLabel",
    "endConnectionNameLabel",
    "endConnectedSectionLabel",
    "sectionLengthLabel",
    "previousSectionNumberLabel",
    "congestionDegreeLabel",
    "lanesLabel",
    "roadsideLabel",
    "signalisedIntersectionsLabel",
    "unsignalisedIntersectionsLabel",
    "observationHoursLabel",
    "countingPointLabel",
    "volume12hLabel",
    "volume24hLabel",
    "peakSpeedUpLabel",
    "peakSpeedDownLabel",
    "offPeakSpeedUpLabel",
    "offPeakSpeedDownLabel",
};

// The estimate rules of the panel's values (`CHK_Flg` of the catalogue).
constexpr int kRuleVolume12h = 1; // also the congestion degree
constexpr int kRuleVolume24h = 2;
// The first of four consecutive speed rules; fillSpeedTab counts up from here to 6.
constexpr int kRuleSpeedPeakUp = 3;

bool estimated(int rule, const TableRow& censusRow) {
    return estimateStyle(rule, censusRow) == ValueStyle::Italic;
}

// An empty result means the text is no whole number, which callers keep apart from a stored 0.
std::optional<qint64> readInteger(const QString& text) {
    return readStrictInt(text.trimmed());
}

// Road-condition tab: lanes and roadside from the section's row of the unit
// table, intersection densities from its census row.
void fillRoadTab(const TableStore& store, InfoPanelContent& c, const TableRow& unitRow,
                 const TableRow& censusRow) {
    c.set(InfoLabel::Lanes, formatNumberField(unitRow.text(QStringLiteral("B13")), 2));
    c.set(InfoLabel::Roadside,
          codeName(store, kItemRoadsidePanel, int(unitRow.integer(QStringLiteral("B23")))));
    c.set(InfoLabel::SignalisedIntersections,
          info_panel_format::intersectionDensity(censusRow.text(QStringLiteral("B17"))));
    c.set(InfoLabel::UnsignalisedIntersections,
          info_panel_format::intersectionDensity(censusRow.text(QStringLiteral("B18"))));
}

// Traffic tab, all from the census row; a section without a traffic count
// (C04 not a positive number) keeps the tab empty whatever volumes it holds.
void fillTrafficTab(const TableStore& store, InfoPanelContent& c, const TableRow& censusRow) {
    const std::optional<qint64> observed = readInteger(censusRow.text(QStringLiteral("C04")));
    if (!observed || *observed <= 0)
        return;
    c.set(InfoLabel::ObservationHours,
          codeName(store, kItem12h24h, int(readInt(censusRow.text(QStringLiteral("C05"))))));
    c.set(InfoLabel::CountingPoint, censusRow.text(QStringLiteral("F14")));
    c.set(InfoLabel::Volume12h,
          info_panel_format::volume12h(censusRow.text(QStringLiteral("C_A3_11"))),
          estimated(kRuleVolume12h, censusRow));
    c.set(InfoLabel::Volume24h,
          info_panel_format::volume24h(censusRow.text(QStringLiteral("C_D3_11"))),
          estimated(kRuleVolume24h, censusRow));
}

// Travel-speed tab: speeds from the unit table's row, estimates judged on the
// census row (rules 3 to 6 in the order of the four labels).
void fillSpeedTab(InfoPanelContent& c, const TableRow& unitRow, const TableRow& censusRow) {
    // The position in this array decides the rule: the first entry gets 3, the last 6. The rule
    // advances for each entry, also when a speed is blank, so reordering the entries would put the
    // estimate marks on the wrong speeds.
    const struct {
        InfoLabel label;
        const char* field;
    } speeds[] = {{InfoLabel::PeakSpeedUp, "D06_1_1"},
                  {InfoLabel::PeakSpeedDown, "D06_1_2"},
                  {InfoLabel::OffPeakSpeedUp, "D06_2_1"},
                  {InfoLabel::OffPeakSpeedDown, "D06_2_2"}};
    int rule = kRuleSpeedPeakUp;
    for (const auto& speed : speeds) {
        c.set(speed.label,
              info_panel_format::travelSpeed(unitRow.integer(QString::fromLatin1(speed.field))),
              estimated(rule++, censusRow));
    }
}

InfoPanelContent basicSection(const TableStore& store, const QString& sectionNumber) {
    InfoPanelContent c = InfoPanelContent::empty();
    const std::optional<TableRow> foundUnitRow =
        store.find(QStringLiteral("CMH27ALL"), {sectionNumber});
    if (!foundUnitRow)
        return c;
    // A section missing from the census table reads as all its fields empty
    // (never as the row of another section).
    const TableRow censusRow =
        store.find(QStringLiteral("CMH27KAS"), {sectionNumber}).value_or(TableRow());
    const TableRow& unitRow = *foundUnitRow;
    c.found = true;

    const QString firstSuffix = censusRow.text(QStringLiteral("A01_10"));
    const QString secondSuffix = censusRow.text(QStringLiteral("A01_01"));
    c.set(InfoLabel::FullSectionNumber,
          sectionDisplayNumber(sectionNumber, firstSuffix, secondSuffix));
    c.set(InfoLabel::SectionNumber, sectionNumber);
    c.set(InfoLabel::BranchSuffix, firstSuffix + secondSuffix);
    // One row of the unit table carries the numbers of all three survey units, so a basic section
    // shows all of them, while surveyUnit sets only the one of its kind.
    c.set(InfoLabel::RoadConditionUnit, unitNumberText(unitOfRow(unitRow, kRoadConditionUnit)));
    c.set(InfoLabel::TrafficVolumeUnit, unitNumberText(unitOfRow(unitRow, kTrafficVolumeUnit)));
    c.set(InfoLabel::TravelSpeedUnit, unitNumberText(unitOfRow(unitRow, kTravelSpeedUnit)));
    c.set(InfoLabel::RoadKind,
          codeName(store, kItemRoadKind, int(unitRow.integer(QStringLiteral("A06")))));
    c.set(InfoLabel::Management,
          codeName(store, kItemManagement, int(unitRow.integer(QStringLiteral("A08")))));
    c.set(InfoLabel::RouteNumber,
          info_panel_format::routeNumber(unitRow.integer(QStringLiteral("A07"))));
    c.set(InfoLabel::RouteName, unitRow.text(QStringLiteral("F11")));
    // The connection names come from the census row but the connected sections from the unit
    // table, so a section without a census row still shows the latter.
    c.set(InfoLabel::StartConnectionName, censusRow.text(QStringLiteral("A10_1_4")));
    c.set(InfoLabel::StartConnectedSection, unitRow.text(QStringLiteral("A10_1_3")));
    c.set(InfoLabel::EndConnectionName, censusRow.text(QStringLiteral("A10_2_4")));
    c.set(InfoLabel::EndConnectedSection, unitRow.text(QStringLiteral("A10_2_3")));
    c.set(InfoLabel::SectionLength,
          info_panel_format::sectionLength(unitRow.integer(QStringLiteral("A11"))));
    c.set(InfoLabel::PreviousSectionNumber, unitRow.text(QStringLiteral("A01_H22")));
    const QString congestionDegree = censusRow.text(QStringLiteral("E10"));
    // congestion() appends a space, so an empty field would otherwise become a label text that is
    // not empty. The degree is set here, outside fillTrafficTab, and so does not depend on C04.
    if (!congestionDegree.isEmpty())
        c.set(InfoLabel::CongestionDegree, info_panel_format::congestion(congestionDegree),
              estimated(kRuleVolume12h, censusRow));

    fillRoadTab(store, c, unitRow, censusRow);
    fillTrafficTab(store, c, censusRow);
    fillSpeedTab(c, unitRow, censusRow);
    return c;
}

// sectionNumber serves only to find the unit; everything shown follows from the unit and kind, so
// two sections of one unit give the same content. kind has to be a unit kind, as lookUpSection
// ensures, because the index name is looked up by it.
InfoPanelContent surveyUnit(const TableStore& store, const QString& sectionNumber, int kind) {
    InfoPanelContent c = InfoPanelContent::empty();
    // A section missing from the directory keeps -1, -1 and goes on to the same search, which
    // relies on no unit having that number; both failures then end in one return.
    UnitNumber unit{-1, -1};
    if (const std::optional<TableRow> directory =
            store.find(QStringLiteral("CMH27SERCH"), {sectionNumber}))
        unit = unitOfRow(*directory, kind);

    // The unit's first section (in section-number order) stands for it.
    const std::optional<TableRow> foundUnitRow = store.find(
        QStringLiteral("CMH27ALL"), {unit.first, unit.second}, *sectionKindIndexName(kind));
    if (!foundUnitRow)
        return c;
    const TableRow& unitRow = *foundUnitRow;
    // The census row is sought by A01 of the row just found, not by the section passed in, so that
    // both rows describe the same section.
    const TableRow censusRow =
        store.find(QStringLiteral("CMH27KAS"), {unitRow.text(QStringLiteral("A01"))})
            .value_or(TableRow());
    c.found = true;

    // Travel speed is what remains after the two tests, here as in the switch below; a further
    // unit kind would need a case in both places.
    const InfoLabel unitLabel = kind == kRoadConditionUnit   ? InfoLabel::RoadConditionUnit
                                : kind == kTrafficVolumeUnit ? InfoLabel::TrafficVolumeUnit
                                                             : InfoLabel::TravelSpeedUnit;
    c.set(unitLabel, unitNumberText(unit));

    switch (kind) {
    case kRoadConditionUnit:
        fillRoadTab(store, c, unitRow, censusRow);
        break;
    case kTrafficVolumeUnit:
        fillTrafficTab(store, c, censusRow);
        break;
    default:
        fillSpeedTab(c, unitRow, censusRow);
        break;
    }

    // Route and connections are looked up for the unit as a whole and not taken from its first
    // section, whose ends need not be those of the unit.
    const UnitRoute route = routeOfUnit(store, kind, unit.first, unit.second);
    c.set(InfoLabel::RoadKind, codeName(store, kItemRoadKind, route.roadKind));
    c.set(InfoLabel::Management, codeName(store, kItemManagement, route.management));
    c.set(InfoLabel::RouteNumber, info_panel_format::routeNumber(route.routeNumber));
    c.set(InfoLabel::RouteName, route.routeName);

    const UnitConnections connections = connectionsOfUnit(store, kind, unit.first, unit.second);
    c.set(InfoLabel::StartConnectionName, connections.startName);
    c.set(InfoLabel::StartConnectedSection, connections.startSection);
    c.set(InfoLabel::EndConnectionName, connections.endName);
    c.set(InfoLabel::EndConnectedSection, connections.endSection);
    return c;
}

} // namespace

QString infoLabelName(InfoLabel label) {
    const int i = int(label);
    // A value cast from outside the enum gives an empty name instead of an index beyond the table.
    return i >= 0 && i < kInfoLabelCount ? QString::fromLatin1(kLabelNames[i]) : QString();
}

InfoPanelContent InfoPanelContent::empty() {
    InfoPanelContent c;
    // Only this label starts with a text. surveyUnit does not replace it, so the placeholder also
    // stands when a unit was found.
    c.set(InfoLabel::FullSectionNumber, kSectionNumberPlaceholder);
    return c;
}

InfoPanelContent lookUpSection(const TableStore& store, const QString& sectionNumber,
                               int sectionKind) {
    if (sectionKind == kBasicSection)
        return basicSection(store, sectionNumber);
    if (isUnitKind(sectionKind))
        return surveyUnit(store, sectionNumber, sectionKind);
    // Any other kind gives the same content as a failed lookup.
    return InfoPanelContent::empty();
}

namespace info_panel_format {

QString sectionLength(qint64 tenthsOfKm) {
    // 123 tenths become 12.3 km. A length of 0 is still shown, whereas travelSpeed leaves 0 blank.
    return formatFixed(double(tenthsOfKm) / 10.0, 1, 3) + QStringLiteral(" km");
}

QString routeNumber(qint64 number) {
    return padNumberLeft(number, 4);
}

QString congestion(const QString& congestionDegree) {
    // The stored text is padded without being read as a number, so its decimals stay as they are
    // in the table.
    return padLeft(congestionDegree, 6) + u' ';
}

QString intersectionDensity(const QString& field) {
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return {};
    return formatFixed(value, 1, 5) + QStringLiteral(" 箇所/km ");
}

namespace {
QString volume(const QString& field, const QString& unit) {
    const std::optional<qint64> value = readInteger(field);
    // Without a number the unit is dropped too, and the label stays blank; a stored 0 is shown
    // with its unit.
    if (!value)
        return {};
    return formatGrouped(double(*value), 0, 7) + unit;
}
} // namespace

QString volume12h(const QString& field) {
    return volume(field, QStringLiteral(" 台/12h "));
}

QString volume24h(const QString& field) {
    return volume(field, QStringLiteral(" 台/24h "));
}

QString travelSpeed(qint64 tenthsOfKmPerHour) {
    // 0 or less counts as no speed and gives an empty text, while 385 gives 38.5 km/h.
    if (tenthsOfKmPerHour <= 0)
        return {};
    return formatFixed(double(tenthsOfKmPerHour) / 10.0, 1, 5) + QStringLiteral(" km/h ");
}

} // namespace info_panel_format

} // namespace m27
