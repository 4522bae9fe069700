#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// What a CSV import of user values reports: the counts of its lines and the
// lines it rejected, shown in the import error list "データ取込時エラーリスト"
// and written from there as CSV.
namespace m27 {

// Which import filled the list; decides the headings and the hidden columns.
enum class ImportErrorKind {
    SectionData = 1,  // section-unit user data
    PositionData = 2, // position markers
    LinkData = 5,     // link-level data and polygon values
    PolygonData = 6,  // the polygon list's own CSV file
};

// One rejected line. The list's first column, the running error number, is
// the row's place in the list.
struct ImportErrorRow {
    QString first;     // column 1: section number, latitude, mesh code or polygon ID as read
    QString second;    // column 2: longitude, "node-node", or empty
    QString checkName; // column 3: the item (check) name
    int lineNumber = 0;
    QString message;
    bool operator==(const ImportErrorRow&) const = default;
};

struct ImportCounts {
    int lines = 0; // lines processed
    int added = 0;
    int updated = 0;
    int errors = 0;
    bool operator==(const ImportCounts&) const = default;
};

struct ImportErrorList {
    ImportErrorKind kind = ImportErrorKind::SectionData;
    ImportCounts counts;
    std::vector<ImportErrorRow> rows;
};

inline constexpr int kImportErrorColumns = 6;

QStringList importErrorHeadings(ImportErrorKind kind);
std::vector<int> importErrorColumnWidths(ImportErrorKind kind); // [px], 6 entries
bool isImportErrorColumnHidden(ImportErrorKind kind, int column);
// The six cells of one row as the list shows them.
QStringList importErrorCells(const ImportErrorRow& row, int index);
// The file name the list's output proposes.
QString importErrorFileName(ImportErrorKind kind);
// The list as CSV lines, headings first, each cell followed by ","; the
// section-data list leaves out its hidden column, the others write all six.
QStringList importErrorCsvLines(const ImportErrorList& list);

// The status text after an import: "%d件中 %d件エラーがありました。" when
// lines were rejected, else "%d件中 %d件追加 %d件更新しました。".
QString importStatusText(const ImportCounts& counts);
// "%d 件処理済", written every kImportProgressLines lines.
QString importProgressText(int lines);
inline constexpr int kImportProgressLines = 500;

// Reads a text file in code page 932 line by line (LF or CR LF ends a line),
// calling `visit` with each line's number (from 1) and text until it returns
// false. Returns false when the file cannot be opened or read.
bool forEachCp932Line(const QString& path,
                      const std::function<bool(int lineNumber, const QString& line)>& visit);

} // namespace m27
