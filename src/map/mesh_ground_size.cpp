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
    return MeshGroundSize{row.integer(0), row.integer(1)};
}

MeshGroundSizeLookup MeshGroundSizeTable::lookup() const {
    const TableStore* store = store_;
    return [store](const QString& meshCode) { return MeshGroundSizeTable(*store)(meshCode); };
}

} // namespace m27
