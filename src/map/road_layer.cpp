#include "map/road_layer.h"

#include "core/mesh_code.h"
#include "core/text_number.h"
#include "data/value_lookup.h"
#include "map/draw_style.h"
#include "map/repeated_line_filter.h"
#include "map/road_class.h"
#include "map/segment_geometry.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QSet>
#include <QStaticText>
#include <QVarLengthArray>
#include <optional>
#include <span>

namespace m27 {

namespace {

// Drawing intervals of the road groups [links between stop checks] before
// the scale factor.
constexpr int kGroupInterval[6] = {0, 40, 40, 60, 60, 400};

// Red is the low byte, then green, then blue: 33023 = 255 + 128 * 256, and 16776960 = 255 * 256 +
// 255 * 65536.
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

// Joins the two node numbers without filler, so "0012" and "0345" give "00120345". Two nodes of at
// most four characters fit the eight exactly.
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

// The advance counts a trailing blank too, so the box of an estimated value comes out one blank
// wider.
int textWidth(QPainter& painter, const QString& text) {
    return painter.fontMetrics().horizontalAdvance(text);
}

// Depends on the font the painter has at the moment, so the font has to be set before a row or
// plate is measured.
int textHeight(QPainter& painter) {
    return painter.fontMetrics().height();
}

// One mesh of one road group being drawn: its rows, the pixel mapping of
// its points, the pen of its links and the segments waiting for that pen.
struct MeshWalk {
    MeshWalk(QPainter& p, const RoadDrawContext& c, const RenderSnapshot& s,
             std::vector<QLine>& pending, RepeatedLineFilter& repeatFilter)
        : painter(p), context(c), lines(pending), repeats(repeatFilter) {
        const ViewGeometry& g = s.geometry;
        imageWidth = g.imageWidth;
        imageHeight = g.imageHeight;
        qint64 westX = 0;
        qint64 southY = 0;
        meshOrigin(c.meshCode, westX, southY);
        offX = westX - g.originX;
        offY = southY - g.originY;
        scaleX = g.pixelsPerUnitX;
        scaleY = g.pixelsPerUnitY;
        imageBottom = double(imageHeight);
        meshKey.set(c.meshCode);
        labelsWanted = s.sectionNumbers || s.labels.upperShown || s.labels.lowerShown;
        endsWanted = labelsWanted || s.sectionEndTicks;
        defaultPenWidth = lineWidthToPixels(s.display.roadLineWidth, s.dpi);
        pen.setJoinStyle(Qt::RoundJoin);
        previous.set("0", 1);
        lines.clear();
        repeats.newRun();
    }

    // Pixel of a mesh-local point: roundHalfAway((westX + x - originX) * pixelsPerUnitX).
    int px(qint32 x) const { return roundHalfAway(double(offX + x) * scaleX); }
    // Map y grows upwards and pixel y downwards, hence the subtraction from the bottom: in an
    // image 600 high, a point 100 pixels above the origin lands on row 500.
    int py(qint32 y) const { return roundHalfAway(imageBottom - double(offY + y) * scaleY); }

    // Whether every point of the mesh lies on the image. Then each pixel is
    // above -0.5 before rounding, so that adding a half and truncating is
    // the rounding, and no link or segment needs the test against the image.
    void checkWholeMeshOnImage(const DecodedRoadMesh& mesh) {
        wholeMeshOnImage = !mesh.links.empty() && px(mesh.minX) >= 0 &&
                           px(mesh.maxX) <= imageWidth && py(mesh.maxY) >= 0 &&
                           py(mesh.minY) <= imageHeight;
    }
    // Whether the lines that repeat one of their run are left out. That pays
    // where a mesh holds more shape points than it covers pixels (a wide
    // view: most segments then fall on pixel pairs drawn already); in a
    // closer view few repeat, and looking for them would cost more than the
    // painter saves. A printed page keeps every line: there the painter
    // draws each as a path of its own, which a viewer may smooth.
    void chooseRepeatFilter(const DecodedRoadMesh& mesh, bool printing) {
        const double meshPixels = (double(kMeshUnits) * scaleX) * (double(kMeshUnits) * scaleY);
        leaveOutRepeats = !printing && double(mesh.points.size()) > meshPixels;
    }
    int pxOnImage(qint32 x) const { return int(double(offX + x) * scaleX + 0.5); }
    int pyOnImage(qint32 y) const { return int(imageBottom - double(offY + y) * scaleY + 0.5); }

    // A segment on the image, drawn with the segments of its pen's run.
    void addLine(QPoint a, QPoint b) {
        if (!leaveOutRepeats || repeats.isNew(a, b))
            lines.push_back(QLine(a, b));
    }

    // Segments of one pen are drawn together. Whatever is drawn next begins
    // a new run.
    void flush() {
        if (!lines.empty()) {
            painter.drawLines(lines.data(), int(lines.size()));
            lines.clear();
        }
        repeats.newRun();
    }

