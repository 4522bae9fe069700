/*
 * Works out the texts of the section detail window from the tables. For a basic section, lookUp
 * reads the section's own census row and fills every part from it. For a survey unit it goes from
 * the picked section to the unit, from the unit to a row of the unit table, and from there to the
 * census row of that row's section; the route and connections then come from lookups on the unit.
 * SectionDetailFill writes the values into the model under their field names, and a field it skips
 * reads back as empty.
 */
#include "views/section_detail_model.h"

#include "core/text_number.h"
#include "data/code_lookup.h"
#include "data/item_catalogue.h"
#include "data/section_kind.h"
#include "data/section_number.h"
#include "data/table_row.h"
#include "data/table_store.h"
#include "data/unit_lookup.h"
#include "views/panel_number_format.h"

#include <QDate>

namespace m27 {

namespace {

// The rule number says which estimate test is run on the census row: 1 and 2 are used for volumes,
// 3 to 6 for speeds.
bool estimated(int rule, const TableRow& censusRow) {
    return estimateStyle(rule, censusRow) == ValueStyle::Italic;
}

// "%7.0n " of a field holding an integer; empty for anything else.
QString volumeText(const QString& field) {
    const std::optional<qint64> value = readStrictInt(field.trimmed());
    if (!value)
        return {};
    return formatGrouped(double(*value), 0, 7) + u' ';
}

// The text followed by one blank, as the right-aligned value labels show it.
QString withBlank(const QString& text) {
    // An empty text gets no blank, because set() would take the blank for a value and keep its
    // italic style.
    return text.isEmpty() ? text : text + u' ';
}

// A route name with its note in full-width brackets when there is one.
QString nameWithNote(const QString& name, const QString& note) {
    return note.isEmpty() ? name : name + QStringLiteral("（") + note + QStringLiteral("）");
}

// "%.5d-%.5d" of a unit held in two census fields, each left-padded with "0";
// empty when the first is.
QString previousUnitText(const TableRow& row, const QString& first, const QString& second) {
    // Only the first field decides whether there is a unit. "12" and "3" give "00012-00003".
    if (row.text(first).isEmpty())
        return {};
    return zeroPadLeft(row.text(first), 5) + u'-' + zeroPadLeft(row.text(second), 5);
}

} // namespace

// Fills the model's parts; a friend so that the model stays read-only for
// the window.
struct SectionDetailFill {
    // The members are references, so a fill must not outlive the model and rows it was made from;
    // in lookUp these are locals.
    SectionDetailModel& m;
    const TableStore& store;
    const TableRow& census; // the section's row of CMH27KAS
    const QLocale& locale;

    QString field(const char* name) const { return census.text(QString::fromLatin1(name)); }
    void text(const char* name, bool italic = false) {
        m.set(QString::fromLatin1(name), field(name), italic);
    }
    void code(const char* name, int item) {
        m.set(QString::fromLatin1(name), codeName(store, item, int(readInt(field(name)))));
    }
    // Leaves the value unset for an empty field, where code() would still look up the number
    // readInt makes of the empty text.
    void codeUnlessEmpty(const char* name, int item) {
        if (!field(name).isEmpty())
            code(name, item);
    }
    void withBlankText(const char* name, bool italic = false) {
        m.set(QString::fromLatin1(name), withBlank(field(name)), italic);
    }

    void header() {
        m.set(QStringLiteral("A01"),
              sectionNumberWithSuffix(field("A01"), field("A01_10"), field("A01_01")));
        // The three unit numbers are stored under the first field of each unit, the same keys a
        // unit lookup uses for its own number.
        for (int kind : {kRoadConditionUnit, kTrafficVolumeUnit, kTravelSpeedUnit})
            m.set(unitFirstField(kind), unitNumberText(unitOfRow(census, kind)));
        code("A06", kItemRoadKind);
        code("A08", kItemManagement);
        m.set(QStringLiteral("A07"), padNumberLeft(census.integer(QStringLiteral("A07")), 4));
        text("F11");
        code("A10_1_1", kItemConnection);
        text("A10_1_3");
        m.set(QStringLiteral("A10_1_4"), nameWithNote(field("A10_1_4"), field("F12_1")));
        code("A10_2_1", kItemConnection);
        text("A10_2_3");
        m.set(QStringLiteral("A10_2_4"), nameWithNote(field("A10_2_4"), field("F12_2")));
    }

