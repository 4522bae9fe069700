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

const char* const kLabelNames[kInfoLabelCount] = {
    "LBL_A01_WK",  "LBL_A01",     "LBL_A01_10",  "LBL_B01",     "LBL_C01",     "LBL_D01",
    "LBL_A06",     "LBL_A08",     "LBL_A07",     "LBL_F11",     "LBL_A10_1_4", "LBL_A10_1_3",
    "LBL_A10_2_4", "LBL_A10_2_3", "LBL_A11",     "LBL_A01_H22", "LBL_E10",     "LBL_B13",
    "LBL_B23",     "LBL_B17",     "LBL_B18",     "LBL_C05",     "LBL_F14",     "LBL_C_A11",
    "LBL_C_D11",   "LBL_D06_1_1", "LBL_D06_1_2", "LBL_D06_2_1", "LBL_D06_2_2",
};

// The estimate rules of the panel's values (`CHK_Flg` of the catalogue).
constexpr int kRuleVolume12h = 1; // also the congestion degree
constexpr int kRuleVolume24h = 2;
constexpr int kRuleSpeedPeakUp = 3;

bool estimated(int rule, const TableRow& censusRow) {
    return FUNC_SUIKEI_STYLE(rule, censusRow) == ValueStyle::Italic;
}

std::optional<qint64> readInteger(const QString& text) {
    return readStrictInt(text.trimmed());
}

// Road-condition tab: lanes and roadside from the section's row of the unit
// table, intersection densities from its census row.
void fillRoadTab(const TableStore& store, InfoPanelContent& c, const TableRow& all,
                 const TableRow& kas) {
    c.set(InfoLabel::B13, FUNC_STR_RIGHT(all.text(QStringLiteral("B13")), 2));
    c.set(InfoLabel::B23,
          FUNC_CODE_NAME(store, kItemRoadsidePanel, int(all.integer(QStringLiteral("B23")))));
    c.set(InfoLabel::B17, info_panel_format::intersectionDensity(kas.text(QStringLiteral("B17"))));
    c.set(InfoLabel::B18, info_panel_format::intersectionDensity(kas.text(QStringLiteral("B18"))));
}

// Traffic tab, all from the census row; a section without a traffic count
// (C04 not a positive number) keeps the tab empty whatever volumes it holds.
void fillTrafficTab(const TableStore& store, InfoPanelContent& c, const TableRow& kas) {
    const std::optional<qint64> observed = readInteger(kas.text(QStringLiteral("C04")));
    if (!observed || *observed <= 0)
        return;
    c.set(InfoLabel::C05,
          FUNC_CODE_NAME(store, kItem12h24h, int(FUNC_STR_INT(kas.text(QStringLiteral("C05"))))));
    c.set(InfoLabel::F14, kas.text(QStringLiteral("F14")));
    c.set(InfoLabel::C_A11, info_panel_format::volume12h(kas.text(QStringLiteral("C_A3_11"))),
          estimated(kRuleVolume12h, kas));
    c.set(InfoLabel::C_D11, info_panel_format::volume24h(kas.text(QStringLiteral("C_D3_11"))),
          estimated(kRuleVolume24h, kas));
}

// Travel-speed tab: speeds from the unit table's row, estimates judged on the
// census row (rules 3 to 6 in the order of the four labels).
void fillSpeedTab(InfoPanelContent& c, const TableRow& all, const TableRow& kas) {
    const struct {
        InfoLabel label;
        const char* field;
    } speeds[] = {{InfoLabel::D06_1_1, "D06_1_1"},
                  {InfoLabel::D06_1_2, "D06_1_2"},
                  {InfoLabel::D06_2_1, "D06_2_1"},
                  {InfoLabel::D06_2_2, "D06_2_2"}};
    int rule = kRuleSpeedPeakUp;
    for (const auto& speed : speeds) {
        c.set(speed.label,
              info_panel_format::travelSpeed(all.integer(QString::fromLatin1(speed.field))),
              estimated(rule++, kas));
    }
}

