/*
 * Writes the directory and code rows that fixtures share through appendRow(), so a row that cannot
 * be written becomes a test failure. Field maps are built in parts and joined by merged().
 */
#include "test_census_rows.h"

#include "test_databases.h"

namespace m27::test {

FieldValues surveyUnitFields(const SurveyUnits& units) {
    // The first unit number goes into three fields, each paired with the road, traffic or speed
    // number.
    return {{"B01", units.first},   {"B02", units.road},  {"C01", units.first},
            {"C02", units.traffic}, {"D01", units.first}, {"D02", units.speed}};
}

FieldValues merged(FieldValues values, const FieldValues& more) {
    // insert() replaces a value already held, so `more` wins where both have a key.
    for (auto it = more.begin(); it != more.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

void addDirectoryRow(TableStore& store, const QString& sectionNumber, int prefecture,
                     const SurveyUnits& units) {
    appendRow(store, QStringLiteral("CMH27SERCH"),
              merged({{"SCT_NO", sectionNumber}, {"PREF", prefecture}, {"DR_CD", 1}, {"RSN_NO", 1}},
                     surveyUnitFields(units)));
}

void addCodeRows(TableStore& store, std::initializer_list<CodeText> codes) {
    for (const CodeText& code : codes) {
        appendRow(store, QStringLiteral("CDITEM"),
                  {{"IT_ID", code.item},
                   {"IT_CODE", code.code},
                   {"IT_CONT", QString::fromUtf8(code.text)}});
    }
}

} // namespace m27::test