    QPainter& painter;
    const RoadDrawContext& context;
    std::shared_ptr<MeshTableRows> rows;
    // The link values of this mesh while a link rank map is drawn.
    const LinkValues::MeshValues* linkValues = nullptr;
    FixedText<6> meshKey;
    int imageWidth = 0;
    int imageHeight = 0;
    qint64 offX = 0;
    qint64 offY = 0;
    double scaleX = 0;
    double scaleY = 0;
    double imageBottom = 0;
    bool labelsWanted = false;
    bool endsWanted = false;
    bool wholeMeshOnImage = false;
    int defaultPenWidth = 1;
    QPen pen{Qt::blue, 1};
    StoredColor penColorSet = -1;
    int penWidthSet = -1;
    std::vector<QLine>& lines;
    RepeatedLineFilter& repeats;
    bool leaveOutRepeats = false;
    // The section of the link before and the attributes in force.
    FixedText<11> previous;
    LinkAttributes attributes;
};

// How a link is drawn.
struct LinkStyle {
    LinkAttributes attributes;
    StoredColor classColor = 0; // the colour of its class, for its labels and plate
    StoredColor color = 0;      // after added links and ranks
    bool draw = false;
    int width = 0; // [1/100 mm]
};

// The section-end rows of a link and what they ask for.
struct SectionEnds {
    // Points into the section-end table of the mesh rows, so it is good only while that table
    // stays loaded. Null when the link has no rows, and then the three flags are false too.
    const std::vector<SectionEndRow>* rows = nullptr;
    bool startTick = false;
    bool endTick = false;
    bool anyObservation = false; // an observation point to label
};

} // namespace

struct RoadLayer::Impl {
    explicit Impl(MapDataCache& cache) : data(cache) {}

    MapDataCache& data;
    RenderSnapshot snap;
    RoadLayerHooks hooks;
    ScaleBand band{7, 2.0, 1, 0.75};
    QFont labelFont;
    QFont postFont;
    QFont nodeFont;
    std::unique_ptr<ItemValueReader> upperReader;
    std::unique_ptr<ItemValueReader> lowerReader;
    // The rank map's values, and the rule's outcome for the section of the
    // link before (consecutive links mostly share their section).
    std::shared_ptr<const SectionItemNumbers> rankNumbers;
    // The link rank map's values.
    std::shared_ptr<const LinkValues> linkValues;
    struct RankedSection {
        FixedText<11> section;
        StoredColor color = 0;
        int width = 0;
        bool draw = false;
        StoredColor colorBefore = -1;
        int widthBefore = -1;
    } lastRanked;
    std::vector<QLine> lines; // segments waiting for one drawLines call
    RepeatedLineFilter repeats;
    // The section numbers at the observation points, laid out once they are
    // drawn a second time: a city view draws hundreds of them at every
    // redraw, while laying one out costs more than drawing it once. Kept
    // while the painter's font and the image's resolution stay the same, and
    // for a bounded number of numbers (a long session pans over many).
    static constexpr qsizetype kMostNumberTexts = 20000;
    QSet<QString> numbersDrawnOnce;
    QHash<QString, QStaticText> numberTexts;
    QFont numberTextsFont;
    int numberTextsDpi = 0;

