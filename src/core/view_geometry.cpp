#include "core/view_geometry.h"

#include "core/mesh_code.h"
#include "core/text_number.h"

namespace m27 {

qint64 ViewGeometry::screenToWorldX(double x) const {
    if (!(pixelsPerUnitX > 0))
        return 0;
    return roundHalfEven(double(originX) + x / pixelsPerUnitX);
}

qint64 ViewGeometry::screenToWorldY(double y) const {
    if (!(pixelsPerUnitY > 0))
        return 0;
    return roundHalfEven(double(originY) + (double(imageHeight) - y) / pixelsPerUnitY);
}

QString ViewGeometry::meshCodeAtScreen(double x, double y) const {
    const qint64 worldX = screenToWorldX(x);
    const qint64 worldY = screenToWorldY(y);
    return QString::number(worldY / kFirstMeshUnits) + QString::number(worldX / kFirstMeshUnits) +
           QString::number((worldY % kFirstMeshUnits) / kMeshUnits) +
           QString::number((worldX % kFirstMeshUnits) / kMeshUnits);
}

qint32 ViewGeometry::worldToScreenX(qint64 worldX) const {
    return roundHalfAway(double(worldX - originX) * pixelsPerUnitX);
}

qint32 ViewGeometry::worldToScreenY(qint64 worldY) const {
    return roundHalfAway(double(imageHeight) - double(worldY - originY) * pixelsPerUnitY);
}

bool ViewGeometry::containsMesh(const QString& code) const {
    qint64 x = 0;
    qint64 y = 0;
    if (!meshOrigin(code, x, y))
        return false;
    const qint32 left = worldToScreenX(x);
    const qint32 right = worldToScreenX(x + kMeshUnits);
    const qint32 bottom = worldToScreenY(y);
    const qint32 top = worldToScreenY(y + kMeshUnits);
    return left >= 0 && right <= imageWidth && top >= 0 && bottom <= imageHeight;
}

} // namespace m27
