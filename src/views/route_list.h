#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QtGlobal>
#include <vector>

// The census routes of `CMH27MNG`, one row per route, for the route list:
// which rows a filter keeps, which row follows a section picked elsewhere and
// the section through which a route is highlighted.
namespace m27 {

class TableStore;

struct RouteRow {
    qint32 prefecture = 0;
    qint32 roadKind = 0;
    qint32 route = 0;
    QString name;
    QString sectionNo; // the route's section, through which it is highlighted

    bool operator==(const RouteRow&) const = default;
};

// The filter of the list; 0 in a field means every value. Without
// `narrow` the list holds every route.
struct RouteFilter {
    bool narrow = false;
    qint32 prefecture = 0;
    qint32 roadKind = 0;
    qint32 route = 0;
};

// The routes the filter keeps, in (prefecture, road kind, route) order.
std::vector<RouteRow> routeRows(const TableStore& store, const RouteFilter& filter);

// The first row whose (prefecture, road kind, route) is not below the key,
// compared in that order; -1 when every row is below it.
int routeRowToFollow(const std::vector<RouteRow>& rows, qint32 prefecture, qint32 roadKind,
                     qint32 route);

// The section that highlights a route: its `SCT_NO` in `CMH27MNG`, or, for a
// route that table lacks, the route's first section number by the numbering
// rule ("%.2d%d%.4d" of the key, then "0010").
QString routeSectionNumber(const TableStore& store, qint32 prefecture, qint32 roadKind,
                           qint32 route);

// A typed route number as the field shows it once left: its integer value
// with leading zeros to four digits ("7" gives "0007").
QString routeNumberText(const QString& typed);

// The rows as the list shows them: "県" (two digits), "道種", "路線" (right
// aligned to four places) and "路線名".
class RouteListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<RouteRow> rows);
    const std::vector<RouteRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static constexpr int kColumnCount = 4;

private:
    std::vector<RouteRow> rows_;
};

} // namespace m27
