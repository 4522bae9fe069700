#include "map/polygon_layer.h"

#include "core/font_entry.h"
#include "core/mesh_code.h"
#include "core/rounding.h"
#include "data/table_store.h"
#include "map/draw_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace m27 {

namespace {

const StoredColor kWhite = storedColor(255, 255, 255);

// World bounds of every vertex of the parts; an empty rectangle for none.
QRect boundsOf(const std::vector<std::vector<QPoint>>& parts) {
    qint64 west = 0, south = 0, east = -1, north = -1;
    bool any = false;
    for (const auto& part : parts)
        for (const QPoint& p : part) {
            if (!any) {
                west = east = p.x();
                south = north = p.y();
                any = true;
                continue;
            }
            west = std::min<qint64>(west, p.x());
            east = std::max<qint64>(east, p.x());
            south = std::min<qint64>(south, p.y());
            north = std::max<qint64>(north, p.y());
        }
    if (!any)
        return {};
    return QRect(QPoint(int(west), int(south)), QPoint(int(east), int(north)));
}

// The world rectangle the image shows, one unit wider on each side.
QRect viewOf(const ViewGeometry& g) {
    if (!(g.pixelsPerUnitX > 0) || !(g.pixelsPerUnitY > 0))
        return {};
    const qint64 east = g.originX + qint64(std::ceil(g.imageWidth / g.pixelsPerUnitX));
    const qint64 north = g.originY + qint64(std::ceil(g.imageHeight / g.pixelsPerUnitY));
    return QRect(QPoint(int(g.originX - 1), int(g.originY - 1)),
                 QPoint(int(east + 1), int(north + 1)));
}

// The image points of a part, without the repeats of points that fall on
// the same pixel (most of a detailed boundary in a wide view).
QPolygon screenPolygon(const ViewGeometry& g, const std::vector<QPoint>& part) {
    QPolygon screen;
    screen.reserve(int(part.size()));
    for (const QPoint& p : part) {
        const QPoint at = g.worldToScreen(p.x(), p.y());
        if (screen.isEmpty() || screen.constLast() != at)
            screen.append(at);
    }
    return screen;
}

// Fills and outlines an area of one or more rings; an inner ring is a hole.
void drawArea(QPainter& painter, const std::vector<QPolygon>& rings) {
    if (rings.size() == 1) {
        painter.drawPolygon(rings.front(), Qt::OddEvenFill);
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygon& ring : rings)
        path.addPolygon(ring);
    painter.drawPath(path);
}

// Draws the rings (closed) or lines of a polygon `width` pixels wide.
//
// The painter strokes a pen wider than one pixel as a path, which made the
// outlines most of the cost of thousands of small areas. A narrow outline is
// drawn instead as the one-pixel (cosmetic, never stroked) line stamped over
// a square of its width, the square nib of a plotter: the same pixels but
// for the corners, at a fraction of the cost.
void drawOutline(QPainter& painter, const std::vector<QPolygon>& rings, bool closed,
                 const QColor& color, int width) {
    constexpr int kWidestStamped = 4;
    painter.setBrush(Qt::NoBrush);
    auto drawRings = [&] {
        for (const QPolygon& ring : rings) {
            if (closed)
                painter.drawPolygon(ring);
            else
                painter.drawPolyline(ring);
        }
    };
    if (width > kWidestStamped) {
        QPen pen(color, width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        drawRings();
        return;
    }
    painter.setPen(QPen(color, 0));
    const int first = -(width - 1) / 2;
    for (int dy = first; dy < first + width; ++dy)
        for (int dx = first; dx < first + width; ++dx) {
            painter.translate(dx, dy);
            drawRings();
            painter.translate(-dx, -dy);
        }
}

// The look of a polygon drawn in its own style.
PolygonLook ownLook(const PolygonStyle& s) {
    const bool outlined = s.outlineStyle == int(PolygonOutline::Solid);
    return {s.fillColor, s.transparency, s.outlineColor, outlined ? s.outlineWidth : 0};
}

} // namespace

const std::vector<PolygonLayer::LoadedPolygon>& PolygonLayer::polygons() {
    if (!loaded_)
        load();
    return polygons_;
}

void PolygonLayer::load() {
    polygons_.clear();
    loaded_ = true;
    ++generation_;
    if (!store_)
        return;
    // Mesh origins are looked up once per mesh, not once per vertex.
    QHash<QString, QPoint> origins;
    auto originOf = [&origins](const QString& code) -> std::optional<QPoint> {
        if (const auto found = origins.constFind(code); found != origins.constEnd())
            return *found;
        qint64 x = 0, y = 0;
        if (!meshOrigin(code, x, y))
            return std::nullopt;
        const QPoint origin{int(x), int(y)};
        origins.insert(code, origin);
        return origin;
    };
    forEachPolygon(*store_, [&](const PolygonRecord& record) {
        LoadedPolygon p;
        p.id = record.id;
        p.isPolygon = record.isPolygon;
        p.style = record.style;
        p.name = record.name;
        if (const auto anchor = originOf(record.anchor.meshCode)) {
            p.anchorX = anchor->x() + record.anchor.x;
            p.anchorY = anchor->y() + record.anchor.y;
        }
        for (const auto& part : record.parts) {
            std::vector<QPoint> points;
            points.reserve(part.size());
            for (const MeshLocalPoint& v : part) {
                // A vertex of a damaged mesh code has no place on the map.
                if (const auto origin = originOf(v.meshCode)) {
                    points.emplace_back(origin->x() + v.x, origin->y() + v.y);
                    if (!p.meshes.contains(v.meshCode))
                        p.meshes << v.meshCode;
                }
            }
            if (!points.empty())
                p.parts.push_back(std::move(points));
        }
        p.bounds = boundsOf(p.parts);
        if (!p.parts.empty())
            polygons_.push_back(std::move(p));
        return true;
    });
}

void PolygonLayer::loadValues() {
    values_.clear();
    valuesLoaded_ = true;
    if (!store_)
        return;
    store_->queryEach(TableDatabase::UserFolder, QStringLiteral("SELECT ID, Dat FROM TBPolygonDat"),
                      {}, [this](const TableRow& row) {
                          values_.insert(int(row.integer(0)), row.text(1));
                          return true;
                      });
}

void PolygonLayer::drawImage(QPainter& painter, const ImageLayerContext& image) {
    const RenderSnapshot& snapshot = image.snapshot;
    const ViewGeometry& g = snapshot.geometry;
    const bool ranked = snapshot.polygonRankShown;
    if (ranked && !valuesLoaded_)
        loadValues();
    const QRect view = viewOf(g);
    const QRect imageRect(0, 0, g.imageWidth, g.imageHeight);
    // One layer for the whole draw: each translucent area uses the part of
    // it that the area covers.
    if (scratch_.size() != imageRect.size())
        scratch_ = QImage(imageRect.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter layer(&scratch_);
    layer.setRenderHints(painter.renderHints());
    painter.save();
    for (const LoadedPolygon& polygon : polygons()) {
        if (image.stopRequested && image.stopRequested->load(std::memory_order_relaxed))
            break;
        // Drawn whenever its bounds meet the view, so an area around the
        // whole view still fills it.
        if (!polygon.bounds.intersects(view))
            continue;
        PolygonLook look = ownLook(polygon.style);
        if (ranked) {
            const std::optional<PolygonLook> classed =
                polygonRankLook(snapshot.polygonRankSet, values_.value(polygon.id));
            if (!classed)
                continue;
            look = *classed;
        }
        drawPolygon(painter, layer, polygon, look, g, imageRect);
    }
    painter.restore();
}

void PolygonLayer::drawPolygon(QPainter& painter, QPainter& layer, const LoadedPolygon& polygon,
                               const PolygonLook& look, const ViewGeometry& g,
                               const QRect& imageRect) {
    const int transparency = std::clamp(look.transparency, 0, 100);
    const bool translucent = transparency > 0 && transparency < 100;
    // A translucent area is laid on a layer first, on which pure white is
    // the see-through colour: a white fill or outline does not show.
    const bool filled =
        polygon.isPolygon && transparency < 100 && !(translucent && look.fill == kWhite);
    const bool outlined =
        look.outlineWidth > 0 && !(translucent && look.outline == kWhite && polygon.isPolygon);
    const QColor outlineColor = colorOf(look.outline);
    const QBrush brush = filled ? QBrush(colorOf(look.fill)) : QBrush(Qt::NoBrush);

    std::vector<QPolygon> screen;
    screen.reserve(polygon.parts.size());
    for (const std::vector<QPoint>& part : polygon.parts)
        screen.push_back(screenPolygon(g, part));
    if (!polygon.isPolygon) {
        // A line has neither fill nor transparency.
        if (outlined)
            drawOutline(painter, screen, false, outlineColor, look.outlineWidth);
        return;
    }
    QPainter* target = &painter;
    QRect area;
    if (translucent) {
        // The area and its outline are composed on the layer and laid on
        // the map at once, so the outline does not blend twice over the fill.
        const int margin = look.outlineWidth / 2 + 2;
        QRect bounds;
        for (const QPolygon& part : screen)
            bounds |= part.boundingRect();
        area = bounds.adjusted(-margin, -margin, margin, margin) & imageRect;
        if (area.isEmpty())
            return;
        layer.setCompositionMode(QPainter::CompositionMode_Source);
        layer.fillRect(area, Qt::transparent);
        layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
        layer.setClipRect(area);
        target = &layer;
    }
    if (filled) {
        target->setPen(Qt::NoPen);
        target->setBrush(brush);
        drawArea(*target, screen);
    }
    if (outlined)
        drawOutline(*target, screen, true, outlineColor, look.outlineWidth);
    if (translucent) {
        // 50 % lets 127 of 255 of the area through.
        const int opacity = roundHalfAway(transparency / 100.0 * 255);
        painter.setOpacity((255 - opacity) / 255.0);
        painter.drawImage(area.topLeft(), scratch_, area);
        painter.setOpacity(1.0);
    }
}

void PolygonNameLayer::beginDraw(const RenderSnapshot& snapshot) {
    byMesh_.clear();
    written_.clear();
    if (!enabled(snapshot))
        return;
    const std::vector<PolygonLayer::LoadedPolygon>& all = polygons_.polygons();
    written_.assign(all.size(), false);
    for (std::size_t i = 0; i < all.size(); ++i)
        for (const QString& mesh : all[i].meshes)
            byMesh_[mesh].push_back(int(i));
}

const PolygonNameLayer::Label& PolygonNameLayer::labelOf(int index, QPainter& painter) {
    const int dpi = painter.device()->logicalDpiY();
    if (labelsGeneration_ != polygons_.generation() || labelsDpi_ != dpi) {
        labels_.assign(polygons_.polygons().size(), Label());
        labelsGeneration_ = polygons_.generation();
        labelsDpi_ = dpi;
    }
    Label& label = labels_[index];
    if (!label.ready) {
        const PolygonLayer::LoadedPolygon& polygon = polygons_.polygons()[index];
        FontEntry entry;
        entry.face = polygon.style.fontName;
        entry.size = polygon.style.fontSize;
        label.font = fontOf(entry); // the stored style is not applied
        label.text = QStaticText(polygon.name);
        label.text.setTextFormat(Qt::PlainText);
        label.text.setPerformanceHint(QStaticText::AggressiveCaching);
        label.text.prepare(QTransform(), label.font);
        const QFontMetrics metrics(label.font, painter.device());
        label.size = QSize(metrics.horizontalAdvance(polygon.name), metrics.height());
        label.ready = true;
    }
    return label;
}

bool PolygonNameLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) {
    Q_UNUSED(error);
    const auto found = byMesh_.constFind(mesh.meshCode);
    if (found == byMesh_.constEnd())
        return true;
    const std::vector<PolygonLayer::LoadedPolygon>& all = polygons_.polygons();
    const ViewGeometry& g = mesh.snapshot.geometry;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (int index : *found) {
        // A polygon over several meshes of the view is named once. Indexes
        // of polygons read again since the draw began are not used.
        if (std::size_t(index) >= all.size() || std::size_t(index) >= written_.size() ||
            written_[index])
            continue;
        written_[index] = true;
        const PolygonLayer::LoadedPolygon& polygon = all[index];
        if (polygon.name.isEmpty())
            continue;
        const Label& label = labelOf(index, painter);
        painter.setFont(label.font);
        painter.setPen(colorOf(polygon.style.fontColor));
        // Centred on the anchor.
        const QPoint at = g.worldToScreen(polygon.anchorX, polygon.anchorY);
        painter.drawStaticText(at.x() - label.size.width() / 2, at.y() - label.size.height() / 2,
                               label.text);
    }
    painter.restore();
    return true;
}

} // namespace m27
