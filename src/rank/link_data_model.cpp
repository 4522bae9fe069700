#include "rank/link_data_model.h"

namespace m27 {

namespace {

PagedTableQuery linkDataQuery() {
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The pages follow the table's key, each after the last row read.
    return {QStringLiteral("SELECT M2_CODE, ND_1, ND_2, LINK_Dat FROM TBLINKDat "
                           "ORDER BY M2_CODE, ND_1, ND_2 LIMIT ?"),
            QStringLiteral("SELECT M2_CODE, ND_1, ND_2, LINK_Dat FROM TBLINKDat "
                           "WHERE (M2_CODE, ND_1, ND_2) > (?, ?, ?) "
                           "ORDER BY M2_CODE, ND_1, ND_2 LIMIT ?"),
            3,
            {QStringLiteral("２次メッシュ"), QStringLiteral("ノード１"), QStringLiteral("ノード２"),
             QStringLiteral("データ")},
            // Keys centred, the value to the right.
            {centred, centred, centred, right}};
}

} // namespace

LinkDataModel::LinkDataModel(QObject* parent) : PagedTableModel(linkDataQuery(), parent) {}

} // namespace m27
