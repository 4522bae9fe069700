#pragma once

#include "data/table_store.h"
#include "export/csv_export_result.h"
#include "export/csv_line_import.h"
#include "export/import_error_list.h"

#include <QString>
#include <QStringList>
#include <vector>

// The user's own items of census sections: a short value per section and
// item name in `TBKKNDat`, the names in use in `TBKKNHed`. The two tables
// change together, so `TBKKNHed` always lists exactly the names that have
// rows.
namespace m27 {

inline constexpr int kMostUserItemNameLength = 40;  // characters of `ITEM_Name`
inline constexpr int kMostUserItemValueLength = 10; // characters of `ITEM_Dat`

struct UserItemValue {
    QString item;
    QString value;
    bool operator==(const UserItemValue&) const = default;
};

// The section's values in item name order.
std::vector<UserItemValue> sectionUserValues(const TableStore& store, const QString& sectionNumber);

// What a save or delete reports: the error text for a message box (nothing
// was stored), or the status text.
struct UserDataChange {
    bool changed = false;
    QString errorText;
    QString statusText;
};

// Replaces the section's values by the rows typed (rows without an item name
// and value are skipped). Refused with every kind of fault named once: no
// section, a catalogue item's name, a name given twice, a value without a
// name, a name without a value.
UserDataChange saveSectionUserValues(TableStore& store, const QString& sectionNumber,
                                     const std::vector<UserItemValue>& rows,
                                     const QStringList& catalogueNames);

// Deletes one value, and the item name when no other section has it.
UserDataChange removeSectionUserValue(TableStore& store, const QString& sectionNumber,
                                      const QString& item);
// Deletes every value and name.
UserDataChange removeAllSectionUserValues(TableStore& store);

// Called every kImportProgressLines lines with the lines read; false stops
// the import.
using UserDataImportProgress = CsvImportProgress;
// Its errors are of kind SectionData.
using UserDataImportResult = CsvImportResult;

// Imports a section data file (code page 932; section number, item name,
// value). Lines that pass every check are stored, the others are listed with
// their reasons. The import is one transaction: a stop or a failure leaves
// both tables as they were.
UserDataImportResult importSectionUserData(TableStore& store, const QString& path,
                                           const QStringList& catalogueNames,
                                           const UserDataImportProgress& progress = {});

// The header line of the export file.
inline const QString kUserDataExportHeader = QStringLiteral("交通調査基本区間番号,項目名,データ");
// The choice that exports every item.
inline const QString kAllUserItems = QStringLiteral("全て");

// Its total is the rows of `TBKKNDat`.
using UserDataExportResult = CsvExportResult;

// Called every 2000 rows walked with the rows written so far and all rows;
// false stops the export (no file is left behind).
using UserDataExportProgress = CsvExportProgress;

// Writes the rows of `item` (kAllUserItems: every row) in key order to `path`
// in code page 932 with CR LF.
UserDataExportResult exportSectionUserData(const TableStore& store, const QString& item,
                                           const QString& path,
                                           const UserDataExportProgress& progress = {});

} // namespace m27
