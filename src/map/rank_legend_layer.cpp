/*
 * Lays out and paints the legend of the road rank map: a framed box in one corner of the image,
 * with a title and a line sample and text per row. drawLegend measures the texts from rowTexts
 * first, because the box size decides where the box starts in the right and bottom corners. It
 * then paints downwards with a running y and returns the box in image pixels. Rows and classes
 * share their indexes, which ties each text to its sample.
 */
#include "map/rank_legend_layer.h"

#include "map/draw_style.h"

#include <QFontMetrics>
#include <QPainter>

namespace m27 {

namespace {

QString boundText(double value) {
    // Twelve significant digits keep 1000000 as it is, where the default of six would write 1e+06.
    return QString::number(value, 'g', 12);
}

} // namespace

QStringList RankLegendLayer::rowTexts(const RankSet& set) {
    QStringList rows;
    for (const RankClass& c : set.classes)
        rows << QStringLiteral("%1 以上 %2 未満").arg(boundText(c.lower), boundText(c.upper));
    // This row has to stay last, as drawLegend takes an index past the classes to mean it.
    if (set.showOthers)
        rows << QStringLiteral("ランク外");
    return rows;
}

QRect RankLegendLayer::drawLegend(QPainter& painter, const RenderSnapshot& snapshot) {
    const RankSet& set = snapshot.rankSet;
    const ViewGeometry& g = snapshot.geometry;
    const int dpi = snapshot.dpi > 0 ? snapshot.dpi : 96;
    const QStringList rows = rowTexts(set);

    // Sizes follow the device, so that a print is laid out as the screen.
    QFont titleFont(QStringLiteral("ＭＳ ゴシック"));
    titleFont.setPixelSize(qMax(1, mmToPixels(3.5, dpi)));
    titleFont.setBold(true);
    QFont rowFont = titleFont;
    rowFont.setBold(false);
    rowFont.setPixelSize(qMax(1, mmToPixels(3.0, dpi)));
    const QFontMetrics titleMetrics(titleFont, painter.device());
    const QFontMetrics rowMetrics(rowFont, painter.device());

    const int margin = mmToPixels(2, dpi); // from the image edge and inside the box
    const int swatchWidth = mmToPixels(8, dpi);
    const int gap = mmToPixels(1.5, dpi);
    const int rowHeight = qMax(rowMetrics.height(), lineWidthToPixels(20 * 25, dpi) / 2);
    int textWidth = titleMetrics.horizontalAdvance(set.item);
    for (const QString& row : rows)
        textWidth = qMax(textWidth, swatchWidth + gap + rowMetrics.horizontalAdvance(row));
    const QSize box(textWidth + 2 * margin,
                    titleMetrics.height() + gap + int(rows.size()) * rowHeight + 2 * margin);

    // A printed page has its title line along the top and the tiles'
    // attribution along the bottom: the legend keeps clear of both.
    const int edge = snapshot.printing ? mmToPixels(10, dpi) : margin; // from the top and bottom
    // Starts at the top left; each case below moves only the coordinates that differ, and other
    // values keep this corner.
    QPoint topLeft(margin, edge);
    switch (snapshot.legendCorner) {
    case LegendCorner::TopRight:
        topLeft.setX(g.imageWidth - margin - box.width());
        break;
    case LegendCorner::BottomLeft:
        topLeft.setY(g.imageHeight - edge - box.height());
        break;
    case LegendCorner::BottomRight:
        topLeft = QPoint(g.imageWidth - margin - box.width(), g.imageHeight - edge - box.height());
        break;
    default:
        break;
    }
    const QRect area(topLeft, box);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.setBrush(QColor(255, 255, 255, 230));
    // A one-pixel pen makes drawRect cover one pixel more each way than its rectangle, so the
    // shrinking keeps the frame inside area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));

    int y = area.top() + margin;
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QPoint(area.left() + margin, y + titleMetrics.ascent()), set.item);
    y += titleMetrics.height() + gap;

    painter.setFont(rowFont);
    const StoredColor roadColor = snapshot.display.roadClassColors[3]; // a national road
    for (int i = 0; i < int(rows.size()); ++i) {
        // With three classes, rows 0 to 2 are classes and row 3 is the outside row.
        const bool others = i >= int(set.classes.size());
        StoredColor color = roadColor;
        int width = snapshot.display.roadLineWidth;
        if (others) {
            color = set.othersColor;
        } else if (set.style == RankStyle::Color) {
            color = set.classes[std::size_t(i)].color;
        } else {
            width = set.classes[std::size_t(i)].width;
        }
        const int middle = y + rowHeight / 2;
        QPen pen(colorOf(color), qMax(1, lineWidthToPixels(width, dpi)));
        // Qt's default square cap would lengthen a thick sample by half its width at both ends,
        // into the margin and the gap.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(area.left() + margin, middle, area.left() + margin + swatchWidth, middle);
        painter.setPen(Qt::black);
        // The text is centred on the sample's line: half the height up gives its top, and the
        // ascent leads down to the baseline.
        painter.drawText(QPoint(area.left() + margin + swatchWidth + gap,
                                middle - rowMetrics.height() / 2 + rowMetrics.ascent()),
                         rows[i]);
        y += rowHeight;
    }
    painter.restore();
    return area;
}

} // namespace m27