InfoPanelContent basicSection(const TableStore& store, const QString& sctNo) {
    InfoPanelContent c = InfoPanelContent::empty();
    const std::optional<TableRow> allRow = store.find(QStringLiteral("CMH27ALL"), {sctNo});
    if (!allRow)
        return c;
    // A section missing from the census table reads as all its fields empty
    // (never as the row of another section).
    const TableRow kas = store.find(QStringLiteral("CMH27KAS"), {sctNo}).value_or(TableRow());
    const TableRow& all = *allRow;
    c.found = true;

    const QString suffix10 = kas.text(QStringLiteral("A01_10"));
    const QString suffix01 = kas.text(QStringLiteral("A01_01"));
    c.set(InfoLabel::A01_WK, sectionDisplayNumber(sctNo, suffix10, suffix01));
    c.set(InfoLabel::A01, sctNo);
    c.set(InfoLabel::A01_10, suffix10 + suffix01);
    c.set(InfoLabel::B01, unitNumberText(unitOfRow(all, kRoadConditionUnit)));
    c.set(InfoLabel::C01, unitNumberText(unitOfRow(all, kTrafficVolumeUnit)));
    c.set(InfoLabel::D01, unitNumberText(unitOfRow(all, kTravelSpeedUnit)));
    c.set(InfoLabel::A06,
          FUNC_CODE_NAME(store, kItemRoadKind, int(all.integer(QStringLiteral("A06")))));
    c.set(InfoLabel::A08,
          FUNC_CODE_NAME(store, kItemManagement, int(all.integer(QStringLiteral("A08")))));
    c.set(InfoLabel::A07, info_panel_format::routeNumber(all.integer(QStringLiteral("A07"))));
    c.set(InfoLabel::F11, all.text(QStringLiteral("F11")));
    c.set(InfoLabel::A10_1_4, kas.text(QStringLiteral("A10_1_4")));
    c.set(InfoLabel::A10_1_3, all.text(QStringLiteral("A10_1_3")));
    c.set(InfoLabel::A10_2_4, kas.text(QStringLiteral("A10_2_4")));
    c.set(InfoLabel::A10_2_3, all.text(QStringLiteral("A10_2_3")));
    c.set(InfoLabel::A11, info_panel_format::sectionLength(all.integer(QStringLiteral("A11"))));
    c.set(InfoLabel::A01_H22, all.text(QStringLiteral("A01_H22")));
    const QString e10 = kas.text(QStringLiteral("E10"));
    if (!e10.isEmpty())
        c.set(InfoLabel::E10, info_panel_format::congestion(e10), estimated(kRuleVolume12h, kas));

    fillRoadTab(store, c, all, kas);
    fillTrafficTab(store, c, kas);
    fillSpeedTab(c, all, kas);
    return c;
}

InfoPanelContent surveyUnit(const TableStore& store, const QString& sctNo, int kind) {
    InfoPanelContent c = InfoPanelContent::empty();
    UnitNumber unit{-1, -1};
    if (const std::optional<TableRow> directory = store.find(QStringLiteral("CMH27SERCH"), {sctNo}))
        unit = unitOfRow(*directory, kind);

    // The unit's first section (in section-number order) stands for it.
    const std::optional<TableRow> allRow = store.find(
        QStringLiteral("CMH27ALL"), {unit.first, unit.second}, *sectionKindIndexName(kind));
    if (!allRow)
        return c;
    const TableRow& all = *allRow;
    const TableRow kas = store.find(QStringLiteral("CMH27KAS"), {all.text(QStringLiteral("A01"))})
                             .value_or(TableRow());
    c.found = true;

    const InfoLabel unitLabel = kind == kRoadConditionUnit   ? InfoLabel::B01
                                : kind == kTrafficVolumeUnit ? InfoLabel::C01
                                                             : InfoLabel::D01;
    c.set(unitLabel, unitNumberText(unit));

    switch (kind) {
    case kRoadConditionUnit:
        fillRoadTab(store, c, all, kas);
        break;
    case kTrafficVolumeUnit:
        fillTrafficTab(store, c, kas);
        break;
    default:
        fillSpeedTab(c, all, kas);
        break;
    }

    const UnitRoute route = PROC_UNIT_ROSEN_GET(store, kind, unit.first, unit.second);
    c.set(InfoLabel::A06, FUNC_CODE_NAME(store, kItemRoadKind, route.roadKind));
    c.set(InfoLabel::A08, FUNC_CODE_NAME(store, kItemManagement, route.management));
    c.set(InfoLabel::A07, info_panel_format::routeNumber(route.routeNumber));
    c.set(InfoLabel::F11, route.routeName);

    const UnitConnections connections =
        PROC_UNIT_SETSUZOKU_GET(store, kind, unit.first, unit.second);
    c.set(InfoLabel::A10_1_4, connections.startName);
    c.set(InfoLabel::A10_1_3, connections.startSection);
    c.set(InfoLabel::A10_2_4, connections.endName);
    c.set(InfoLabel::A10_2_3, connections.endSection);
    return c;
}

} // namespace

QString infoLabelName(InfoLabel label) {
    const int i = int(label);
    return i >= 0 && i < kInfoLabelCount ? QString::fromLatin1(kLabelNames[i]) : QString();
}

InfoPanelContent InfoPanelContent::empty() {
    InfoPanelContent c;
    c.set(InfoLabel::A01_WK, kSectionNumberPlaceholder);
    return c;
}

InfoPanelContent SCREEN_RIGHT_DATASHOW_CONTROL(const TableStore& store, const QString& SEEK_SCTNO,
                                               int SELECT_KKN_ID) {
    if (SELECT_KKN_ID == kBasicSection)
        return basicSection(store, SEEK_SCTNO);
    if (isUnitKind(SELECT_KKN_ID))
        return surveyUnit(store, SEEK_SCTNO, SELECT_KKN_ID);
    return InfoPanelContent::empty();
}

namespace info_panel_format {

QString sectionLength(qint64 tenthsOfKm) {
    return formatFixed(double(tenthsOfKm) / 10.0, 1, 3) + QStringLiteral(" km");
}

QString routeNumber(qint64 number) {
    return FUNC_INT_PAD_LEFT(number, 4);
}

QString congestion(const QString& e10) {
    return FUNC_PAD_LEFT(e10, 6) + u' ';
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
    if (tenthsOfKmPerHour <= 0)
        return {};
    return formatFixed(double(tenthsOfKmPerHour) / 10.0, 1, 5) + QStringLiteral(" km/h ");
}

} // namespace info_panel_format

} // namespace m27
