#include "rank/link_data_model.h"

#include "data/table_store.h"

namespace m27 {

namespace {

constexpr int kColumns = 4;

// The pages follow the table's key, each after the last row read.
const QString kFirstPage = QStringLiteral("SELECT M2_CODE, ND_1, ND_2, LINK_Dat FROM TBLINKDat "
                                          "ORDER BY M2_CODE, ND_1, ND_2 LIMIT ?");
const QString kNextPage =
    QStringLiteral("SELECT M2_CODE, ND_1, ND_2, LINK_Dat FROM TBLINKDat "
                   "WHERE (M2_CODE, ND_1, ND_2) > (?, ?, ?) ORDER BY M2_CODE, ND_1, ND_2 LIMIT ?");

} // namespace

LinkDataModel::LinkDataModel(QObject* parent) : QAbstractTableModel(parent) {}

void LinkDataModel::setStore(const TableStore* store) {
    store_ = store;
    reload();
}

void LinkDataModel::detach() {
    beginResetModel();
    rows_.clear();
    attached_ = false;
    atEnd_ = true;
    endResetModel();
}

void LinkDataModel::reload() {
    beginResetModel();
    rows_.clear();
    attached_ = store_ != nullptr;
    atEnd_ = !attached_;
    endResetModel();
    if (canFetchMore({}))
        fetchMore({});
}

int LinkDataModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int LinkDataModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant LinkDataModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    if (role == Qt::TextAlignmentRole) {
        // Keys centred, the value to the right.
        const Qt::Alignment alignment = index.column() == 3
                                            ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                            : Qt::Alignment(Qt::AlignCenter);
        return int(alignment.toInt());
    }
    if (role != Qt::DisplayRole)
        return {};
    const Row& row = rows_[std::size_t(index.row())];
    switch (index.column()) {
    case 0:
        return row.meshCode;
    case 1:
        return row.node1;
    case 2:
        return row.node2;
    default:
        return row.value;
    }
}

QVariant LinkDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QString headings[kColumns] = {
        QStringLiteral("２次メッシュ"), QStringLiteral("ノード１"), QStringLiteral("ノード２"),
        QStringLiteral("データ")};
    return headings[section];
}

bool LinkDataModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && attached_ && !atEnd_;
}

void LinkDataModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    std::vector<Row> page;
    const auto take = [&page](const TableRow& row) {
        page.push_back({row.text(0), row.text(1), row.text(2), row.text(3)});
        return true;
    };
    bool ok;
    if (rows_.empty()) {
        ok = store_->queryEach(TableDatabase::UserFolder, kFirstPage, {kPageRows}, take);
    } else {
        const Row& last = rows_.back();
        ok = store_->queryEach(TableDatabase::UserFolder, kNextPage,
                               {last.meshCode, last.node1, last.node2, kPageRows}, take);
    }
    atEnd_ = !ok || int(page.size()) < kPageRows;
    if (page.empty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size()) - 1);
    rows_.insert(rows_.end(), page.begin(), page.end());
    endInsertRows();
}

} // namespace m27