    // Draws a section number with its top-left corner at (left, top), on the
    // baseline drawTextAt takes. A printed page draws it as any text.
    void drawNumberText(QPainter& painter, int left, int top, const QString& number) {
        if (snap.printing) {
            drawTextAt(painter, left, top, number);
            return;
        }
        const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
        // A laid-out text fits one font and one resolution, so a change of either empties both
        // tables. Their sizes are added for the limit: 15000 laid out and 5001 seen once also
        // start afresh.
        if (numberTextsFont != painter.font() || numberTextsDpi != dpi ||
            numberTexts.size() + numbersDrawnOnce.size() > kMostNumberTexts) {
            numberTexts.clear();
            numbersDrawnOnce.clear();
            numberTextsFont = painter.font();
            numberTextsDpi = dpi;
        }
        auto it = numberTexts.find(number);
        if (it == numberTexts.end()) {
            // The first time a number comes up it is drawn as ordinary text and only noted; the
            // second time it is laid out and moves to numberTexts; from the third time on the
            // layout is reused.
            if (!numbersDrawnOnce.contains(number)) {
                numbersDrawnOnce.insert(number);
                drawTextAt(painter, left, top, number);
                return;
            }
            numbersDrawnOnce.remove(number);
            QStaticText text(number);
            // Without this the text would be examined for markup, since the default format detects
            // rich text by itself.
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), painter.font());
            it = numberTexts.insert(number, text);
        }
        const QFontMetrics metrics = painter.fontMetrics();
        // drawStaticText takes the top edge and adds the fractional ascent itself, while
        // drawTextAt uses the whole-pixel one. Subtracting the fractional ascent puts both on one
        // baseline: with top 100 and ascents of 12 and 11.6, the baseline is 112 and the position
        // 100.4.
        const double baseline = top + metrics.ascent();
        painter.drawStaticText(QPointF(left, baseline - QFontMetricsF(metrics).ascent()), *it);
    }

    // The hook goes before the readers. Without a hook or a reader the text is empty and style
    // keeps the value the caller gave it, which is why callers set it to Normal first.
    QString dataLabel(const QString& key, bool upper, ValueStyle* style) {
        const QString& item = upper ? snap.labels.upperItem : snap.labels.lowerItem;
        if (hooks.dataLabelValue)
            return hooks.dataLabelValue(key, item, snap.shownKind(), style);
        ItemValueReader* reader = upper ? upperReader.get() : lowerReader.get();
        return reader ? reader->value(key, style) : QString();
    }

    // Callers flush the waiting lines first, or these would be painted over the tick later. The
    // link pen is put back at the end, so the record in MeshWalk stays true. For print, a half
    // length of 7 at 96 px per inch becomes int(7 * 600 / 96 + 0.5) = 44 pixels at 600.
    void drawTick(QPainter& painter, QPoint through, QPoint toward, const QPen& linkPen) {
        // A printed tick keeps the length it has on the screen, in printer
        // pixels, and is drawn bolder.
        const int halfLength =
            snap.printing ? int(band.tickHalfLength * double(snap.dpi) / snap.screenDpi + 0.5)
                          : band.tickHalfLength;
        const auto [a, b] =
            perpendicularTick(through.x(), through.y(), toward.x(), toward.y(), halfLength);
        // On the screen the width grows with the band's factor, so a factor of 2.0 gives 0.5 mm;
        // on paper the band states the width in millimetres directly.
        const double widthMm = snap.printing ? band.printTickWidth : 0.25 * band.tickWidthFactor;
        QPen pen(Qt::black, mmToPixels(widthMm, snap.dpi));
        painter.setPen(pen);
        painter.drawLine(a, b);
        painter.setPen(linkPen);
    }
    // The section attributes (looked up once per run of one section), the
    // class colour, the draw flag, added links and the rank rules.
    // `section` is the link's row of the section directory (null when the
    // directory lacks it).
    LinkStyle styleLink(MeshWalk& m, const DecodedLink& link, const SectionAttributes* section) {
        const DisplaySettings& display = snap.display;
        const bool hasSection = !link.sectionNo.isEmpty();
        LinkAttributes& attrs = m.attributes;
        if (hasSection) {
            // Links of one section in a row reuse attrs. drawRoads stores the section after each
            // link, an empty one included, so a link without a section ends the run and the next
            // section is looked up again.
            if (link.sectionNo != m.previous) {
                if (const SectionAttributes* a = section) {
                    attrs = {a->prefecture,       a->roadKind,          a->routeNumber,
                             a->managementCode,   a->roadUnitFirst,     a->roadUnitSecond,
                             a->trafficUnitFirst, a->trafficUnitSecond, a->speedUnitFirst,
                             a->speedUnitSecond};
                }
                // A section the directory lacks keeps the attributes before it.
            }
        } else {
            // Without a section the kind and management code come from the map data. The route and
            // unit numbers go back to 0, so that no values of an earlier section get into this
            // link's records.
            attrs = {};
            attrs.roadKind = link.roadKind;
            attrs.management = managementCodeOfMapCode(link.managementCode);
        }
        LinkStyle style;
        style.attributes = attrs;
        style.classColor = roadColor(display, attrs.roadKind, attrs.management);
        style.color = style.classColor;
        style.draw = roadDrawFlag(snap.roadGroups, attrs.roadKind, link.serviceCode, hasSection,
                                  display.showRoadsNotInService);
        // Only the first node's leading 'Z' is tested. classColor stays as it was, so labels and
        // plates keep the colour of the road class.
        if (style.draw && display.colorAddedLinks && link.node1.chars[0] == 'Z')
            style.color = kAddedLinkColor;
        style.width = display.roadLineWidth;
        // The rank rules come after the added-link colour and may replace it. The link rank map
        // comes last and wins where both maps set the same property, but a link the first rule
        // dropped does not reach it.
        if (style.draw && snap.rank.showMap)
            applyRankClasses(link.sectionNo, style);
        if (style.draw && snap.linkRank.showMap)
            applyLinkRankClasses(m, link, style);
        return style;
    }

    // The class rule of the link rank map, from the link values read once
    // for every link. A link without a value falls in no class.
    void applyLinkRankClasses(const MeshWalk& m, const DecodedLink& link, LinkStyle& style) {
        if (hooks.applyLinkRankClasses) {
            // This hook takes its results in the order draw, width, colour, the reverse of
            // applyRankRule; a change to either call has to keep them apart.
            hooks.applyLinkRankClasses(m.context.meshCode, link.node1.toString(),
                                       link.node2.toString(), style.draw, style.width, style.color);
            return;
        }
        applyRankRule(snap.linkRankSet, LinkValues::value(m.linkValues, link.node1, link.node2),
                      style.color, style.width, style.draw);
    }

    // The class rule of the rank map, from the item's numbers read once for
    // every section.
    void applyRankClasses(const FixedText<11>& section, LinkStyle& style) {
        if (hooks.applyRankClasses) {
            hooks.applyRankClasses(section.toString(), style.color, style.width, style.draw);
            return;
        }
        // Without numbers the link keeps its plain style, rather than being treated as lying
        // outside every class.
        if (!rankNumbers)
            return;
        RankedSection& last = lastRanked;
        // Colour and width on entry belong to the key because links of one section can arrive with
        // different ones: an added link comes in with kAddedLinkColor, its neighbour with the
        // class colour.
        if (section == last.section && style.color == last.colorBefore &&
            style.width == last.widthBefore) {
            style.color = last.color;
            style.width = last.width;
            style.draw = last.draw;
            return;
        }
        // The key is stored before the rule runs, because the rule overwrites style.color and
        // style.width.
        last.section = section;
        last.colorBefore = style.color;
        last.widthBefore = style.width;
        // A link without a section has no value and so matches no class: it takes othersColor when
        // the set shows others and is not drawn otherwise.
        const std::optional<double> value =
            section.isEmpty() ? std::nullopt
                              : rankNumbers->value(section.chars.data(), section.length());
        applyRankRule(snap.rankSet, value, style.color, style.width, style.draw);
        last.color = style.color;
        last.width = style.width;
        last.draw = style.draw;
    }

    // The link's pen. Up to 3 pixels the pen has square caps, which cover
    // the joins and let the painter draw straight lines without building
    // outlines; wider (rank) pens keep round caps.
    void setLinkPen(MeshWalk& m, const LinkStyle& style, bool hasSection) {
        const DisplaySettings& display = snap.display;
        // The aqua replaces even a rank colour, but only in the pen. style.color is left alone,
        // and that is what the link records store.
        const StoredColor penColor = (style.draw && display.unassignedRoutesOnly && hasSection)
                                         ? kNoCensusPenColor
                                         : style.color;
        // The common width was converted once for the mesh; only a width changed by a rank rule is
        // converted here.
        const int penWidth = style.width == display.roadLineWidth
                                 ? m.defaultPenWidth
                                 : lineWidthToPixels(style.width, snap.dpi);
        if (penColor == m.penColorSet && penWidth == m.penWidthSet)
            return;
        // The waiting lines were queued for the old pen, so they have to be drawn before the
        // painter gets the new one.
        m.flush();
        m.pen.setColor(colorOf(penColor));
        m.pen.setWidth(penWidth);
        m.pen.setCapStyle(penWidth <= 3 ? Qt::SquareCap : Qt::RoundCap);
        m.painter.setPen(m.pen);
        m.penColorSet = penColor;
        m.penWidthSet = penWidth;
    }

    // Collects what the link's section ends ask for under the section kind shown. A link without
    // rows gives the default result, with no ticks and no labels.
    SectionEnds findSectionEnds(MeshWalk& m, NodePairKey nodes) {
        SectionEnds ends;
        const int kind = snap.shownSectionKind;
        MeshTableRows& rows = *m.rows;
        // Has to come before the lookup, which dereferences the table of this kind.
        data.loadSectionEnds(rows, m.context.meshCode, kind);
        auto it = rows.sectionEnds[std::size_t(kind)]->find(nodes);
        if (it == rows.sectionEnds[std::size_t(kind)]->end())
            return ends;
        ends.rows = &it->second;
        for (const SectionEndRow& e : it->second) {
            // Code 1 means the link's first point and 2 its last. A row with origin 1 and
            // destination 2 therefore asks for ticks at both ends, and several rows on one link
            // add up.
            ends.startTick = ends.startTick || e.origin == 1 || e.destination == 1;
            ends.endTick = ends.endTick || e.origin == 2 || e.destination == 2;
            ends.anyObservation = ends.anyObservation || e.observation == 2;
        }
        return ends;
    }

    // The walk of a drawn link of two points or more: its pixels, its
    // segments on the image with their records, and the tick at its start.
    // `pixels` keeps the points for the end tick.
    void drawLinkSegments(MeshWalk& m, const DecodedRoadMesh& mesh, const DecodedLink& link,
                          const LinkStyle& style,
                          std::span<const MapDataCache::SharedSection> listed,
                          const SectionEnds& ends, QVarLengthArray<QPoint, 64>& pixels) {
        const LocalPoint* points = mesh.points.data() + link.firstPoint;
        const int walked = int(link.walked);
        const bool onImage = m.wholeMeshOnImage || [&] {
            const int left = m.px(link.minX), right = m.px(link.maxX);
            const int top = m.py(link.maxY), bottom = m.py(link.minY);
            return !(right < 0 || left > m.imageWidth || bottom < 0 || top > m.imageHeight);
        }();
        const bool startTick = snap.sectionEndTicks && ends.startTick;
        const bool needPixels =
            onImage || (snap.sectionEndTicks && (ends.startTick || ends.endTick));
        if (needPixels) {
            pixels.resize(walked);
            if (m.wholeMeshOnImage) {
                for (int i = 0; i < walked; ++i)
                    pixels[i] = QPoint(m.pxOnImage(points[i].x), m.pyOnImage(points[i].y));
            } else {
                for (int i = 0; i < walked; ++i)
                    pixels[i] = QPoint(m.px(points[i].x), m.py(points[i].y));
            }
        }
        if (!onImage) {
            if (startTick) {
                m.flush();
                drawTick(m.painter, pixels[0], pixels[1], m.pen);
            }
            return;
        }
        const LinkAttributes& attrs = style.attributes;
        LinkRecord r;
        r.meshCode = m.meshKey;
        r.linkNumber = linkNumberOf(link.node1, link.node2);
        r.linkClass = link.linkClass;
        r.serviceCode = link.serviceCode;
        r.sectionNo = link.sectionNo;
        r.color = style.color;
        r.pointCount = qint16(qBound(-32768, link.pointCount, 32767));
        r.prefecture = qint8(attrs.prefecture);
        r.roadKind = qint8(attrs.roadKind);
        r.routeNumber = attrs.routeNumber;
        r.roadUnitFirst = attrs.roadUnitFirst, r.roadUnitSecond = attrs.roadUnitSecond,
        r.trafficUnitFirst = attrs.trafficUnitFirst, r.trafficUnitSecond = attrs.trafficUnitSecond;
        r.speedUnitFirst = attrs.speedUnitFirst, r.speedUnitSecond = attrs.speedUnitSecond;
        // A printed page records no segments: nothing is picked on paper.
        LinkBuffer* buffer = m.context.linkBuffer;
        for (int k = 2; k <= walked; ++k) {
            const QPoint a = pixels[k - 2];
            const QPoint b = pixels[k - 1];
            const bool onSurface =
                m.wholeMeshOnImage ||
                segmentMeetsRect(0, 0, m.imageWidth, m.imageHeight, a.x(), a.y(), b.x(), b.y());
            if (onSurface)
                m.addLine(a, b);
            if (onSurface && buffer) {
                r.startX = a.x(), r.startY = a.y(), r.endX = b.x(), r.endY = b.y();
                r.localStartX = points[k - 2].x, r.localStartY = points[k - 2].y;
                r.localEndX = points[k - 1].x, r.localEndY = points[k - 1].y;
                r.segmentNumber = qint16(k - 1);
                if (listed.empty()) {
                    buffer->append(r);
                } else {
                    // One record for each section sharing the link.
                    LinkRecord shared = r;
                    for (const MapDataCache::SharedSection& l : listed) {
                        static const SectionAttributes kNone;
                        const SectionAttributes& a = l.attributes ? *l.attributes : kNone;
                        shared.sectionNo = l.sectionNo;
                        shared.prefecture = qint8(a.prefecture);
                        shared.roadKind = qint8(a.roadKind);
                        shared.routeNumber = a.routeNumber;
                        shared.roadUnitFirst = a.roadUnitFirst,
                        shared.roadUnitSecond = a.roadUnitSecond;
                        shared.trafficUnitFirst = a.trafficUnitFirst,
                        shared.trafficUnitSecond = a.trafficUnitSecond;
                        shared.speedUnitFirst = a.speedUnitFirst,
                        shared.speedUnitSecond = a.speedUnitSecond;
                        buffer->append(shared);
                    }
                }
            }
            if (k == 2 && startTick) {
                m.flush();
                drawTick(m.painter, pixels[0], pixels[1], m.pen);
            }
        }
    }

    // The labels at the link's observation points.
    void drawObservationLabels(MeshWalk& m, const std::vector<SectionEndRow>& ends,
                               StoredColor classColor) {
        for (const SectionEndRow& e : ends) {
            if (e.observation == 2)
                drawSectionLabel(m.painter, m.px(e.observationX), m.py(e.observationY),
                                 e.sectionKey.toString(), classColor);
        }
        // The label leaves its own pen and brush behind. The font is not put back, because the
        // steps that write text set their own.
        m.painter.setBrush(Qt::NoBrush);
        m.painter.setPen(m.pen);
    }

    // The route plate of a national road's section (in-house), every
    // plateSpacing-th one of the scale band.
    void drawRoutePlate(MeshWalk& m, const DecodedLink& link, NodePairKey nodes,
                        const LinkStyle& style) {
        MeshTableRows& rows = *m.rows;
        data.loadRoutePlates(rows, m.context.meshCode);
        auto it = rows.routePlates->find(nodes);
        const RoutePlateRow* plate = nullptr;
        if (it != rows.routePlates->end()) {
            // The node pair can carry plates of several sections; the first one with this link's
            // section number counts.
            for (const RoutePlateRow& p : it->second) {
                if (p.sectionNo == link.sectionNo) {
                    plate = &p;
                    break;
                }
            }
        }
        // Thins the plates by their serial number: a spacing of 3 keeps 3, 6 and 9, a spacing of 1
        // keeps them all.
        if (!plate || plate->serial % band.plateSpacing != 0)
            return;
        QPainter& painter = m.painter;
        const int cx = m.px(plate->x);
        const int cy = m.py(plate->y);
        QFont f = labelFont;
        f.setPointSize(9);
        painter.setFont(f);
        painter.setPen(QPen(colorOf(style.classColor), 1));
        painter.setBrush(colorOf(style.classColor));
        // Measured with three digits whatever the route number is, so that the plates are equally
        // wide.
        const int w = textWidth(painter, QStringLiteral("999"));
        // On the screen the plate is 10 pixels high; on paper as high as its
        // 9-point text.
        const int h = snap.printing ? textHeight(painter) : 10;
        // Both corners belong to a QRect, hence the - 1 terms: with cx 100, cy 50, w 20 and h 10
        // it covers columns 90 to 109 and rows 45 to 54.
        painter.drawRect(
            QRect(QPoint(cx - w / 2, cy - h / 2), QPoint(cx + w / 2 - 1, cy + (h - 1) / 2)));
        f.setPointSize(8);
        painter.setFont(f);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::white);
        const QString text = QString::number(style.attributes.routeNumber);
        drawTextAt(painter, cx - textWidth(painter, text) / 2, cy - textHeight(painter) / 2, text);
        painter.setFont(labelFont);
        painter.setPen(m.pen);
    }

    void drawKilometrePosts(MeshWalk& m, NodePairKey nodes) {
        MeshTableRows& rows = *m.rows;
        data.loadPosts(rows, m.context.meshCode);
        auto it = rows.posts->find(nodes);
        // Returns before the painter is touched, so nothing needs restoring for a link without
        // posts.
        if (it == rows.posts->end() || it->second.empty())
            return;
        QPainter& painter = m.painter;
        painter.setFont(postFont);
        painter.setPen(colorOf(snap.display.kilometrePostFont.color));
        painter.setBrush(Qt::NoBrush);
        for (const KilometrePost& post : it->second) {
            const int x = m.px(post.x);
            const int y = m.py(post.y);
            drawTextAt(painter, x - textWidth(painter, post.number) / 2,
                       y - textHeight(painter) / 2, post.number);
        }
        painter.setFont(labelFont);
        painter.setPen(m.pen);
    }

    // The points and numbers of the link's two nodes.
    void drawNodes(MeshWalk& m, const DecodedLink& link) {
        const DisplaySettings& display = snap.display;
        MeshTableRows& rows = *m.rows;
        QPainter& painter = m.painter;
        data.loadNodes(rows, m.context.meshCode);
        painter.setFont(nodeFont);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        for (const FixedText<4>* node : {&link.node1, &link.node2}) {
            auto it = rows.nodes->find(nodeKey(*node));
            // A node the table lacks is passed over; the link's other node is still drawn.
            if (it == rows.nodes->end())
                continue;
            const int x = m.px(it->second.x);
            const int y = m.py(it->second.y);
            if (display.showNodePoints) {
                // A printed node point is a little larger: 0.8 mm, not 0.67 mm.
                const double r = snap.printing
                                     ? double(roundHalfAway(double(snap.dpi) / 25.4 / 1.25))
                                     : (double(snap.dpi) / 25.4) / 1.5;
                // On the screen at 96 px per inch r is 2.52, so around x = 100 the corners round
                // to 97 and 103 - 1 = 102, a box of six pixels.
                painter.drawEllipse(
                    QRect(QPoint(roundHalfAway(x - r), roundHalfAway(y - r)),
                          QPoint(roundHalfAway(x + r) - 1, roundHalfAway(y + r) - 1)));
            }
            if (display.showNodeNumbers) {
                const QString text = node->toString();
                // The number normally hangs to the right of and below the node. At x = 10000 it
                // moves left by its width and at y = 0 up by its height: a text 30 wide and 12
                // high at (200, 100) then starts at (170, 88).
                const int a = it->second.x == 10000 ? textWidth(painter, text) : 0;
                const int b = it->second.y == 0 ? textHeight(painter) : 0;
                painter.setPen(colorOf(display.nodeNumberFont.color));
                drawTextAt(painter, x - a, y - b, text);
                // Back to black for the circle of the second node.
                painter.setPen(QPen(Qt::black, 1));
            }
        }
        painter.setFont(labelFont);
        painter.setPen(m.pen);
    }

    // Label at an observation point (x, y) [px] with the row's number numberText.
    void drawSectionLabel(QPainter& painter, int x, int y, const QString& numberText,
                          StoredColor classColor);
};

