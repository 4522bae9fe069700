/*
 * Feeds a grid from a database table one page at a time, using the key of the last row held as the
 * starting point of the next query. reload() empties the model and reads the first page, and the
 * view or rowOfKey() then asks for more through canFetchMore() and fetchMore(). The attached_ and
 * atEnd_ flags decide whether a query may run at all.
 */
#include "rank/paged_table_model.h"

#include "data/table_store.h"

namespace m27 {

PagedTableModel::PagedTableModel(PagedTableQuery query, QObject* parent)
    : QAbstractTableModel(parent), query_(std::move(query)) {}

void PagedTableModel::setStore(const TableStore* store) {
    store_ = store;
    reload();
}

// Clearing attached_ stops a scrolling view from querying, while store_ is kept so that reload()
// can pick the table up again.
void PagedTableModel::detach() {
    beginResetModel();
    rows_.clear();
    attached_ = false;
    atEnd_ = true;
    endResetModel();
}

void PagedTableModel::reload() {
    beginResetModel();
    rows_.clear();
    attached_ = store_ != nullptr;
    atEnd_ = !attached_;
    endResetModel();
    // The first page is read after the reset has ended, because fetchMore() announces its rows as
    // an insertion, which must not be nested in a reset.
    if (canFetchMore({}))
        fetchMore({});
}

int PagedTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int PagedTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(query_.headings.size());
}

QVariant PagedTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()) || index.column() >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole) {
        const std::size_t column = std::size_t(index.column());
        return int(column < query_.alignments.size() ? query_.alignments[column].toInt()
                                                     : Qt::Alignment(Qt::AlignLeft).toInt());
    }
    if (role != Qt::DisplayRole)
        return {};
    return rows_[std::size_t(index.row())].value(index.column());
}

QVariant PagedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return query_.headings[section];
}

bool PagedTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && attached_ && !atEnd_;
}

void PagedTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    const int columns = columnCount();
    // Rows are gathered here first because beginInsertRows() needs their number before rows_
    // changes.
    std::vector<QStringList> page;
    const auto take = [&page, columns](const TableRow& row) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << row.text(c);
        page.push_back(texts);
        return true;
    };
    bool ok;
    if (rows_.empty()) {
        ok = store_->queryEach(TableDatabase::UserFolder, query_.firstPage, {kPageRows}, take);
    } else {
        // The bound values follow the placeholders of nextPage: the key columns of the last row,
        // then the limit. A three-column key binds four values.
        QVariantList values;
        const QStringList& last = rows_.back();
        for (int c = 0; c < query_.keyColumns; ++c)
            values << last.value(c);
        values << kPageRows;
        ok = store_->queryEach(TableDatabase::UserFolder, query_.nextPage, values, take);
    }
    // A page short of 500 rows is the last. A table of exactly 1000 rows needs a third, empty read
    // to find its end. A failed query also ends the reading, until reload() starts again.
    atEnd_ = !ok || int(page.size()) < kPageRows;
    if (page.empty())
        return;
    // The last index is inclusive: 120 rows added to 500 are announced as 500 to 619.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size()) - 1);
    rows_.insert(rows_.end(), page.begin(), page.end());
    endInsertRows();
}

int PagedTableModel::rowOfKey(const QStringList& key) {
    const int keyColumns = int(qMin<qsizetype>(query_.keyColumns, key.size()));
    const auto keyOf = [keyColumns](const QStringList& row) { return row.mid(0, keyColumns); };
    const QStringList wanted = key.mid(0, keyColumns);
    // Kept across pages so that no row is compared twice. For a key in row 700, rows 0 to 499 are
    // checked, a page is fetched, and the search goes on at 500.
    std::size_t searched = 0;
    for (;;) {
        for (; searched < rows_.size(); ++searched) {
            const QStringList rowKey = keyOf(rows_[searched]);
            if (rowKey == wanted)
                return int(searched);
            // The rows come in key order (the key columns are fixed-width
            // texts): past the key, it is not there.
            if (wanted < rowKey)
                return -1;
        }
        if (!canFetchMore({}))
            return -1;
        const std::size_t before = rows_.size();
        fetchMore({});
        if (rows_.size() == before)
            return -1;
    }
}

} // namespace m27
