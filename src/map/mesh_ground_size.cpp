/*
 * Looks up a mesh's southern and eastern edge lengths in the store and returns them only when both
 * pass the range check. A closed store, a failed query or a missing row gives no value without a
 * log line; an unusable length is logged first.
 */
#include "map/mesh_ground_size.h"

#include "data/table_store.h"

namespace m27 {

std::optional<MeshGroundSize> MeshGroundSizeTable::operator()(const QString& meshCode) const {
    if (!store_->isOpen())
        return std::nullopt;
    const QueryResult result = store_->query(
        TableDatabase::DataFolder,
        QStringLiteral("SELECT LEN_BOTTOM, LEN_RIGHT FROM DRM_11 WHERE M2_CODE = ? LIMIT 1"),
        {meshCode});
    if (!result || result.rows.empty())
        return std::nullopt;
    const TableRow& row = result.rows.front();
    const auto sane = [&](int field) {
        const QVariant v = row.value(field);
        bool number = false;
        const qint64 length = v.toLongLong(&number);
        return number && length >= kShortestEdge && length <= kLongestEdge;
    };
    if (!sane(0) || !sane(1)) {
        if (log_)
            log_(QStringLiteral("DRM_11 %1: LEN_BOTTOM=%2 LEN_RIGHT=%3 は大きさとして使えません")
                     .arg(meshCode, row.text(0), row.text(1)));
        return std::nullopt;
    }
    return MeshGroundSize{row.integer(0), row.integer(1)};
}

MeshGroundSizeLookup MeshGroundSizeTable::lookup() const {
    const TableStore* store = store_;
    const auto log = log_;
    // Captures the store pointer and a copy of the log, not this table, so the lookup stays usable
    // after the table is gone.
    return [store, log](const QString& meshCode) {
        return MeshGroundSizeTable(*store, log)(meshCode);
    };
}

} // namespace m27
