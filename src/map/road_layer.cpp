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
    qint32 PREF = 0;
    qint32 roadKind = 0;
    qint32 RSN_NO = 0;
    qint32 management = 0;
    qint32 B01 = 0, B02 = 0, C01 = 0, C02 = 0, D01 = 0, D02 = 0;
};

// A section of the list of a link shared by several sections (TSCT).
struct ListedSection {
    FixedText<11> SCT_NO;
    SectionAttributes attributes;
};

FixedText<8> linkNumberOf(const FixedText<4>& node1, const FixedText<4>& node2) {
    FixedText<8> t;
    int n = 0;
    for (int i = 0, l = node1.length(); i < l; ++i)
        t.chars[std::size_t(n++)] = node1.chars[std::size_t(i)];
    for (int i = 0, l = node2.length(); i < l; ++i)
        t.chars[std::size_t(n++)] = node2.chars[std::size_t(i)];
    return t;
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
    QFont cenFont;
    QFont kpFont;
    QFont ndnFont;
    std::unique_ptr<ItemValueReader> upperReader;
    std::unique_ptr<ItemValueReader> lowerReader;
    std::vector<QLine> lines; // segments waiting for one drawLines call

    QString dataLabel(const QString& key, bool upper, ValueStyle* style) {
        const QString& item = upper ? snap.labels.UP_ITEM : snap.labels.DW_ITEM;
        if (hooks.dataLabelValue)
            return hooks.dataLabelValue(key, item, snap.shownKind(), style);
        ItemValueReader* reader = upper ? upperReader.get() : lowerReader.get();
        return reader ? reader->value(key, style) : QString();
    }

    void drawTick(QPainter& painter, QPoint through, QPoint toward, const QPen& linkPen) {
        const auto [a, b] =
            PROC_PERP_TICK(through.x(), through.y(), toward.x(), toward.y(), band.tickHalfLength);
        QPen pen(Qt::black, mmToPixels(0.25 * band.tickWidthFactor, snap.CRT_P));
        painter.setPen(pen);
        painter.drawLine(a, b);
        painter.setPen(linkPen);
    }
};

RoadLayer::RoadLayer(MapDataCache& data) : d(std::make_unique<Impl>(data)) {}
RoadLayer::~RoadLayer() = default;

RoadLayer::ScaleBand RoadLayer::scaleBand(qint64 Scale) {
    if (Scale <= 100000)
        return {7, 2.0, 1};
    if (Scale <= 200000)
        return {6, 1.5, 2};
    return {5, 1.0, 3};
}

void RoadLayer::beginDraw(const RenderSnapshot& snapshot, const RoadLayerHooks& hooks) {
    d->snap = snapshot;
    d->hooks = hooks;
    d->band = scaleBand(snapshot.Scale);
    d->cenFont = fontOf(snapshot.display.CEN_FNT);
    d->kpFont = fontOf(snapshot.display.KP_FNT);
    d->ndnFont = fontOf(snapshot.display.NDN_FNT);
    d->upperReader.reset();
    d->lowerReader.reset();
    const TableStore* store = d->data.store();
    if (store && !hooks.dataLabelValue) {
        if (snapshot.labels.UP_CHK)
            d->upperReader = std::make_unique<ItemValueReader>(*store, snapshot.labels.UP_ITEM,
                                                               snapshot.shownKind());
        if (snapshot.labels.DW_CHK)
            d->lowerReader = std::make_unique<ItemValueReader>(*store, snapshot.labels.DW_ITEM,
                                                               snapshot.shownKind());
    }
}

