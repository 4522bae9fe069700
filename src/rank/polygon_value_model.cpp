/*
 * Supplies the queries, headings and alignments with which PagedTableModel pages through polygon
 * values.
 */
#include "rank/polygon_value_model.h"

namespace m27 {

namespace {

PagedTableQuery polygonValueQuery() {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The second query resumes after an ID, so both must keep the same ascending order.
    return {QStringLiteral("SELECT ID, Dat FROM TBPolygonDat ORDER BY ID LIMIT ?"),
            QStringLiteral("SELECT ID, Dat FROM TBPolygonDat WHERE ID > ? ORDER BY ID LIMIT ?"),
            1,
            {QStringLiteral("ﾎﾟﾘｺﾞﾝID"), QStringLiteral("データ")},
            {right, right}};
}

} // namespace

PolygonValueModel::PolygonValueModel(QObject* parent)
    : PagedTableModel(polygonValueQuery(), parent) {}

} // namespace m27
