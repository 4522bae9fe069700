#pragma once

#include "map/map_layer.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QString>
#include <array>
#include <vector>

class QPainter;

namespace m27 {

// The code of each mesh in the middle of its cell (in-house option CHKMESH),
// black "ＭＳ ゴシック" of 8 to 16 points: the largest size of 10, 12, 14 and
// 16 whose text fits four times across the cell, less two.
//
// A view of all Japan puts a code in each of some hundred thousand cells, so
// the fonts and their metrics are made once per paint device, not per cell.
class MeshCodeLayer : public MapLayer {
public:
    LayerPass pass() const override { return LayerPass::Overlays; }
    bool enabled(const RenderSnapshot& snapshot) const override {
        return snapshot.display.showMeshCodes;
    }
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString*) override {
        drawMeshCodes(painter, mesh);
        return true;
    }

    void drawMeshCodes(QPainter& painter, const MeshLayerContext& mesh);

    // The point size for a cell `cellWidth` pixels wide, measuring the code in
    // the painter's device.
    int codeFontSize(QPainter& painter, const QString& code, int cellWidth);

private:
    struct SizedFont {
        int size = 0; // [pt]
        QFont font;
        QFontMetrics metrics;
        std::array<qreal, 10> digitAdvance{}; // [px] of '0' ... '9', with fractions
        QRawFont raw;                         // the face's glyphs, when it has all ten digits
        std::array<quint32, 10> digitGlyph{};
    };
    // The advance of a code [px]; a code of digits adds up the fractional
    // advances of its digits, as this face sets digits without kerning, which
    // spares shaping each code.
    static int codeWidth(const SizedFont& font, const QString& code);
    // Draws the code with the top-left corner of its cell at (left, top).
    static void drawCode(QPainter& painter, const SizedFont& font, int left, int top,
                         const QString& code);
    const SizedFont& sized(QPainter& painter, int size);

    const void* device_ = nullptr;
    int dpiX_ = 0, dpiY_ = 0;
    std::vector<SizedFont> fonts_; // 8, 10, 12, 14, 16 points
};

} // namespace m27