    void basicTab() {
        code("A04", kItemOldNewRoad);
        m.set(QStringLiteral("A02"), municipalityName(store, int(readInt(field("A02"))), 0));
        code("A09", kItemMotorway);
        code("A13", kItemSectionType);
        // The code list for A14_1 depends on the section type in A13, so the catalogue item is
        // worked out from A13 before the code is looked up.
        m.set(QStringLiteral("A14_1"), codeName(store, separationItemId(int(readInt(field("A13")))),
                                                int(readInt(field("A14_1")))));
        text("A14_3");
        text("A11");
        code("A15", kItemHighStandard);
        code("A16", kItemDesignatedRoute);
        code("A17", kItemOneWay);
        withBlankText("E10", estimated(1, census));

        // The FY2010 census.
        text("A01_H22");
        // Each pass joins two census fields under the key of the first: B39_1 and B39_3 become the
        // one value B39_1.
        for (const char* unit : {"B39", "C39", "D39"}) {
            const QString prefix = QString::fromLatin1(unit);
            m.set(prefix + QStringLiteral("_1"),
                  previousUnitText(census, prefix + QStringLiteral("_1"),
                                   prefix + QStringLiteral("_3")));
        }
        // C38_1 decides for both volumes: when it is empty, C38_2 is not shown either, whatever it
        // holds.
        if (!field("C38_1").isEmpty()) {
            m.set(QStringLiteral("C38_1"), volumeText(field("C38_1")));
            m.set(QStringLiteral("C38_2"), volumeText(field("C38_2")));
        }
        for (const char* speed : {"D38_3", "D38_4", "D38_5", "D38_6"})
            text(speed);
    }

    void roadTabs() {
        for (const char* name :
             {"B11_2",   "B11_3",   "B12_1",   "B12_2",   "B12_3",   "B12_4", "B12_5_1",
              "B12_5_2", "B12_6_1", "B12_6_2", "B12_7_1", "B12_7_2", "B13",   "B21",
              "B14_1",   "B14_2",   "B14_3",   "B14_4",   "B14_5",   "B14_6", "B14_7",
              "B14_8",   "B15_1",   "B15_2",   "B16",     "B19_1",   "B17",   "B18"})
            text(name);
        code("B25", kItemBusLane);
        codeUnlessEmpty("B19_3", kItemRightTurnLane);
        code("B20", kItemRailCrossing);
        code("B22_1", kItemExtraLane);
        code("B22_2", kItemExtraLane);
        code("B23", kItemRoadsideDetail);
        code("B24_1", kItemMedianKind);
        code("B24_2", kItemMedianState);
        code("B26", kItemTrack);
        code("B27", kItemBicycle);
        code("B28", kItemWeatherRestriction);
        code("B29", kItemReversibleLane);
        code("B30", kItemAccessControl);
    }

    // The volumes of a traffic-volume unit observed on its own come from its
    // row of the unit table, where 0 stands for no value.
    void trafficTab(int kind, const TableRow& unitRow) {
        text("C06_1");
        text("F14");
        code("C04", kItemTrafficObserved);
        codeUnlessEmpty("C11", kItemIndividualSurvey);
        codeUnlessEmpty("C05", kItem12h24h);
        m.set(QStringLiteral("C12"), observationDateText(field("C12"), locale));

        // A basic section takes its volumes from the census row, and so does a unit whose C04 is
        // "2"; any other unit takes them from unitRow.
        const bool fromCensus = kind == kBasicSection || field("C04") == QLatin1String("2");
        for (const char* name :
             {"C_A3_07", "C_A3_10", "C_A3_11", "C_D3_07", "C_D3_10", "C_D3_11"}) {
            const QString key = QString::fromLatin1(name);
            const QString stored = fromCensus ? census.text(key) : unitRow.text(key);
            // A "0" from the unit table leaves the label empty, while a "0" from the census row is
            // a real value and is shown.
            if (stored.isEmpty() || (!fromCensus && stored == QLatin1String("0")))
                continue;
            // The C_A3 fields go by rule 1 and the C_D3 fields by rule 2. The test reads the
            // census row even when the volume itself came from the unit table.
            const int rule = key.startsWith(QLatin1String("C_A3")) ? 1 : 2;
            m.set(key, volumeText(stored), estimated(rule, census));
        }
        withBlankText("E12", estimated(1, census));
        withBlankText("E13_1", estimated(1, census));
        withBlankText("E11");
    }

