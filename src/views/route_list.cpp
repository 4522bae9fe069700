/*
 * Reads the route rows from the table store, finds positions and section numbers for a route, and
 * shows the rows through a table model. The rows come sorted by prefecture, road kind and route,
 * and routeRowToFollow relies on that order. The model owns the rows it is given and replaces them
 * only as a whole.
 */
#include "views/route_list.h"

#include "core/text_number.h"
#include "data/table_store.h"

#include <tuple>

namespace m27 {

std::vector<RouteRow> routeRows(const TableStore& store, const RouteFilter& filter) {
    // A filter field of 0 keeps every value: "? = 0 OR field = ?".
    QString sql = QStringLiteral("SELECT PREF, DR_CD, RSN_NO, RSN_NAME, SCT_NO FROM CMH27MNG ");
    QVariantList values;
    if (filter.narrow) {
        sql += QStringLiteral("WHERE (? = 0 OR PREF = ?) AND (? = 0 OR DR_CD = ?) "
                              "AND (? = 0 OR RSN_NO = ?) ");
        // Each value is bound twice, once for the test against 0 and once for the comparison, in
        // the order of the placeholders. Without narrowing, the list stays empty to match a
        // statement with none.
        values = {filter.prefecture, filter.prefecture, filter.roadKind,
                  filter.roadKind,   filter.route,      filter.route};
    }
    sql += QStringLiteral("ORDER BY PREF, DR_CD, RSN_NO");
    std::vector<RouteRow> rows;
    store.queryEach(TableDatabase::DataFolder, sql, values, [&rows](const TableRow& row) {
        rows.push_back({qint32(row.integer(0)), qint32(row.integer(1)), qint32(row.integer(2)),
                        row.text(3), row.text(4)});
        return true;
    });
    return rows;
}

int routeRowToFollow(const std::vector<RouteRow>& rows, qint32 prefecture, qint32 roadKind,
                     qint32 route) {
    // The tuples compare field by field, so in sorted rows the first hit is the route itself or
    // the next one after it. For 13, 1, 9 among (13, 1, 5) and (13, 3, 2) the result is row 1. It
    // is -1 when every row comes before the key or there are none.
    const auto key = std::tie(prefecture, roadKind, route);
    for (int i = 0; i < int(rows.size()); ++i) {
        const RouteRow& row = rows[size_t(i)];
        if (std::tie(row.prefecture, row.roadKind, row.route) >= key)
            return i;
    }
    return -1;
}

QString routeSectionNumber(const TableStore& store, qint32 prefecture, qint32 roadKind,
                           qint32 route) {
    if (const std::optional<TableRow> row =
            store.find(QStringLiteral("CMH27MNG"), {prefecture, roadKind, route}))
        return row->text(QStringLiteral("SCT_NO"));
    // A route without a table row gets a number composed from its key: prefecture 13, road kind 3
    // and route 1 give "13300010010".
    return QStringLiteral("%1%2%3")
               .arg(prefecture, 2, 10, QLatin1Char('0'))
               .arg(roadKind)
               .arg(route, 4, 10, QLatin1Char('0')) +
           QStringLiteral("0010");
}

QString routeNumberText(const QString& typed) {
    return zeroPadNumberText(typed, 4);
}

void RouteListModel::setRows(std::vector<RouteRow> rows) {
    // The rows are swapped between the two reset calls so that attached views drop their old
    // indexes and ask for everything again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int RouteListModel::rowCount(const QModelIndex& parent) const {
    // A flat table has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int RouteListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant RouteListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const RouteRow& row = rows_[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return QStringLiteral("%1").arg(row.prefecture, 2, 10, QLatin1Char('0'));
        case 1:
            return QString::number(row.roadKind);
        case 2:
            // The route is padded with blanks to four characters, whereas the prefecture above is
            // padded with zeros to two.
            return QStringLiteral("%1").arg(row.route, 4);
        case 3:
            return row.name;
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case 2:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case 3:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return int(Qt::AlignCenter);
        }
    }
    return {};
}

QVariant RouteListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const QString headers[kColumnCount] = {QStringLiteral("県"), QStringLiteral("道種"),
                                                  QStringLiteral("路線"), QStringLiteral("路線名")};
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return headers[section];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

} // namespace m27
