#include "map/road_layer.h"

#include "core/mesh_code.h"
#include "core/text_number.h"
#include "data/value_lookup.h"
#include "map/draw_style.h"
#include "map/road_class.h"
#include "map/segment_geometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVarLengthArray>
#include <optional>

namespace m27 {

namespace {

constexpr StoredColor kAddedLinkColor = 33023;      // (255, 128, 0)
constexpr StoredColor kNoCensusPenColor = 16776960; // (0, 255, 255), aqua

// The section attributes of the link being drawn.
struct LinkAttributes {
    qint32 prefecture = 0;
    qint32 roadKind = 0;
    qint32 routeNumber = 0;
    qint32 management = 0;
    qint32 roadUnitFirst = 0, roadUnitSecond = 0, trafficUnitFirst = 0, trafficUnitSecond = 0,
           speedUnitFirst = 0, speedUnitSecond = 0;
};

// A section of the list of a link shared by several sections (SectionIdentifiers).
struct ListedSection {
    FixedText<11> sectionNo;
    SectionAttributes attributes;
};

FixedText<8> linkNumberOf(const FixedText<4>& node1, const FixedText<4>& node2) {
    FixedText<8> numberText;
    int n = 0;
    for (int i = 0, l = node1.length(); i < l; ++i)
        numberText.chars[std::size_t(n++)] = node1.chars[std::size_t(i)];
    for (int i = 0, l = node2.length(); i < l; ++i)
        numberText.chars[std::size_t(n++)] = node2.chars[std::size_t(i)];
    return numberText;
}

// Top-left text placement: the painter takes the baseline.
void drawTextAt(QPainter& painter, int left, int top, const QString& text) {
    painter.drawText(QPoint(left, top + painter.fontMetrics().ascent()), text);
}

int textWidth(QPainter& painter, const QString& text) {
    return painter.fontMetrics().horizontalAdvance(text);
}

int textHeight(QPainter& painter) {
    return painter.fontMetrics().height();
}

} // namespace

struct RoadLayer::Impl {
    explicit Impl(MapDataCache& cache) : data(cache) {}

    MapDataCache& data;
    RenderSnapshot snap;
    RoadLayerHooks hooks;
    ScaleBand band{7, 2.0, 1};
    QFont labelFont;
    QFont postFont;
    QFont nodeFont;
    std::unique_ptr<ItemValueReader> upperReader;
    std::unique_ptr<ItemValueReader> lowerReader;
    std::vector<QLine> lines; // segments waiting for one drawLines call

    QString dataLabel(const QString& key, bool upper, ValueStyle* style) {
        const QString& item = upper ? snap.labels.upperItem : snap.labels.lowerItem;
        if (hooks.dataLabelValue)
            return hooks.dataLabelValue(key, item, snap.shownKind(), style);
        ItemValueReader* reader = upper ? upperReader.get() : lowerReader.get();
        return reader ? reader->value(key, style) : QString();
    }

