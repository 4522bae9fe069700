#pragma once

#include "core/parameter_file.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The three CSV layouts written for census sections: basic-section data
// (layout 0), hourly traffic per traffic-volume unit (layout 1) and census
// history per basic section (layout 2). Every window that writes these files
// goes through these builders, so the layouts are the same everywhere. Each
// builder returns text whose lines end with CR LF; the caller writes it (in
// code page 932, with writeSectionCsv). Fields are written as the tables
// store them, without quotes or escaping: a comma inside a stored text shifts
// that line's columns, as it always has.
namespace m27 {

class TableRow;
class TableStore;

enum class SectionCsvLayout { BasicSections = 0, HourlyTraffic = 1, History = 2 };

// Which hourly lines a traffic-volume unit gives.
enum class HoursChoice {
    AsObserved = 0,  // "昼間12時間・24時間"
    DaytimeOnly = 1, // "昼間12時間"
    AllDayOnly = 2,  // "24時間": units observed for 24 hours only
};

// What the record builders have written so far: sections (or units) and
// data lines.
struct CsvCounters {
    int sections = 0;
    int lines = 0;
    bool operator==(const CsvCounters&) const = default;
};

// "交通調査基本区間データ.csv", "時間帯別交通量データ.csv", "経年データ.csv".
QString sectionCsvFileName(SectionCsvLayout layout);

// The header line without its line end.
QString sectionCsvHeader(SectionCsvLayout layout, const ParameterTable& parameters,
                         const QString& separator);

// Layout 0: one line of the section's row of `CMH27KAS`, a column for every
// parameter-table row.
QString basicSectionCsvLine(const ParameterTable& parameters, const TableRow& censusRow,
                            const QString& separator, CsvCounters& counters);

// Layout 1: the hourly lines and totals of one traffic-volume unit; empty
// (and not counted) when the unit has no hourly data or the hours choice
// leaves it out.
QString hourlyTrafficCsvLines(const TableStore& store, qint32 unitPrefix, qint32 unitNumber,
                              HoursChoice hours, const QString& separator, CsvCounters& counters);

// Layout 2: five lines, FY2015 back to FY1997, of the section's row of
// `CMH27KAS`.
QString historyCsvLines(const TableStore& store, const TableRow& censusRow,
                        const QString& separator, CsvCounters& counters);

// The user items (`ITEM_Name` of `TBKKNHed` in table order), their header,
// and a section's values of them (`ITEM_Dat` of `TBKKNDat`, empty where there
// is none), joined by the separator.
QStringList userItemList(const TableStore& store);
QString userItemHeader(const TableStore& store, const QString& separator);
QString userItemValues(const TableStore& store, const QString& sectionNumber,
                       const QStringList& items, const QString& separator);

} // namespace m27
