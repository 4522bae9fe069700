/*
 * Links screen points and mesh codes: it names the mesh under a point and tests whether a whole
 * mesh fits in the image.
 */
#include "core/view_geometry.h"

#include "core/mesh_code.h"

namespace m27 {

QString ViewGeometry::meshCodeAtScreen(double x, double y) const {
    const qint64 worldX = screenToWorldX(x);
    const qint64 worldY = screenToWorldY(y);
    return QString::number(worldY / kFirstMeshUnits) + QString::number(worldX / kFirstMeshUnits) +
           QString::number((worldY % kFirstMeshUnits) / kMeshUnits) +
           QString::number((worldX % kFirstMeshUnits) / kMeshUnits);
}

bool ViewGeometry::containsMesh(const QString& code) const {
    qint64 x = 0;
    qint64 y = 0;
    if (!meshOrigin(code, x, y))
        return false;
    const qint32 left = worldToScreenX(x);
    const qint32 right = worldToScreenX(x + kMeshUnits);
    // World Y grows upwards from the image's bottom edge, so the mesh origin gives the bottom and
    // the far edge the smaller screen y.
    const qint32 bottom = worldToScreenY(y);
    const qint32 top = worldToScreenY(y + kMeshUnits);
    return left >= 0 && right <= imageWidth && top >= 0 && bottom <= imageHeight;
}

} // namespace m27
