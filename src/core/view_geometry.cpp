#include "core/view_geometry.h"

#include "core/mesh_code.h"
#include "core/text_number.h"

namespace m27 {

qint64 ViewGeometry::CrtToDRM_X(double x) const {
    if (!(X_SET > 0))
        return 0;
    return roundHalfEven(double(Origin_X) + x / X_SET);
}

qint64 ViewGeometry::CrtToDRM_Y(double y) const {
    if (!(Y_SET > 0))
        return 0;
    return roundHalfEven(double(Origin_Y) + (double(CRT_H) - y) / Y_SET);
}

QString ViewGeometry::CrtToDRM2M(double x, double y) const {
    const qint64 worldX = CrtToDRM_X(x);
    const qint64 worldY = CrtToDRM_Y(y);
    return QString::number(worldY / kFirstMeshUnits) + QString::number(worldX / kFirstMeshUnits) +
           QString::number((worldY % kFirstMeshUnits) / kMeshUnits) +
           QString::number((worldX % kFirstMeshUnits) / kMeshUnits);
}

qint32 ViewGeometry::worldToScreenX(qint64 worldX) const {
    return FUNC_ROUND(double(worldX - Origin_X) * X_SET);
}

qint32 ViewGeometry::worldToScreenY(qint64 worldY) const {
    return FUNC_ROUND(double(CRT_H) - double(worldY - Origin_Y) * Y_SET);
}

bool ViewGeometry::FUNC_M2_INVIEW(const QString& code) const {
    qint64 x = 0;
    qint64 y = 0;
    if (!OFF_SETXY(code, x, y))
        return false;
    const qint32 left = worldToScreenX(x);
    const qint32 right = worldToScreenX(x + kMeshUnits);
    const qint32 bottom = worldToScreenY(y);
    const qint32 top = worldToScreenY(y + kMeshUnits);
    return left >= 0 && right <= CRT_W && top >= 0 && bottom <= CRT_H;
}

} // namespace m27
