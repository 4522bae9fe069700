#pragma once

#include "core/dms.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// The approximate points of basic sections that have no DRM link, kept in the
// unplaced-section table `SCTUNPOS` (`SCT_NO` 11 characters, `M2_CODE` 6
// characters, `SV_X`, `SV_Y` mesh-local integers; keyed by `SCT_NO`). The
// section search falls back on these points.
//
// Registering and deleting ask and report through showUserMessage(); their
// messages are the only reports of these operations.
namespace m27 {

class TableStore;

inline constexpr int kUnplacedSectionLength = 11;
inline constexpr int kUnplacedMeshLength = 6;
inline constexpr int kUnplacedCoordinateLength = 5;

struct UnplacedPosition {
    QString sectionNo;
    QString meshCode;
    qint64 x = 0; // mesh-local [1/10000 of a second mesh]
    qint64 y = 0;
    bool operator==(const UnplacedPosition&) const = default;
};

// The section number as typed, left-padded with "0" to 11 characters.
QString unplacedSectionNumber(const QString& typed);

// Every record, in key order; empty when the table cannot be read.
std::optional<std::vector<UnplacedPosition>> unplacedPositions(const TableStore& store);

inline const QString kUnplacedReadFailure =
    QStringLiteral("未設定区間の位置を読み込めませんでした。");

// "登録数： n 区間".
QString unplacedCountText(qint64 count);

// The world point of a record; empty for a damaged mesh code.
std::optional<WorldPoint> unplacedWorldPoint(const UnplacedPosition& position);

// Stores the mesh as typed and X, Y as the number reader reads them for the
// typed section number. The section must be a basic section of the census;
// an existing record is overwritten only when the user agrees. True when the
// record was written.
bool registerUnplacedPosition(TableStore& store, const QString& typedSection,
                              const QString& meshCode, const QString& xText, const QString& yText);

// Deletes the typed section's record once the user agrees. True when deleted.
bool deleteUnplacedPosition(TableStore& store, const QString& typedSection);

// Empties the table after two confirmations. True when emptied.
bool deleteAllUnplacedPositions(TableStore& store);

// The text of the output file: the header line without a trailing comma,
// then one line per record in key order with every field followed by ",";
// lines end in CR LF. Empty when the table cannot be read.
std::optional<QString> unplacedPositionsCsv(const TableStore& store);

// The file name the save dialog proposes.
inline const QString kUnplacedOutputFileName = QStringLiteral("未設定区間の位置.csv");
inline const QString kShowOutputQuestion = QStringLiteral("出力したデータを表示しますか？");

// Writes the output file in code page 932 after the in-use check. A failure
// is reported to the user; true when the file was written.
bool writeUnplacedPositionsFile(const TableStore& store, const QString& path);

} // namespace m27
