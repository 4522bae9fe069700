/*
 * Gathers code and name pairs from a table walk, then fills the name table in one call.
 */
#include "app/viewer_state.h"

namespace m27 {

int ViewerState::loadMeshNames() {
    // With no data opened, meshNames keeps what it held.
    if (!store())
        return 0;
    QVector<std::pair<QString, QString>> records;
    store()->walkFrom(QStringLiteral("DRM_11"), {}, {}, [&records](const TableRow& row) {
        records.append({row.text(QStringLiteral("M2_CODE")), row.text(QStringLiteral("MAP_NAME"))});
        return true;
    });
    return meshNames.fill(records);
}

} // namespace m27
