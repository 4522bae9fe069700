/*
 * Writes a mesh's code in the middle of its cell. drawMeshCodes turns the mesh corners into
 * pixels, has codeFontSize pick a point size and hands the font from sized to drawCode. The size
 * choice and the centring both measure with codeWidth, so they agree. They share the font set that
 * sized builds, and a reference into it holds only until the painter's device or its resolution
 * changes.
 */
#include "map/mesh_code_layer.h"

#include "core/mesh_code.h"
#include "map/name_placement.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

namespace m27 {

const MeshCodeLayer::SizedFont& MeshCodeLayer::sized(QPainter& painter, int size) {
    QPaintDevice* device = painter.device();
    // The address alone does not identify a device, since a new one can be created where an old
    // one was; a changed resolution also makes the metrics stale.
    if (device != device_ || device->logicalDpiX() != dpiX_ || device->logicalDpiY() != dpiY_) {
        device_ = device;
        dpiX_ = device->logicalDpiX();
        dpiY_ = device->logicalDpiY();
        fonts_.clear();
        for (int s = 8; s <= 16; s += 2) {
            QFont font(QStringLiteral("ＭＳ ゴシック"));
            font.setPointSize(s);
            SizedFont sizedFont{s, font, QFontMetrics(font, device), {}, QRawFont(), {}};
            for (int d = 0; d < 10; ++d)
                sizedFont.digitAdvance[std::size_t(d)] =
                    QFontMetricsF(font, device).horizontalAdvance(QChar(u'0' + d));
            // Codes are drawn from the digits' glyphs: shaping a hundred
            // thousand codes per draw would cost more than all the roads.
            sizedFont.raw = QRawFont::fromFont(font);
            const QList<quint32> glyphs =
                sizedFont.raw.isValid()
                    ? sizedFont.raw.glyphIndexesForString(QStringLiteral("0123456789"))
                    : QList<quint32>();
            // Glyph index 0 is a font's missing-glyph mark, so one absent digit rejects the whole
            // face; the raw font is then left invalid, which sends drawCode to ordinary text
            // drawing.
            if (glyphs.size() == 10 && !glyphs.contains(0u)) {
                for (int d = 0; d < 10; ++d)
                    sizedFont.digitGlyph[std::size_t(d)] = glyphs[d];
            } else {
                sizedFont.raw = QRawFont();
            }
            fonts_.push_back(std::move(sizedFont));
        }
    }
    // Even sizes map to slots, 12 to (12 - 8) / 2 = 2; an odd 11 falls to slot 1, the 10-point
    // font.
    return fonts_[std::size_t(qBound(8, size, 16) - 8) / 2];
}

int MeshCodeLayer::codeWidth(const SizedFont& font, const QString& code) {
    qreal width = 0;
    for (QChar c : code) {
        if (c < u'0' || c > u'9')
            return font.metrics.horizontalAdvance(code);
        width += font.digitAdvance[std::size_t(c.unicode() - u'0')];
    }
    // Rounded once, after the sum: six digits of 6.4 give 38, where rounding each would give 36.
    return qRound(width);
}

int MeshCodeLayer::codeFontSize(QPainter& painter, const QString& code, int cellWidth) {
    // A cell 200 pixels wide allows 50: with widths of 40, 48 and 56 at 10, 12 and 14 points, the
    // loop ends at 14 and returns 12. If 10 already fails the answer is 8, without testing that 8
    // fits.
    for (int s = 10; s <= 16; s += 2) {
        if (double(cellWidth) / 4.0 < double(codeWidth(sized(painter, s), code)))
            return s - 2;
    }
    return 16;
}

void MeshCodeLayer::drawCode(QPainter& painter, const SizedFont& font, int left, int top,
                             const QString& code) {
    bool digits = font.raw.isValid();
    for (QChar c : code)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits) {
        painter.setFont(font.font);
        drawTextTopLeft(painter, left, top, code);
        return;
    }
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    glyphs.reserve(code.size());
    positions.reserve(code.size());
    qreal x = 0;
    for (QChar c : code) {
        const std::size_t d = std::size_t(c.unicode() - u'0');
        glyphs.push_back(font.digitGlyph[d]);
        positions.push_back(QPointF(x, 0));
        x += font.digitAdvance[d];
    }
    QGlyphRun run;
    run.setRawFont(font.raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // The run is placed by its baseline, hence the ascent added to the top.
    painter.drawGlyphRun(QPointF(left, top + font.metrics.ascent()), run);
}

void MeshCodeLayer::drawMeshCodes(QPainter& painter, const MeshLayerContext& mesh) {
    const ViewGeometry& g = mesh.snapshot.geometry;
    const int left = g.worldToScreenX(mesh.westX);
    const int right = g.worldToScreenX(mesh.westX + kMeshUnits);
    const int bottom = g.worldToScreenY(mesh.southY);
    const int top = g.worldToScreenY(mesh.southY + kMeshUnits);
    const SizedFont& f = sized(painter, codeFontSize(painter, mesh.meshCode, right - left));
    painter.save();
    painter.setPen(Qt::black);
    // (top - bottom) is negative; C++ division truncates toward zero as the
    // placement always has.
    drawCode(painter, f, left + (right - left) / 2 - codeWidth(f, mesh.meshCode) / 2,
             bottom + (top - bottom) / 2 - f.metrics.height() / 2, mesh.meshCode);
    painter.restore();
}

} // namespace m27
