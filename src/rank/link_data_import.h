#pragma once

#include "data/table_store.h"
#include "export/import_error_list.h"
#include "rank/value_file_import.h"

#include <QString>
#include <functional>
#include <vector>

// The link values of `TBLINKDat`: one number per road link, named by its
// mesh and its two end nodes, imported from a text file and deleted all at
// once.
//
// A link data file is code page 932 text without a header line, one link a
// line, four fields split as every CSV import splits them:
//   1  second-mesh code        stored left-padded with "0" to 6 characters
//   2  first end node number   stored left-padded with "0" to 4 characters
//   3  second end node number  stored left-padded with "0" to 4 characters
//   4  value                   stored as written (an integer or a real number)
namespace m27 {

// The fields of one line as they are stored.
struct LinkDataLine {
    QString meshCode;
    QString node1;
    QString node2;
    QString value;
    bool operator==(const LinkDataLine&) const = default;
};

LinkDataLine parseLinkDataLine(const QString& line);

// Why a line is rejected, in the order checked: a link the road map lacks
// (`DRM_22`), then at most one complaint about the value (empty, no number,
// too long). Empty when the line may be stored.
std::vector<ImportErrorRow> linkDataLineErrors(const TableStore& store, const LinkDataLine& line,
                                               int lineNumber);

using LinkDataImport = ValueImport;

// Imports a link data file: each good line updates the link's row or adds
// one, each rejected line adds its errors to the report. The import is one
// transaction: the good lines are stored together when the whole file has
// been read, and nothing is when it could not be read, a write failed or it
// was stopped.
LinkDataImport importLinkData(TableStore& store, const QString& path,
                              const ImportProgress& progress = {});

bool hasLinkData(const TableStore& store);
WriteResult deleteAllLinkData(TableStore& store);

} // namespace m27
