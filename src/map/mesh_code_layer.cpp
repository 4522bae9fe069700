#include "map/mesh_code_layer.h"

#include "core/mesh_code.h"
#include "map/name_placement.h"

#include <QFontMetrics>
#include <QPainter>

namespace m27 {

namespace {

QFont codeFont(int size) {
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(size);
    return font;
}

} // namespace

int MeshCodeLayer::codeFontSize(QPainter& painter, const QString& code, int cellWidth) {
    for (int s = 10; s <= 16; s += 2) {
        const QFontMetrics metrics(codeFont(s), painter.device());
        if (double(cellWidth) / 4.0 < double(metrics.horizontalAdvance(code)))
            return s - 2;
    }
    return 16;
}

void MeshCodeLayer::DrawMeshCode(QPainter& painter, const MeshLayerContext& mesh) {
    const ViewGeometry& g = mesh.snapshot.geometry;
    const int left = g.worldToScreenX(mesh.X0);
    const int right = g.worldToScreenX(mesh.X0 + kMeshUnits);
    const int bottom = g.worldToScreenY(mesh.Y0);
    const int top = g.worldToScreenY(mesh.Y0 + kMeshUnits);
    painter.save();
    painter.setFont(codeFont(codeFontSize(painter, mesh.meshCode, right - left)));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics = painter.fontMetrics();
    // (top - bottom) is negative; C++ division truncates toward zero as the
    // placement always has.
    drawTextTopLeft(painter,
                    left + (right - left) / 2 - metrics.horizontalAdvance(mesh.meshCode) / 2,
                    bottom + (top - bottom) / 2 - metrics.height() / 2, mesh.meshCode);
    painter.restore();
}

} // namespace m27