void RoadLayer::PROC_SCT_LABEL(QPainter& painter, int x, int y, const QString& t,
                               StoredColor classColor) {
    const RenderSnapshot& s = d->snap;
    const int kind = s.shownKind();
    const QString number =
        kind == 1 ? QStringLiteral("%1-%2").arg(t.mid(3, 4), t.mid(7, 4)) : t.mid(5, 5);
    painter.setFont(d->cenFont);
    const QColor fontColor = colorOf(s.display.CENCHK ? classColor : s.display.CEN_FNT.color);
    painter.setBrush(Qt::NoBrush);
    if (s.CB_SCTNO) {
        const int h = FUNC_ROUND(double(s.CRT_P) / 25.4 * 1.5 / 2);
        painter.setPen(fontColor);
        drawTextAt(painter, x + 2 * h, y - h, number);
    }
    const int boxPen = mmToPixels(0.2, s.CRT_P);
    const int dist = mmToPixels(5, s.CRT_P);
    const int gx = x + dist;
    const int gy = y + dist;

    // A white box with its text; the font is the one set for the row.
    auto drawRow = [&](int top, int H, const QString& text) {
        const int w = textWidth(painter, text);
        painter.setPen(QPen(Qt::white, boxPen));
        painter.setBrush(Qt::white);
        painter.drawRect(QRect(QPoint(gx, top), QPoint(gx + w - 1, top + H - 1)));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(fontColor);
        drawTextAt(painter, gx, top + (H - textHeight(painter)) / 2, text);
        return w;
    };
    auto drawLeader = [&](int H, int width) {
        painter.setPen(QPen(Qt::black, boxPen));
        painter.drawLine(QPoint(x, y), QPoint(gx, gy + H));
        painter.drawLine(QPoint(gx, gy + H), QPoint(gx + width, gy + H));
    };
    QFont smaller = d->cenFont;
    smaller.setItalic(true);
    smaller.setPointSize(qMax(1, d->cenFont.pointSize() - 1));

    if (s.CB_SCTTRF && s.RG_ShowSCT == 2) {
        const QString unitKey = d->data.unitSection(3, qint32(FUNC_STR_INT(t.mid(0, 5))),
                                                    qint32(FUNC_STR_INT(t.mid(5, 5))));
        const MapDataCache::TrafficRow& row = d->data.trafficRow(unitKey);
        QString line1;
        QString line2;
        if (row.C04 > 0) {
            if (!row.C_A3_11.isEmpty())
                line1 = QString::number(FUNC_STR_INT(row.C_A3_11));
            if (!row.C_D3_11.isEmpty())
                line2 = QString::number(FUNC_STR_INT(row.C_D3_11));
        }
        if (line1.isEmpty() || (s.CB_TRFSVY && row.C04 == 2))
            return;
        const bool estimated = row.C04 == 2;
        const int H = textHeight(painter);
        if (estimated) {
            painter.setFont(smaller);
            line1 += QLatin1Char(' ');
            if (!line2.isEmpty())
                line2 += QLatin1Char(' ');
        }
        const int w1 = drawRow(gy, H, line1);
        int w2 = 0;
        if (!line2.isEmpty() && (!s.CB_TRFSVY || row.C05 == 2))
            w2 = drawRow(gy + H + 1, H, line2);
        drawLeader(H, qMax(w1, w2));
        return;
    }
    if (!s.labels.UP_CHK && !s.labels.DW_CHK)
        return;
    const QString key = kind == 1 ? t
                                  : d->data.unitSection(kind, qint32(FUNC_STR_INT(t.mid(0, 5))),
                                                        qint32(FUNC_STR_INT(t.mid(5, 5))));
    ValueStyle upStyle = ValueStyle::Normal;
    ValueStyle dwStyle = ValueStyle::Normal;
    const QString upper = s.labels.UP_CHK ? d->dataLabel(key, true, &upStyle) : QString();
    const QString lower = s.labels.DW_CHK ? d->dataLabel(key, false, &dwStyle) : QString();
    if (upper.isEmpty() && lower.isEmpty())
        return;
    const int H = textHeight(painter);
    int w1 = 0;
    int w2 = 0;
    if (!upper.isEmpty()) {
        painter.setFont(upStyle == ValueStyle::Italic ? smaller : d->cenFont);
        w1 = drawRow(gy, H, upper);
    }
    if (!lower.isEmpty()) {
        painter.setFont(dwStyle == ValueStyle::Italic ? smaller : d->cenFont);
        w2 = drawRow(gy + H + 1, H, lower);
    }
    drawLeader(H, qMax(w1, w2));
}