    void drawTick(QPainter& painter, QPoint through, QPoint toward, const QPen& linkPen) {
        const auto [a, b] = perpendicularTick(through.x(), through.y(), toward.x(), toward.y(),
                                              band.tickHalfLength);
        QPen pen(Qt::black, mmToPixels(0.25 * band.tickWidthFactor, snap.dpi));
        painter.setPen(pen);
        painter.drawLine(a, b);
        painter.setPen(linkPen);
    }
};

RoadLayer::RoadLayer(MapDataCache& data) : d(std::make_unique<Impl>(data)) {}
RoadLayer::~RoadLayer() = default;

RoadLayer::ScaleBand RoadLayer::scaleBand(qint64 scaleDenominator) {
    if (scaleDenominator <= 100000)
        return {7, 2.0, 1};
    if (scaleDenominator <= 200000)
        return {6, 1.5, 2};
    return {5, 1.0, 3};
}

void RoadLayer::beginDraw(const RenderSnapshot& snapshot, const RoadLayerHooks& hooks) {
    d->snap = snapshot;
    d->hooks = hooks;
    d->band = scaleBand(snapshot.scaleDenominator);
    d->labelFont = fontOf(snapshot.display.censusLabelFont);
    d->postFont = fontOf(snapshot.display.kilometrePostFont);
    d->nodeFont = fontOf(snapshot.display.nodeNumberFont);
    d->upperReader.reset();
    d->lowerReader.reset();
    const TableStore* store = d->data.store();
    if (store && !hooks.dataLabelValue) {
        if (snapshot.labels.upperShown)
            d->upperReader = std::make_unique<ItemValueReader>(*store, snapshot.labels.upperItem,
                                                               snapshot.shownKind());
        if (snapshot.labels.lowerShown)
            d->lowerReader = std::make_unique<ItemValueReader>(*store, snapshot.labels.lowerItem,
                                                               snapshot.shownKind());
    }
}

void RoadLayer::drawSectionLabel(QPainter& painter, int x, int y, const QString& numberText,
                                 StoredColor classColor) {
    const RenderSnapshot& s = d->snap;
    const int kind = s.shownKind();
    const QString number =
        kind == 1 ? QStringLiteral("%1-%2").arg(numberText.mid(3, 4), numberText.mid(7, 4))
                  : numberText.mid(5, 5);
    painter.setFont(d->labelFont);
    const QColor fontColor =
        colorOf(s.display.censusLabelsInClassColor ? classColor : s.display.censusLabelFont.color);
    painter.setBrush(Qt::NoBrush);
    if (s.sectionNumbers) {
        const int h = roundHalfAway(double(s.dpi) / 25.4 * 1.5 / 2);
        painter.setPen(fontColor);
        drawTextAt(painter, x + 2 * h, y - h, number);
    }
    const int boxPen = mmToPixels(0.2, s.dpi);
    const int dist = mmToPixels(5, s.dpi);
    const int gx = x + dist;
    const int gy = y + dist;

    // A white box with its text; the font is the one set for the row.
    auto drawRow = [&](int top, int height, const QString& text) {
        const int w = textWidth(painter, text);
        painter.setPen(QPen(Qt::white, boxPen));
        painter.setBrush(Qt::white);
        painter.drawRect(QRect(QPoint(gx, top), QPoint(gx + w - 1, top + height - 1)));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(fontColor);
        drawTextAt(painter, gx, top + (height - textHeight(painter)) / 2, text);
        return w;
    };
    auto drawLeader = [&](int height, int width) {
        painter.setPen(QPen(Qt::black, boxPen));
        painter.drawLine(QPoint(x, y), QPoint(gx, gy + height));
        painter.drawLine(QPoint(gx, gy + height), QPoint(gx + width, gy + height));
    };
    QFont smaller = d->labelFont;
    smaller.setItalic(true);
    smaller.setPointSize(qMax(1, d->labelFont.pointSize() - 1));

    if (s.trafficVolumes && s.shownSectionKind == 2) {
        const QString unitKey = d->data.unitSection(3, qint32(readInt(numberText.mid(0, 5))),
                                                    qint32(readInt(numberText.mid(5, 5))));
        const MapDataCache::TrafficRow& row = d->data.trafficRow(unitKey);
        QString line1;
        QString line2;
        if (row.volumeKind > 0) {
            if (!row.daytimeVolume.isEmpty())
                line1 = QString::number(readInt(row.daytimeVolume));
            if (!row.dailyVolume.isEmpty())
                line2 = QString::number(readInt(row.dailyVolume));
        }
        if (line1.isEmpty() || (s.measuredOnly && row.volumeKind == 2))
            return;
        const bool estimated = row.volumeKind == 2;
        const int height = textHeight(painter);
        if (estimated) {
            painter.setFont(smaller);
            line1 += QLatin1Char(' ');
            if (!line2.isEmpty())
                line2 += QLatin1Char(' ');
        }
        const int w1 = drawRow(gy, height, line1);
        int w2 = 0;
        if (!line2.isEmpty() && (!s.measuredOnly || row.observationKind == 2))
            w2 = drawRow(gy + height + 1, height, line2);
        drawLeader(height, qMax(w1, w2));
        return;
    }
    if (!s.labels.upperShown && !s.labels.lowerShown)
        return;
    const QString key = kind == 1 ? numberText
                                  : d->data.unitSection(kind, qint32(readInt(numberText.mid(0, 5))),
                                                        qint32(readInt(numberText.mid(5, 5))));
    ValueStyle upperStyle = ValueStyle::Normal;
    ValueStyle lowerStyle = ValueStyle::Normal;
    const QString upper = s.labels.upperShown ? d->dataLabel(key, true, &upperStyle) : QString();
    const QString lower = s.labels.lowerShown ? d->dataLabel(key, false, &lowerStyle) : QString();
    if (upper.isEmpty() && lower.isEmpty())
        return;
    const int height = textHeight(painter);
    int w1 = 0;
    int w2 = 0;
    if (!upper.isEmpty()) {
        painter.setFont(upperStyle == ValueStyle::Italic ? smaller : d->labelFont);
        w1 = drawRow(gy, height, upper);
    }
    if (!lower.isEmpty()) {
        painter.setFont(lowerStyle == ValueStyle::Italic ? smaller : d->labelFont);
        w2 = drawRow(gy + height + 1, height, lower);
    }
    drawLeader(height, qMax(w1, w2));
}

bool RoadLayer::drawRoads(QPainter& painter, const RoadDrawContext& context, int group,
                          QString* error) {
    MapDataCache& data = d->data;
    QString readError;
    const std::shared_ptr<const DecodedRoadMesh> mesh =
        data.roadMesh(context.meshIndex, context.meshCode, group, &readError);
    if (!mesh) {
        if (readError.isEmpty())
            return true; // no file: the group has nothing in this mesh
        if (error)
            *error = readError;
        return false;
    }
    const RenderSnapshot& s = d->snap;
    const DisplaySettings& display = s.display;
    const ViewGeometry& g = s.geometry;
    const int imageWidth = g.imageWidth;
    const int height = g.imageHeight;
    const int kind = s.shownSectionKind;
    std::shared_ptr<MeshTableRows> rows = data.tableRows(context.meshIndex);
    qint64 westX = 0;
    qint64 southY = 0;
    meshOrigin(context.meshCode, westX, southY);
    // Pixel of a mesh-local point: roundHalfAway((westX + x - originX) * pixelsPerUnitX).
    const qint64 offX = westX - g.originX;
    const qint64 offY = southY - g.originY;
    const double scaleX = g.pixelsPerUnitX;
    const double scaleY = g.pixelsPerUnitY;
    const double imageBottom = double(height);
    auto px = [&](qint32 x) { return roundHalfAway(double(offX + x) * scaleX); };
    auto py = [&](qint32 y) { return roundHalfAway(imageBottom - double(offY + y) * scaleY); };

    FixedText<6> meshKey;
    meshKey.set(context.meshCode);
    const bool labelsWanted = s.sectionNumbers || s.labels.upperShown || s.labels.lowerShown;
    const bool endsWanted = labelsWanted || s.sectionEndTicks;
    const int defaultPenWidth = lineWidthToPixels(display.roadLineWidth, s.dpi);

    painter.setBrush(Qt::NoBrush);
    painter.setFont(d->labelFont);
    QPen pen(Qt::blue, 1);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    StoredColor penColorSet = -1;
    int penWidthSet = -1;

    FixedText<11> previous;
    previous.set("0", 1);
    LinkAttributes attrs;
    int linkCounter = 1;
    // Segments of one pen are drawn together. Up to 3 pixels the pen has
    // square caps, which cover the joins and let the painter draw straight
    // lines without building outlines; wider (rank) pens keep round caps.
    std::vector<QLine>& lines = d->lines;
    lines.clear();
    auto flush = [&] {
        if (!lines.empty()) {
            painter.drawLines(lines.data(), int(lines.size()));
            lines.clear();
        }
    };
    QVarLengthArray<ListedSection, 4> listed;
    QVarLengthArray<QPoint, 64> pixels;

    for (const DecodedLink& link : mesh->links) {
        const bool hasSection = !link.sectionNo.isEmpty();
        // b. section attributes, looked up once per run of one section
        if (hasSection) {
            if (link.sectionNo != previous) {
                if (const SectionAttributes* a =
                        data.section(link.sectionNo, *rows, context.meshCode)) {
                    attrs = {a->prefecture,       a->roadKind,          a->routeNumber,
                             a->managementCode,   a->roadUnitFirst,     a->roadUnitSecond,
                             a->trafficUnitFirst, a->trafficUnitSecond, a->speedUnitFirst,
                             a->speedUnitSecond};
                }
                // A section the directory lacks keeps the attributes before it.
            }
        } else {
            attrs = {};
            attrs.roadKind = link.roadKind;
            attrs.management = managementCodeOfMapCode(link.managementCode);
        }
        // c, d. colour and draw flag
        const StoredColor classColor = roadColor(display, attrs.roadKind, attrs.management);
        StoredColor color = classColor;
        bool draw = roadDrawFlag(s.roadGroups, attrs.roadKind, link.serviceCode, hasSection,
                                 display.showRoadsNotInService);
        // e. added links
        if (draw && display.colorAddedLinks && link.node1.chars[0] == 'Z')
            color = kAddedLinkColor;
        // f. ranks
        int width = display.roadLineWidth;
        if (draw && s.rank.showMap && d->hooks.applyRankClasses)
            d->hooks.applyRankClasses(link.sectionNo.toString(), color, width, draw);
        if (draw && s.linkRank.showMap && d->hooks.applyLinkRankClasses)
            d->hooks.applyLinkRankClasses(context.meshCode, link.node1.toString(),
                                          link.node2.toString(), draw, width, color);
        // g. pen
        const StoredColor penColor =
            (draw && display.unassignedRoutesOnly && hasSection) ? kNoCensusPenColor : color;
        const int penWidth =
            width == display.roadLineWidth ? defaultPenWidth : lineWidthToPixels(width, s.dpi);
        if (penColor != penColorSet || penWidth != penWidthSet) {
            flush();
            pen.setColor(colorOf(penColor));
            pen.setWidth(penWidth);
            pen.setCapStyle(penWidth <= 3 ? Qt::SquareCap : Qt::RoundCap);
            painter.setPen(pen);
            penColorSet = penColor;
            penWidthSet = penWidth;
        }
        const NodePairKey nodes = nodePairKey(link.node1, link.node2);
        // h. sections sharing the link
        listed.clear();
        if (draw && hasSection && link.sectionCount > 1) {
            data.loadSharedSections(*rows, context.meshCode);
            auto it = rows->sharedSections->find(nodes);
            if (it != rows->sharedSections->end()) {
                for (const FixedText<11>& sectionNo : it->second) {
                    bool known = false;
                    for (const ListedSection& l : listed)
                        known = known || l.sectionNo == sectionNo;
                    if (known)
                        continue;
                    ListedSection l{sectionNo, {}};
                    if (const SectionAttributes* a =
                            data.section(sectionNo, *rows, context.meshCode))
                        l.attributes = *a;
                    listed.push_back(l);
                }
            }
        }
        // i. section-end rows
        const std::vector<SectionEndRow>* ends = nullptr;
        if (draw && hasSection && endsWanted) {
            data.loadSectionEnds(*rows, context.meshCode, kind);
            auto it = rows->sectionEnds[std::size_t(kind)]->find(nodes);
            if (it != rows->sectionEnds[std::size_t(kind)]->end())
                ends = &it->second;
        }
        bool startTick = false, endTick = false, anyObs = false;
        if (ends) {
            for (const SectionEndRow& e : *ends) {
                startTick = startTick || e.origin == 1 || e.destination == 1;
                endTick = endTick || e.origin == 2 || e.destination == 2;
                anyObs = anyObs || e.observation == 2;
            }
        }
        // k, l. the walk
        const LocalPoint* points = mesh->points.data() + link.firstPoint;
        const int walked = int(link.walked);
        if (draw && walked >= 2) {
            const int left = px(link.minX), right = px(link.maxX);
            const int top = py(link.maxY), bottom = py(link.minY);
            const bool onImage = !(right < 0 || left > imageWidth || bottom < 0 || top > height);
            const bool needPixels = onImage || (s.sectionEndTicks && (startTick || endTick));
            if (needPixels) {
                pixels.resize(walked);
                for (int i = 0; i < walked; ++i)
                    pixels[i] = QPoint(px(points[i].x), py(points[i].y));
            }
            if (onImage) {
                LinkRecord r;
                r.meshCode = meshKey;
                r.linkNumber = linkNumberOf(link.node1, link.node2);
                r.linkClass = link.linkClass;
                r.serviceCode = link.serviceCode;
                r.sectionNo = link.sectionNo;
                r.color = color;
                r.pointCount = qint16(qBound(-32768, link.pointCount, 32767));
                r.prefecture = qint8(attrs.prefecture);
                r.roadKind = qint8(attrs.roadKind);
                r.routeNumber = attrs.routeNumber;
                r.roadUnitFirst = attrs.roadUnitFirst, r.roadUnitSecond = attrs.roadUnitSecond,
                r.trafficUnitFirst = attrs.trafficUnitFirst,
                r.trafficUnitSecond = attrs.trafficUnitSecond;
                r.speedUnitFirst = attrs.speedUnitFirst, r.speedUnitSecond = attrs.speedUnitSecond;
                for (int k = 2; k <= walked; ++k) {
                    const QPoint a = pixels[k - 2];
                    const QPoint b = pixels[k - 1];
                    if (segmentMeetsRect(0, 0, imageWidth, height, a.x(), a.y(), b.x(), b.y())) {
                        lines.push_back(QLine(a, b));
                        r.startX = a.x(), r.startY = a.y(), r.endX = b.x(), r.endY = b.y();
                        r.localStartX = points[k - 2].x, r.localStartY = points[k - 2].y;
                        r.localEndX = points[k - 1].x, r.localEndY = points[k - 1].y;
                        r.segmentNumber = qint16(k - 1);
                        if (listed.isEmpty()) {
                            context.linkBuffer->append(r);
                        } else {
                            LinkRecord shared = r;
                            for (const ListedSection& l : listed) {
                                shared.sectionNo = l.sectionNo;
                                shared.prefecture = qint8(l.attributes.prefecture);
                                shared.roadKind = qint8(l.attributes.roadKind);
                                shared.routeNumber = l.attributes.routeNumber;
                                shared.roadUnitFirst = l.attributes.roadUnitFirst,
                                shared.roadUnitSecond = l.attributes.roadUnitSecond;
                                shared.trafficUnitFirst = l.attributes.trafficUnitFirst,
                                shared.trafficUnitSecond = l.attributes.trafficUnitSecond;
                                shared.speedUnitFirst = l.attributes.speedUnitFirst,
                                shared.speedUnitSecond = l.attributes.speedUnitSecond;
                                context.linkBuffer->append(shared);
                            }
                        }
                    }
                    if (k == 2 && s.sectionEndTicks && startTick) {
                        flush();
                        d->drawTick(painter, pixels[0], pixels[1], pen);
                    }
                }
            } else if (s.sectionEndTicks && startTick) {
                flush();
                d->drawTick(painter, pixels[0], pixels[1], pen);
            }
            // n. labels and the end tick
            if (hasSection && anyObs && labelsWanted) {
                flush();
                for (const SectionEndRow& e : *ends) {
                    if (e.observation != 2)
                        continue;
                    drawSectionLabel(painter, px(e.observationX), py(e.observationY),
                                     e.sectionKey.toString(), classColor);
                }
                painter.setBrush(Qt::NoBrush);
                painter.setPen(pen);
            }
            if (s.sectionEndTicks && endTick) {
                flush();
                d->drawTick(painter, pixels[walked - 1], pixels[walked - 2], pen);
            }
        } else if (draw && hasSection && anyObs && labelsWanted) {
            flush();
            for (const SectionEndRow& e : *ends) {
                if (e.observation == 2)
                    drawSectionLabel(painter, px(e.observationX), py(e.observationY),
                                     e.sectionKey.toString(), classColor);
            }
            painter.setBrush(Qt::NoBrush);
            painter.setPen(pen);
        }
        if (draw && (display.showNationalRouteNumbers || display.showOthers ||
                     display.showNodePoints || display.showNodeNumbers))
            flush();
        if (draw) {
            // Route plates (in-house)
            if (display.showNationalRouteNumbers && s.routeTableOpen && attrs.roadKind == 3 &&
                hasSection) {
                data.loadRoutePlates(*rows, context.meshCode);
                auto it = rows->routePlates->find(nodes);
                const RoutePlateRow* plate = nullptr;
                if (it != rows->routePlates->end()) {
                    for (const RoutePlateRow& p : it->second) {
                        if (p.sectionNo == link.sectionNo) {
                            plate = &p;
                            break;
                        }
                    }
                }
                if (plate && plate->serial % d->band.plateSpacing == 0) {
                    const int cx = px(plate->x);
                    const int cy = py(plate->y);
                    QFont f = d->labelFont;
                    f.setPointSize(9);
                    painter.setFont(f);
                    painter.setPen(QPen(colorOf(classColor), 1));
                    painter.setBrush(colorOf(classColor));
                    const int w = textWidth(painter, QStringLiteral("999"));
                    painter.drawRect(
                        QRect(QPoint(cx - w / 2, cy - 5), QPoint(cx + w / 2 - 1, cy + 4)));
                    f.setPointSize(8);
                    painter.setFont(f);
                    painter.setBrush(Qt::NoBrush);
                    painter.setPen(Qt::white);
                    const QString text = QString::number(attrs.routeNumber);
                    drawTextAt(painter, cx - textWidth(painter, text) / 2,
                               cy - textHeight(painter) / 2, text);
                    painter.setFont(d->labelFont);
                    painter.setPen(pen);
                }
            }
            // Kilometre posts
            if (display.showOthers && display.showKilometrePosts &&
                (attrs.roadKind == 1 || attrs.roadKind == 3)) {
                data.loadPosts(*rows, context.meshCode);
                auto it = rows->posts->find(nodes);
                if (it != rows->posts->end() && !it->second.empty()) {
                    painter.setFont(d->postFont);
                    painter.setPen(colorOf(display.kilometrePostFont.color));
                    painter.setBrush(Qt::NoBrush);
                    for (const KilometrePost& post : it->second) {
                        const int x = px(post.x);
                        const int y = py(post.y);
                        drawTextAt(painter, x - textWidth(painter, post.number) / 2,
                                   y - textHeight(painter) / 2, post.number);
                    }
                    painter.setFont(d->labelFont);
                    painter.setPen(pen);
                }
            }
            // o. nodes
            if (display.showNodePoints || display.showNodeNumbers) {
                data.loadNodes(*rows, context.meshCode);
                painter.setFont(d->nodeFont);
                painter.setPen(QPen(Qt::black, 1));
                painter.setBrush(Qt::NoBrush);
                for (const FixedText<4>* node : {&link.node1, &link.node2}) {
                    auto it = rows->nodes->find(nodeKey(*node));
                    if (it == rows->nodes->end())
                        continue;
                    const int x = px(it->second.x);
                    const int y = py(it->second.y);
                    if (display.showNodePoints) {
                        const double r = (double(s.dpi) / 25.4) / 1.5;
                        painter.drawEllipse(
                            QRect(QPoint(roundHalfAway(x - r), roundHalfAway(y - r)),
                                  QPoint(roundHalfAway(x + r) - 1, roundHalfAway(y + r) - 1)));
                    }
                    if (display.showNodeNumbers) {
                        const QString text = node->toString();
                        const int a = it->second.x == 10000 ? textWidth(painter, text) : 0;
                        const int b = it->second.y == 0 ? textHeight(painter) : 0;
                        painter.setPen(colorOf(display.nodeNumberFont.color));
                        drawTextAt(painter, x - a, y - b, text);
                        painter.setPen(QPen(Qt::black, 1));
                    }
                }
                painter.setFont(d->labelFont);
                painter.setPen(pen);
            }
        }
        // p. next link
        previous = link.sectionNo;
        ++linkCounter;
        if (context.stopCheckInterval > 0 && linkCounter % context.stopCheckInterval == 0 &&
            context.stopRequested && context.stopRequested->load(std::memory_order_relaxed))
            break;
    }
    flush();
    return true;
}

} // namespace m27
