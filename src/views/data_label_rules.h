#pragma once

#include <QString>

// The two rules that keep the section kind shown on the map in step with the
// items of the data labels: a label of another survey kind than the one shown
// has no value to show, so the map falls back to basic sections, which see
// every item.
namespace m27 {

class TableStore;

// One label row as a draw takes it.
struct DataLabelRow {
    bool shown = false;
    QString item;
    int kind = 1; // the item's section kind, 1 to 4 (user items are of kind 1)
};

// The section kind of a label item: its catalogue kind, where 0 and a user
// item (not in the catalogue) count as basic sections (1).
int labelItemKind(const TableStore& store, const QString& item);

// Both rows are shown and their items are of different kinds.
bool labelKindsDiffer(const DataLabelRow& upper, const DataLabelRow& lower);

// The index of the section kind to show (0 basic sections … 3 travel speed)
// when `shownKind` (1 to 4) is shown: unchanged while no row is shown or
// basic sections are shown; basic sections when a shown row's item is of
// another kind.
int shownKindIndexForLabels(const DataLabelRow& upper, const DataLabelRow& lower, int shownKind);

// Both rules as a draw applies them: basic sections when the kinds differ,
// otherwise what shownKindIndexForLabels says.
int kindIndexForDraw(const DataLabelRow& upper, const DataLabelRow& lower, int shownKind);

} // namespace m27
