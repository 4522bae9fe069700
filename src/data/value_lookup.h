#pragma once

#include "data/item_catalogue.h"
#include "data/table_row.h"

#include <QString>
#include <optional>

// The one value lookup behind ranks, data labels, the rank window and the
// list windows: a display name and a section number give the value text and
// whether it is an estimate.
namespace m27 {

class TableStore;

// The value of an item for one section while sections of `kind` are shown.
//
// A name in the catalogue reads its census field from the section's row of
// `CMH27KAS`; an item of another kind than the units shown has no value
// (basic sections, kind 1, see every item). An estimated value comes back in
// italics with one blank appended, so callers that compare it as a number
// trim it first. A name not in the catalogue is a user item, read from the
// user values of the section whatever the kind, never in italics. Whatever is
// missing gives the empty text and the normal style.
QString itemValue(const TableStore& store, const QString& sectionNumber, const QString& itemName,
                  int kind, ValueStyle* style = nullptr);

// The same lookup for one item over many sections (a draw, a rank run): the
// catalogue is read once, when the reader is made.
class ItemValueReader {
public:
    ItemValueReader(const TableStore& store, const QString& itemName, int kind);

    QString value(const QString& sectionNumber, ValueStyle* style = nullptr) const;

    // Whether the name is a user item (not in the catalogue).
    bool isUserItem() const { return !item_.has_value(); }

private:
    const TableStore& store_;
    QString itemName_;
    std::optional<CatalogueItem> item_;
    bool shown_ = true; // false: the item has no value for the kind shown
    QString censusSql_;
};

// The user value of a section (`ITEM_Dat` of `TBKKNDat`), or empty.
QString userItemValue(const TableStore& store, const QString& sectionNumber,
                      const QString& itemName);

// The whole census row of a section (`CMH27KAS`), for readers that go on to
// read further fields of the section they looked a value up for.
std::optional<TableRow> censusSectionRow(const TableStore& store, const QString& sectionNumber);

} // namespace m27
