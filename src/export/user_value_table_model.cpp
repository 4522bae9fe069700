/*
 * Copies the stored user values into memory and serves them to a Qt view as a read-only table of
 * three columns. refresh() fills the rows in one walk over the table, and the other methods answer
 * from that copy alone. A change in the store therefore shows only after the next refresh().
 */
#include "export/user_value_table_model.h"

#include "data/table_store.h"

#include <algorithm>

namespace m27 {

// The reset pair makes attached views drop their indexes and read everything again. A null store
// leaves the model empty.
void UserValueTableModel::refresh(const TableStore* store) {
    beginResetModel();
    rows_.clear();
    if (store) {
        store->walkFrom(QStringLiteral("TBKKNDat"), {}, {}, [this](const TableRow& row) {
            rows_.push_back({row.text(QStringLiteral("SCT_NO")),
                             row.text(QStringLiteral("ITEM_Name")),
                             row.text(QStringLiteral("ITEM_Dat"))});
            return true;
        });
    }
    endResetModel();
}

// With sections A, A, C a search for A gives row 0. A search for B stops at C, fails the equality
// test and gives -1.
int UserValueTableModel::firstRowOf(const QString& section) const {
    // Rows come in key order, so the section's rows stand together.
    const auto at =
        std::lower_bound(rows_.begin(), rows_.end(), section,
                         [](const Row& row, const QString& key) { return row.section < key; });
    return at != rows_.end() && at->section == section ? int(at - rows_.begin()) : -1;
}

// A valid parent is a cell, and cells of a flat table have no children.
int UserValueTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int UserValueTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant UserValueTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Row& r = row(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return r.section;
        case 1:
            return r.item;
        default:
            return r.value;
        }
    }
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case 0:
            return int(Qt::AlignCenter);
        case 1:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant UserValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return QStringLiteral("基本区間番号");
    case 1:
        return QStringLiteral("項目名");
    default:
        return QStringLiteral("データ");
    }
}

} // namespace m27