bool RoadLayer::DrawRoad_TextFile(QPainter& painter, const RoadDrawContext& context, int TB_ID,
                                  QString* error) {
    MapDataCache& data = d->data;
    QString readError;
    const std::shared_ptr<const DecodedRoadMesh> mesh =
        data.roadMesh(context.meshIndex, context.meshCode, TB_ID, &readError);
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
    const int W = g.CRT_W;
    const int H = g.CRT_H;
    const int kind = s.RG_ShowSCT;
    std::shared_ptr<MeshTableRows> rows = data.tableRows(context.meshIndex);
    qint64 X0 = 0;
    qint64 Y0 = 0;
    OFF_SETXY(context.meshCode, X0, Y0);
    // Pixel of a mesh-local point: FUNC_ROUND((X0 + X - Origin_X) * X_SET).
    const qint64 offX = X0 - g.Origin_X;
    const qint64 offY = Y0 - g.Origin_Y;
    const double xSet = g.X_SET;
    const double ySet = g.Y_SET;
    const double crtH = double(H);
    auto px = [&](qint32 x) { return roundPixel(double(offX + x) * xSet); };
    auto py = [&](qint32 y) { return roundPixel(crtH - double(offY + y) * ySet); };

    FixedText<6> m2;
    m2.set(context.meshCode);
    const bool labelsWanted = s.CB_SCTNO || s.labels.UP_CHK || s.labels.DW_CHK;
    const bool endsWanted = labelsWanted || s.CHK_H27OD;
    const int linePx0 = lineWidthToPixels(display.LINWID, s.CRT_P);

    painter.setBrush(Qt::NoBrush);
    painter.setFont(d->cenFont);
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
                    attrs = {a->PREF, a->DR_CD, a->RSN_NO, a->KNR_CD, a->B01,
                             a->B02,  a->C01,   a->C02,    a->D01,    a->D02};
                }
                // A section the directory lacks keeps the attributes before it.
            }
        } else {
            attrs = {};
            attrs.roadKind = link.roadKind;
            attrs.management = FUNC_KNR_CONV(link.managementCode);
        }
        // c, d. colour and draw flag
        const StoredColor classColor = FUNC_ROAD_COLOR(display, attrs.roadKind, attrs.management);
        StoredColor color = classColor;
        bool draw =
            roadDrawFlag(s.CB_DR, attrs.roadKind, link.serviceCode, hasSection, display.MIKYO);
        // e. added links
        if (draw && display.CHKLINKIns && link.node1.chars[0] == 'Z')
            color = kAddedLinkColor;
        // f. ranks
        int width = display.LINWID;
        if (draw && s.rank.CHK_Rank && d->hooks.PROC_RANK_JUDGE)
            d->hooks.PROC_RANK_JUDGE(link.sectionNo.toString(), color, width, draw);
        if (draw && s.linkRank.CHK_Rank && d->hooks.PROC_LINKRANK_JUDGE)
            d->hooks.PROC_LINKRANK_JUDGE(context.meshCode, link.node1.toString(),
                                         link.node2.toString(), draw, width, color);
        // g. pen
        const StoredColor penColor =
            (draw && display.CHKNoCEN && hasSection) ? kNoCensusPenColor : color;
        const int penWidth = width == display.LINWID ? linePx0 : lineWidthToPixels(width, s.CRT_P);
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
                for (const FixedText<11>& sct : it->second) {
                    bool known = false;
                    for (const ListedSection& l : listed)
                        known = known || l.SCT_NO == sct;
                    if (known)
                        continue;
                    ListedSection l{sct, {}};
                    if (const SectionAttributes* a = data.section(sct, *rows, context.meshCode))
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
                startTick = startTick || e.ORG == 1 || e.DST == 1;
                endTick = endTick || e.ORG == 2 || e.DST == 2;
                anyObs = anyObs || e.OBS == 2;
            }
        }
        // k, l. the walk
        const LocalPoint* points = mesh->points.data() + link.firstPoint;
        const int walked = int(link.walked);
        if (draw && walked >= 2) {
            const int left = px(link.minX), right = px(link.maxX);
            const int top = py(link.maxY), bottom = py(link.minY);
            const bool onImage = !(right < 0 || left > W || bottom < 0 || top > H);
            const bool needPixels = onImage || (s.CHK_H27OD && (startTick || endTick));
            if (needPixels) {
                pixels.resize(walked);
                for (int i = 0; i < walked; ++i)
                    pixels[i] = QPoint(px(points[i].x), py(points[i].y));
            }
            if (onImage) {
                D_DR r;
                r.M2 = m2;
                r.LinkNo = linkNumberOf(link.node1, link.node2);
                r.LinkIT = link.linkClass;
                r.LinkTK = link.serviceCode;
                r.SCT_NO = link.sectionNo;
                r.Color = color;
                r.HKN_N = qint16(qBound(-32768, link.pointCount, 32767));
                r.PREF = qint8(attrs.PREF);
                r.DR_CD = qint8(attrs.roadKind);
                r.RSN = attrs.RSN_NO;
                r.B01 = attrs.B01, r.B02 = attrs.B02, r.C01 = attrs.C01, r.C02 = attrs.C02;
                r.D01 = attrs.D01, r.D02 = attrs.D02;
                for (int k = 2; k <= walked; ++k) {
                    const QPoint a = pixels[k - 2];
                    const QPoint b = pixels[k - 1];
                    if (FUNC_SEG_VISIBLE(0, 0, W, H, a.x(), a.y(), b.x(), b.y())) {
                        lines.push_back(QLine(a, b));
                        r.XS = a.x(), r.YS = a.y(), r.XE = b.x(), r.YE = b.y();
                        r.RXS = points[k - 2].x, r.RYS = points[k - 2].y;
                        r.RXE = points[k - 1].x, r.RYE = points[k - 1].y;
                        r.R_CNT = qint16(k - 1);
                        if (listed.isEmpty()) {
                            context.Dsp_DRM->PROC_DSP_ADD(r);
                        } else {
                            D_DR shared = r;
                            for (const ListedSection& l : listed) {
                                shared.SCT_NO = l.SCT_NO;
                                shared.PREF = qint8(l.attributes.PREF);
                                shared.DR_CD = qint8(l.attributes.DR_CD);
                                shared.RSN = l.attributes.RSN_NO;
                                shared.B01 = l.attributes.B01, shared.B02 = l.attributes.B02;
                                shared.C01 = l.attributes.C01, shared.C02 = l.attributes.C02;
                                shared.D01 = l.attributes.D01, shared.D02 = l.attributes.D02;
                                context.Dsp_DRM->PROC_DSP_ADD(shared);
                            }
                        }
                    }
                    if (k == 2 && s.CHK_H27OD && startTick) {
                        flush();
                        d->drawTick(painter, pixels[0], pixels[1], pen);
                    }
                }
            } else if (s.CHK_H27OD && startTick) {
                flush();
                d->drawTick(painter, pixels[0], pixels[1], pen);
            }
            // n. labels and the end tick
            if (hasSection && anyObs && labelsWanted) {
                flush();
                for (const SectionEndRow& e : *ends) {
                    if (e.OBS != 2)
                        continue;
                    PROC_SCT_LABEL(painter, px(e.OBS_X), py(e.OBS_Y), e.KKN_NO.toString(),
                                   classColor);
                }
                painter.setBrush(Qt::NoBrush);
                painter.setPen(pen);
            }
            if (s.CHK_H27OD && endTick) {
                flush();
                d->drawTick(painter, pixels[walked - 1], pixels[walked - 2], pen);
            }
        } else if (draw && hasSection && anyObs && labelsWanted) {
            flush();
            for (const SectionEndRow& e : *ends) {
                if (e.OBS == 2)
                    PROC_SCT_LABEL(painter, px(e.OBS_X), py(e.OBS_Y), e.KKN_NO.toString(),
                                   classColor);
            }
            painter.setBrush(Qt::NoBrush);
            painter.setPen(pen);
        }
        if (draw && (display.CHKRSNNo || display.OTHCHK_Base || display.NDPCHK || display.NDNCHK))
            flush();
        if (draw) {
            // Route plates (in-house)
            if (display.CHKRSNNo && s.routeTableOpen && attrs.roadKind == 3 && hasSection) {
                data.loadRoutePlates(*rows, context.meshCode);
                auto it = rows->routePlates->find(nodes);
                const RoutePlateRow* plate = nullptr;
                if (it != rows->routePlates->end()) {
                    for (const RoutePlateRow& p : it->second) {
                        if (p.SCT_NO == link.sectionNo) {
                            plate = &p;
                            break;
                        }
                    }
                }
                if (plate && plate->RSN_ID % d->band.plateSpacing == 0) {
                    const int cx = px(plate->RSN_X);
                    const int cy = py(plate->RSN_Y);
                    QFont f = d->cenFont;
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
                    const QString text = QString::number(attrs.RSN_NO);
                    drawTextAt(painter, cx - textWidth(painter, text) / 2,
                               cy - textHeight(painter) / 2, text);
                    painter.setFont(d->cenFont);
                    painter.setPen(pen);
                }
            }
            // Kilometre posts
            if (display.OTHCHK_Base && display.KPCHK &&
                (attrs.roadKind == 1 || attrs.roadKind == 3)) {
                data.loadPosts(*rows, context.meshCode);
                auto it = rows->posts->find(nodes);
                if (it != rows->posts->end() && !it->second.empty()) {
                    painter.setFont(d->kpFont);
                    painter.setPen(colorOf(display.KP_FNT.color));
                    painter.setBrush(Qt::NoBrush);
                    for (const KilometrePost& post : it->second) {
                        const int x = px(post.X);
                        const int y = py(post.Y);
                        drawTextAt(painter, x - textWidth(painter, post.NO) / 2,
                                   y - textHeight(painter) / 2, post.NO);
                    }
                    painter.setFont(d->cenFont);
                    painter.setPen(pen);
                }
            }
            // o. nodes
            if (display.NDPCHK || display.NDNCHK) {
                data.loadNodes(*rows, context.meshCode);
                painter.setFont(d->ndnFont);
                painter.setPen(QPen(Qt::black, 1));
                painter.setBrush(Qt::NoBrush);
                for (const FixedText<4>* node : {&link.node1, &link.node2}) {
                    auto it = rows->nodes->find(nodeKey(*node));
                    if (it == rows->nodes->end())
                        continue;
                    const int x = px(it->second.ND_X);
                    const int y = py(it->second.ND_Y);
                    if (display.NDPCHK) {
                        const double r = (double(s.CRT_P) / 25.4) / 1.5;
                        painter.drawEllipse(
                            QRect(QPoint(FUNC_ROUND(x - r), FUNC_ROUND(y - r)),
                                  QPoint(FUNC_ROUND(x + r) - 1, FUNC_ROUND(y + r) - 1)));
                    }
                    if (display.NDNCHK) {
                        const QString text = node->toString();
                        const int a = it->second.ND_X == 10000 ? textWidth(painter, text) : 0;
                        const int b = it->second.ND_Y == 0 ? textHeight(painter) : 0;
                        painter.setPen(colorOf(display.NDN_FNT.color));
                        drawTextAt(painter, x - a, y - b, text);
                        painter.setPen(QPen(Qt::black, 1));
                    }
                }
                painter.setFont(d->cenFont);
                painter.setPen(pen);
            }
        }
        // p. next link
        previous = link.sectionNo;
        ++linkCounter;
        if (context.DRAW_INT > 0 && linkCounter % context.DRAW_INT == 0 && context.Draw_Can &&
            context.Draw_Can->load(std::memory_order_relaxed))
            break;
    }
    flush();
    return true;
}

} // namespace m27