RoadLayer::RoadLayer(MapDataCache& data) : d(std::make_unique<Impl>(data)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
RoadLayer::~RoadLayer() = default;

RoadLayer::ScaleBand RoadLayer::scaleBand(qint64 scaleDenominator) {
    // The limits are inclusive: 100000 still belongs to the first band, 100001 to the second.
    if (scaleDenominator <= 100000)
        return {7, 2.0, 1, 0.75};
    if (scaleDenominator <= 200000)
        return {6, 1.5, 2, 0.5};
    return {5, 1.0, 3, 0.25};
}

// Call it before beginDraw, which looks at the hooks to decide which values to load. A hook
// removed later would leave its built-in lookup without them.
void RoadLayer::setHooks(RoadLayerHooks hooks) {
    d->hooks = std::move(hooks);
}

// Readers and rank values of the last draw are dropped before new ones are made, so a switch
// turned off since then leaves nothing old behind.
void RoadLayer::beginDraw(const RenderSnapshot& snapshot) {
    const RoadLayerHooks& hooks = d->hooks;
    d->snap = snapshot;
    d->band = scaleBand(snapshot.scaleDenominator);
    d->labelFont = fontOf(snapshot.display.censusLabelFont);
    d->postFont = fontOf(snapshot.display.kilometrePostFont);
    d->nodeFont = fontOf(snapshot.display.nodeNumberFont);
    d->upperReader.reset();
    d->lowerReader.reset();
    d->rankNumbers.reset();
    // The memo's key does not contain the rank set, so without this an outcome under the old
    // classes could be applied to the new ones.
    d->lastRanked = {};
    if (snapshot.rank.showMap && !hooks.applyRankClasses && d->data.store())
        d->rankNumbers = d->data.itemNumbers(snapshot.rankSet.item);
    d->linkValues.reset();
    if (snapshot.linkRank.showMap && !hooks.applyLinkRankClasses)
        d->linkValues = d->data.linkValues();
    // Without a store, or with the hook set, the readers stay null; dataLabel then gives an empty
    // text or asks the hook.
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

// Draws the same label as the mesh walk, from the snapshot and fonts of the last beginDraw. It
// leaves the painter's font, pen and brush changed.
void RoadLayer::drawSectionLabel(QPainter& painter, int x, int y, const QString& numberText,
                                 StoredColor classColor) {
    d->drawSectionLabel(painter, x, y, numberText, classColor);
}

void RoadLayer::Impl::drawSectionLabel(QPainter& painter, int x, int y, const QString& numberText,
                                       StoredColor classColor) {
    const RenderSnapshot& s = snap;
    const int kind = s.shownKind();
    // Kind 1 shows two groups of four characters, the others the second group of five:
    // "12345678901" becomes "4567-8901", and "1234567890" becomes "67890".
    const QString number =
        kind == 1 ? QStringLiteral("%1-%2").arg(numberText.mid(3, 4), numberText.mid(7, 4))
                  : numberText.mid(5, 5);
    painter.setFont(labelFont);
    const QColor fontColor =
        colorOf(s.display.censusLabelsInClassColor ? classColor : s.display.censusLabelFont.color);
    painter.setBrush(Qt::NoBrush);
    if (s.sectionNumbers) {
        // Half of 1.5 mm in pixels: at 96 px per inch 2.83 rounds to 3, so the number starts 6
        // pixels right of the point and 3 above it.
        const int h = roundHalfAway(double(s.dpi) / 25.4 * 1.5 / 2);
        painter.setPen(fontColor);
        drawNumberText(painter, x + 2 * h, y - h, number);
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
        // height comes from the label font, so a row in the smaller font is centred in it: 14 in
        // 16 starts one pixel lower.
        drawTextAt(painter, gx, top + (height - textHeight(painter)) / 2, text);
        return w;
    };
    // Runs from the point to the lower left of the first row and on beneath it. With gy 100 and
    // height 16 the rows fill 100 to 115 and from 117 on, and the line takes row 116 between them.
    // Drawn last, so the white boxes do not cover it.
    auto drawLeader = [&](int height, int width) {
        painter.setPen(QPen(Qt::black, boxPen));
        painter.drawLine(QPoint(x, y), QPoint(gx, gy + height));
        painter.drawLine(QPoint(gx, gy + height), QPoint(gx + width, gy + height));
    };
    QFont smaller = labelFont;
    smaller.setItalic(true);
    // pointSize is -1 for a font sized in pixels, and setPointSize needs a value above 0, hence
    // the lower bound.
    smaller.setPointSize(qMax(1, labelFont.pointSize() - 1));

    // Each path through this block returns, so with traffic volumes shown for this kind the data
    // labels are not drawn.
    if (s.trafficVolumes && s.shownSectionKind == 2) {
        const QString unitKey = data.unitSection(3, qint32(readInt(numberText.mid(0, 5))),
                                                 qint32(readInt(numberText.mid(5, 5))));
        const MapDataCache::TrafficRow& row = data.trafficRow(unitKey);
        QString line1;
        QString line2;
        // With volumeKind 0 both lines stay empty, and the test below then draws nothing.
        if (row.volumeKind > 0) {
            if (!row.daytimeVolume.isEmpty())
                line1 = QString::number(readInt(row.daytimeVolume));
            if (!row.dailyVolume.isEmpty())
                line2 = QString::number(readInt(row.dailyVolume));
        }
        // The daytime volume decides for both rows: without it a daily volume alone is not shown.
        // Kind 2, the estimated volumes, drops out when only measured ones are wanted.
        if (line1.isEmpty() || (s.measuredOnly && row.volumeKind == 2))
            return;
        const bool estimated = row.volumeKind == 2;
        // Taken while the label font is still set, so estimated and measured rows are equally
        // high.
        const int height = textHeight(painter);
        if (estimated) {
            painter.setFont(smaller);
            line1 += QLatin1Char(' ');
            if (!line2.isEmpty())
                line2 += QLatin1Char(' ');
        }
        const int w1 = drawRow(gy, height, line1);
        int w2 = 0;
        // With measuredOnly set, the second row also needs observationKind 2; otherwise the first
        // row stands alone and w2 stays 0.
        if (!line2.isEmpty() && (!s.measuredOnly || row.observationKind == 2))
            w2 = drawRow(gy + height + 1, height, line2);
        drawLeader(height, qMax(w1, w2));
        return;
    }
    if (!s.labels.upperShown && !s.labels.lowerShown)
        return;
    // For kind 1 the number is the key itself. For the others its two groups of five are read as
    // integers and turned into the key of the unit section.
    const QString key = kind == 1 ? numberText
                                  : data.unitSection(kind, qint32(readInt(numberText.mid(0, 5))),
                                                     qint32(readInt(numberText.mid(5, 5))));
    ValueStyle upperStyle = ValueStyle::Normal;
    ValueStyle lowerStyle = ValueStyle::Normal;
    const QString upper = s.labels.upperShown ? dataLabel(key, true, &upperStyle) : QString();
    const QString lower = s.labels.lowerShown ? dataLabel(key, false, &lowerStyle) : QString();
    if (upper.isEmpty() && lower.isEmpty())
        return;
    const int height = textHeight(painter);
    int w1 = 0;
    int w2 = 0;
    if (!upper.isEmpty()) {
        painter.setFont(upperStyle == ValueStyle::Italic ? smaller : labelFont);
        w1 = drawRow(gy, height, upper);
    }
    if (!lower.isEmpty()) {
        painter.setFont(lowerStyle == ValueStyle::Italic ? smaller : labelFont);
        // The lower text keeps the second place even when the upper one is empty, so the leader
        // passes above it either way.
        w2 = drawRow(gy + height + 1, height, lower);
    }
    drawLeader(height, qMax(w1, w2));
}

bool RoadLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) {
    const int intervalFactor = mesh.snapshot.scaleDenominator <= 20000 ? 1 : 100;
    for (int group = 5; group >= 1; --group)
        if (mesh.snapshot.roadGroups[std::size_t(group - 1)])
            d->data.prefetchRoadMesh(mesh.meshIndex, group);
    for (int group = 5; group >= 1; --group) {
        if (!mesh.snapshot.roadGroups[std::size_t(group - 1)])
            continue;
        const RoadDrawContext context{mesh.meshCode, mesh.meshIndex, mesh.linkBuffer,
                                      kGroupInterval[group] * intervalFactor, mesh.stopRequested};
        if (!drawRoads(painter, context, group, error))
            return false;
    }
    return true;
}

bool RoadLayer::drawRoads(QPainter& painter, const RoadDrawContext& context, int group,
                          QString* error) {
    QString readError;
    const std::shared_ptr<const DecodedRoadMesh> mesh =
        d->data.roadMesh(context.meshIndex, context.meshCode, group, &readError);
    if (!mesh) {
        if (readError.isEmpty())
            return true; // no file: the group has nothing in this mesh
        if (error)
            *error = readError;
        return false;
    }
    const RenderSnapshot& s = d->snap;
    const DisplaySettings& display = s.display;
    MeshWalk m(painter, context, s, d->lines, d->repeats);
    m.checkWholeMeshOnImage(*mesh);
    m.chooseRepeatFilter(*mesh, s.printing);
    m.rows = d->data.tableRows(context.meshIndex);
    if (d->linkValues)
        m.linkValues = d->linkValues->mesh(context.meshCode);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(d->labelFont);
    painter.setPen(m.pen);

    int linkCounter = 1;
    QVarLengthArray<QPoint, 64> pixels;
    const MapDataCache::LinkSections& sections =
        d->data.linkSections(context.meshIndex, group, *mesh, *m.rows, context.meshCode);
    for (std::size_t i = 0; i < mesh->links.size(); ++i) {
        const DecodedLink& link = mesh->links[i];
        const bool hasSection = !link.sectionNo.isEmpty();
        const LinkStyle style = d->styleLink(m, link, sections.ownRow(i));
        d->setLinkPen(m, style, hasSection);
        const NodePairKey nodes = nodePairKey(link.node1, link.node2);
        // The sections sharing the link, each once.
        std::span<const MapDataCache::SharedSection> listed;
        if (style.draw && hasSection && link.sectionCount > 1)
            listed = std::span(sections.shared.data() + sections.sharedFirst[i],
                               sections.shared.data() + sections.sharedFirst[i + 1]);
        const SectionEnds ends =
            style.draw && hasSection && m.endsWanted ? d->findSectionEnds(m, nodes) : SectionEnds{};
        const int walked = int(link.walked);
        if (style.draw && walked >= 2)
            d->drawLinkSegments(m, *mesh, link, style, listed, ends, pixels);
        if (style.draw && hasSection && ends.anyObservation && m.labelsWanted) {
            m.flush();
            d->drawObservationLabels(m, *ends.rows, style.classColor);
        }
        if (style.draw && walked >= 2 && s.sectionEndTicks && ends.endTick) {
            m.flush();
            d->drawTick(painter, pixels[walked - 1], pixels[walked - 2], m.pen);
        }
        if (style.draw && (display.showNationalRouteNumbers || display.showOthers ||
                           display.showNodePoints || display.showNodeNumbers))
            m.flush();
        if (style.draw) {
            if (display.showNationalRouteNumbers && s.routeTableOpen &&
                style.attributes.roadKind == 3 && hasSection)
                d->drawRoutePlate(m, link, nodes, style);
            if (display.showOthers && display.showKilometrePosts &&
                (style.attributes.roadKind == 1 || style.attributes.roadKind == 3))
                d->drawKilometrePosts(m, nodes);
            if (display.showNodePoints || display.showNodeNumbers)
                d->drawNodes(m, link);
        }
        // The next link.
        m.previous = link.sectionNo;
        ++linkCounter;
        if (context.stopCheckInterval > 0 && linkCounter % context.stopCheckInterval == 0 &&
            context.stopRequested && context.stopRequested->load(std::memory_order_relaxed))
            break;
    }
    m.flush();
    return true;
}

} // namespace m27
