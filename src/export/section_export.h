#pragma once

#include "export/section_csv.h"

#include <QString>
#include <QStringList>
#include <functional>

// The export of every census section inside a range of prefectures, road
// kinds and routes into one CSV file, in one of the three section layouts.
// The lines come from the section CSV builders; the file appears only once
// the whole export has been written, so a stopped or failed export leaves no
// half-written file (and an existing file as it was).
namespace m27 {

class TableStore;
struct ParameterTable;

// All bounds inclusive.
struct ExportRange {
    int firstPrefecture = 1;
    int lastPrefecture = 47;
    int firstRoadKind = 1;
    int lastRoadKind = 9;
    int firstRoute = 1;
    int lastRoute = 9999;
};

// What is wrong with a range as the window holds it (positions of the
// choices, route texts as typed), each message once, in the order the user
// reads them; empty when the range can be exported.
QStringList exportRangeErrors(int firstPrefectureIndex, int lastPrefectureIndex,
                              int firstRoadKindIndex, int lastRoadKindIndex,
                              const QString& firstRouteText, const QString& lastRouteText);
// "以下のエラーにより実行できませんでした。…" with the messages.
QString exportRangeMessage(const QStringList& errors);

struct ExportOptions {
    SectionCsvLayout layout = SectionCsvLayout::BasicSections;
    HoursChoice hours = HoursChoice::AsObserved; // hourly traffic
    bool userItems = false;                      // basic sections: the user items too
    // The road shape files, for GeoPackage lines along the roads; empty:
    // each link goes straight from node to node.
    QString roadShapeFolder;
};

struct ExportProgress {
    qint64 examined = 0; // rows of the scan looked at
    qint64 total = 0;    // rows the scan may look at
    CsvCounters counters;
};
// Called every so many rows; returning false stops the export.
using ExportProgressReport = std::function<bool(const ExportProgress&)>;

struct ExportResult {
    bool written = false; // the file holds the whole export
    bool stopped = false;
    CsvCounters counters;
    QString error; // why the file could not be written, for the user
};

ExportResult exportSections(const TableStore& store, const ParameterTable& parameters,
                            const ExportRange& range, const ExportOptions& options,
                            const QString& path, const ExportProgressReport& progress = {});

// How often the progress is reported [rows]: the basic-section scan moves
// faster than the other two.
int exportProgressStep(SectionCsvLayout layout);

} // namespace m27
