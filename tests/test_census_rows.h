#pragma once

#include "data/table_store.h"

#include <QString>
#include <initializer_list>

// Rows that the census fixtures write alike.
namespace m27::test {

// The survey units a section belongs to: the first unit number of its area
// and its road-condition, traffic-volume and travel-speed units (0: none).
struct SurveyUnits {
    qint32 first = 0;
    qint32 road = 0;
    qint32 traffic = 0;
    qint32 speed = 0;
};

// The fields that name the units in the census, unit and directory tables.
FieldValues surveyUnitFields(const SurveyUnits& units);

// `values` with the fields of `more` added or replaced.
FieldValues merged(FieldValues values, const FieldValues& more);

// A row of the section directory (CMH27SERCH): the section on route 1 of
// road kind 1 in the prefecture.
void addDirectoryRow(TableStore& store, const QString& sectionNumber, int prefecture,
                     const SurveyUnits& units);

// Rows of the code table (CDITEM).
struct CodeText {
    int item;
    int code;
    const char* text; // UTF-8
};
void addCodeRows(TableStore& store, std::initializer_list<CodeText> codes);

} // namespace m27::test