    void speedTab() {
        int rule = 3;
        for (const char* name : {"D05_1_1", "D05_1_2", "D05_2_1", "D05_2_2"})
            code(name, kItemSpeedMeasured);
        // The rule advances with the list, from 3 for D06_1_1 to 6 for D06_2_2, so the order of
        // the names must not change.
        for (const char* name : {"D06_1_1", "D06_1_2", "D06_2_1", "D06_2_2"})
            withBlankText(name, estimated(rule++, census));
        withBlankText("D06_3_1");
        withBlankText("D06_3_2");
    }
};

QString observationDateText(const QString& field, const QLocale& locale) {
    if (field.isEmpty())
        return {};
    // Padding back to eight digits keeps the fixed positions for year, month and day right.
    // "20151001" splits into 2015, 10 and 1, and 2015 - 1988 = 27 gives "平成27年10月1日" followed by
    // the weekday.
    const QString date = zeroPadLeft(field, 8);
    const int year = int(readInt(date.mid(0, 4)));
    const int month = int(readInt(date.mid(4, 2)));
    const int day = int(readInt(date.mid(6, 2)));
    const QDate parsed(year, month, day);
    // A date without a usable day keeps its year and month: "20151000" gives "平成27年10月". The
    // weekday is left out because there is no valid date to take it from.
    if (!parsed.isValid())
        return QStringLiteral("平成%1年%2月").arg(year - 1988).arg(month);
    return QStringLiteral("平成%1年%2月%3日(%4)")
        .arg(year - 1988)
        .arg(month)
        .arg(day)
        .arg(locale.dayName(parsed.dayOfWeek(), QLocale::ShortFormat));
}

SectionDetailModel SectionDetailModel::lookUp(const TableStore& store, const QString& sectionNumber,
                                              int sectionKind, const QLocale& locale) {
    SectionDetailModel m;
    if (sectionKind == kBasicSection) {
        // This row decides whether the section counts as found. Its volumes are not used, since
        // trafficTab reads the census row for this kind.
        const std::optional<TableRow> unitRow =
            store.find(QStringLiteral("CMH27ALL"), {sectionNumber});
        if (!unitRow)
            return m;
        // A section missing from the census table reads as all its fields
        // empty, never as the row of another section.
        const TableRow census =
            store.find(QStringLiteral("CMH27KAS"), {sectionNumber}).value_or(TableRow());
        m.found_ = true;
        SectionDetailFill fill{m, store, census, locale};
        fill.header();
        fill.basicTab();
        fill.trafficTab(sectionKind, *unitRow);
        fill.speedTab();
        fill.roadTabs();
        // The hourly table is kept by unit, not by section, so the section's traffic-volume unit
        // is read from its census row first.
        const UnitNumber trafficUnit = unitOfRow(census, kTrafficVolumeUnit);
        m.hourly_ = hourlyTrafficTable(store, trafficUnit.first, trafficUnit.second, locale);
        m.history_ = censusHistoryTable(store, census);
        m.links_ = sectionLinkRows(store, sectionNumber);
        return m;
    }
    // The index name used further down is dereferenced without a test, so other kinds have to
    // leave here.
    if (!isUnitKind(sectionKind))
        return m;

    // The pair stays at -1 when the directory lacks the section; the search by unit still runs and
    // its result decides whether anything is found.
    UnitNumber unit{-1, -1};
    if (const std::optional<TableRow> directory =
            store.find(QStringLiteral("CMH27SERCH"), {sectionNumber}))
        unit = unitOfRow(*directory, sectionKind);
    std::optional<TableRow> unitRow = store.find(
        QStringLiteral("CMH27ALL"), {unit.first, unit.second}, *sectionKindIndexName(sectionKind));
    if (!unitRow)
        return m;
    // A road-condition unit is read from the second row of its first
    // section when that section has one.
    if (sectionKind == kRoadConditionUnit && unitRow->integer(QStringLiteral("A05")) == 1) {
        if (std::optional<TableRow> second =
                store.find(QStringLiteral("CMH27ALL"), {unitRow->text(QStringLiteral("A01")), 2}))
            unitRow = std::move(second);
    }
    // The census row belongs to the section named in the unit's row, which can differ from the
    // section picked, so the tab describes the unit and not the pick.
    const TableRow census =
        store.find(QStringLiteral("CMH27KAS"), {unitRow->text(QStringLiteral("A01"))})
            .value_or(TableRow());
    m.found_ = true;
    m.set(unitFirstField(sectionKind), unitNumberText(unit));
    SectionDetailFill fill{m, store, census, locale};
    switch (sectionKind) {
    case kRoadConditionUnit:
        fill.roadTabs();
        break;
    case kTrafficVolumeUnit:
        fill.trafficTab(sectionKind, *unitRow);
        m.hourly_ = hourlyTrafficTable(store, unit.first, unit.second, locale);
        break;
    // Of the unit kinds, only travel speed is left for this branch.
    default:
        fill.speedTab();
        break;
    }

    // Route and connections are looked up for the whole unit, so header(), which reads one
    // section's census row, is not used here. The keys are the same as there, and the window can
    // read either kind of result alike.
    const UnitRoute route = routeOfUnit(store, sectionKind, unit.first, unit.second);
    m.set(QStringLiteral("A06"), codeName(store, kItemRoadKind, route.roadKind));
    m.set(QStringLiteral("A08"), codeName(store, kItemManagement, route.management));
    m.set(QStringLiteral("A07"), padNumberLeft(route.routeNumber, 4));
    m.set(QStringLiteral("F11"), route.routeName);
    const UnitConnections connections =
        connectionsOfUnit(store, sectionKind, unit.first, unit.second);
    m.set(QStringLiteral("A10_1_1"),
          codeName(store, kItemConnection, int(readInt(connections.startKind))));
    m.set(QStringLiteral("A10_1_3"), connections.startSection);
    m.set(QStringLiteral("A10_1_4"), nameWithNote(connections.startName, connections.startNote));
    m.set(QStringLiteral("A10_2_1"),
          codeName(store, kItemConnection, int(readInt(connections.endKind))));
    m.set(QStringLiteral("A10_2_3"), connections.endSection);
    m.set(QStringLiteral("A10_2_4"), nameWithNote(connections.endName, connections.endNote));
    return m;
}

} // namespace m27
