/*
 * Marks sections, routes and links on the finished map image by going through the link buffer and
 * drawing the matching links again in another style. Each method that returns a HighlightOutcome
 * first clears out_, then runs private steps that draw through highlight() and collect there what
 * the caller must do: repaint, fill the clipboard, announce a section. SelectionState records that
 * something is marked, which tells clearHighlights() to put the saved image back. New marks go
 * over old ones, so a caller who wants a fresh image clears first.
 */
#include "map/highlight.h"

#include "core/mesh_code.h"
#include "data/table_store.h"
#include "data/unit_lookup.h"
#include "map/draw_style.h"
#include "map/map_renderer.h"

#include <QPainter>
#include <QSet>

namespace m27 {

namespace {

// The buffer's form of a section number; a text too long to be one matches
// nothing (empty).
FixedText<11> sectionText(const QString& sectionNo) {
    FixedText<11> t;
    if (sectionNo.size() <= 11)
        t.set(sectionNo);
    return t;
}

// A missing or closed store reads like a row that was not found, so the callers need only one
// test.
std::optional<TableRow> findRow(const TableStore* store, const QString& table,
                                const QVariantList& key) {
    if (!store || !store->isOpen())
        return std::nullopt;
    return store->find(table, key);
}

} // namespace

void restoreSavedImage(RenderFrame& frame, const DisplaySettings& display,
                       const MeshGridPainter& meshGrid) {
    // The images share their pixels until painting starts; painting then detaches frame.image and
    // leaves savedImage as it was.
    frame.image = frame.savedImage;
    // The grid is painted anew over the restored image. An empty callback or a null image skips
    // it.
    if (display.showOthers && display.showMeshEdges && meshGrid && !frame.image.isNull()) {
        QPainter painter(&frame.image);
        meshGrid(painter);
    }
    // The flags must agree with the image, which shows no marks any more.
    for (LinkRecord& r : frame.linkBuffer)
        r.selected = false;
}

// Returns false without touching the image when nothing is marked, which spares the caller a
// repaint. currentSection and pickedLink stay as they are; only the marks are forgotten.
bool clearHighlights(RenderFrame& frame, const DisplaySettings& display,
                     const MeshGridPainter& meshGrid, SelectionState& selection) {
    if (!selection.anyHighlight())
        return false;
    restoreSavedImage(frame, display, meshGrid);
    selection.sectionHighlighted = false;
    selection.routeHighlighted = false;
    selection.markerHighlighted = false;
    return true;
}

SectionHighlighter::SectionHighlighter(QImage& image, LinkBuffer& buffer,
                                       const DisplaySettings& display, const ViewGeometry& g,
                                       int pixelsPerInch, const TableStore* store,
                                       const PickMode& mode, SelectionState& selection,
                                       const HighlightOptions& options)
    : image_(image), buffer_(buffer), display_(display), geometry_(g),
      pixelsPerInch_(pixelsPerInch), store_(store), mode_(mode), selection_(selection),
      options_(options) {}

// Works on the frame's live image, not on savedImage, so that restoring can undo the marks.
SectionHighlighter::SectionHighlighter(RenderFrame& frame, const DisplaySettings& display,
                                       const ViewGeometry& g, int pixelsPerInch,
                                       const TableStore* store, const PickMode& mode,
                                       SelectionState& selection, const HighlightOptions& options)
    : SectionHighlighter(frame.image, frame.linkBuffer, display, g, pixelsPerInch, store, mode,
                         selection, options) {}

// The values are, in order: whether a link keeps its own colour, the colour used otherwise, and
// the width in 1/100 mm.
SectionHighlighter::Style SectionHighlighter::sectionStyle() const {
    return {display_.pickedInClassColor, display_.pickedColor, display_.pickedWidth};
}
SectionHighlighter::Style SectionHighlighter::routeStyle() const {
    return {display_.routeInClassColor, display_.routeColor, display_.routeWidth};
}
SectionHighlighter::Style SectionHighlighter::observationStyle() const {
    return {display_.trafficPointInClassColor, display_.trafficPointColor,
            display_.trafficPointWidth};
}
SectionHighlighter::Style SectionHighlighter::connectionStyle() const {
    return {display_.connectedInClassColor, display_.connectedColor, display_.connectedWidth};
}

// Kinds 2 to 4 mark a whole unit, matched by a pair of numbers; the other kinds mark by section
// number.
bool SectionHighlighter::unitKind() const {
    return mode_.sectionKind >= 2 && mode_.sectionKind <= 4;
}

// Draws each buffered link for which styleOf returns a style, and skips those for which it returns
// null. The style is used through its pointer, so it must outlive the call. A null image gives 0
// and leaves both the records and out_ unchanged.
template <typename StyleOf> int SectionHighlighter::highlight(StyleOf&& styleOf) {
    if (image_.isNull())
        return 0;
    QPainter painter(&image_);
    QPen pen;
    pen.setStyle(Qt::SolidLine);
    pen.setJoinStyle(Qt::RoundJoin);
    // The start values make the first marked link set the pen; after that it changes only with the
    // colour or the width.
    StoredColor penColor = -1;
    int penWidth = -1;
    int count = 0;
    for (LinkRecord& r : buffer_) {
        const Style* style = styleOf(r);
        if (!style)
            continue;
        const StoredColor color = style->recordColor ? r.color : style->color;
        // A positive pixel width wins over the stored one. Otherwise a width of 50 at 254 dpi
        // gives 5 pixels.
        const int width =
            style->pixels > 0 ? style->pixels : lineWidthToPixels(style->width, pixelsPerInch_);
        if (color != penColor || width != penWidth) {
            pen.setColor(colorOf(color));
            pen.setWidth(width);
            // The same ends as the road layer's, so a mark covers its road.
            pen.setCapStyle(width <= 3 ? Qt::SquareCap : Qt::RoundCap);
            painter.setPen(pen);
            penColor = color;
            penWidth = width;
        }
        painter.drawLine(r.startX, r.startY, r.endX, r.endY);
        r.selected = true;
        ++count;
    }
    // Adds up over all passes of one call, while the return value counts this pass alone. A link
    // drawn in two passes counts twice here.
    out_.highlighted += count;
    if (count > 0)
        out_.repaint = true;
    return count;
}

int SectionHighlighter::highlightSection(const QString& sectionNo, const Style& style) {
    const FixedText<11> key = sectionText(sectionNo);
    // An empty key would match each link that has no section number.
    if (key.isEmpty())
        return 0;
    return highlight([&](const LinkRecord& r) { return r.sectionNo == key ? &style : nullptr; });
}

void SectionHighlighter::copy(const QString& text) {
    out_.clipboardText = text;
}

// Finds the route of the section in the store and marks the buffered links with the same
// prefecture, road kind and route number. Links of other sections on that route are marked too.
int SectionHighlighter::highlightRoute(const QString& sectionNo, bool drawAlways) {
    // drawAlways overrides the display switch but not multiple selection.
    if ((!drawAlways && !display_.highlightRoute) || mode_.multipleSelection)
        return 0;
    // Without a row these stay at -1, and no link with real numbers matches.
    qint64 p = -1, k = -1, n = -1;
    if (const auto row = findRow(store_, QStringLiteral("CMH27SERCH"), {sectionNo})) {
        p = row->integer(QStringLiteral("PREF"));
        k = row->integer(QStringLiteral("DR_CD"));
        n = row->integer(QStringLiteral("RSN_NO"));
    }
    const Style style = routeStyle();
    const int count = highlight([&](const LinkRecord& r) {
        return (r.prefecture == p && r.roadKind == k && r.routeNumber == n) ? &style : nullptr;
    });
    // The section becomes current even when no link was drawn. The unit codes are emptied so that
    // those of an earlier selection do not stay beside it.
    selection_.currentSection.valid = true;
    selection_.currentSection.unitAreaCode.clear();
    selection_.currentSection.unitSerial.clear();
    selection_.currentSection.sectionNo = sectionNo;
    selection_.routeHighlighted = count > 0;
    return count;
}

// Leaves the section number of currentSection alone, so the current section remains the picked one
// and not its neighbour.
int SectionHighlighter::highlightConnection(const QString& sectionNo) {
    if (!display_.highlightConnected || mode_.multipleSelection)
        return 0;
    const int count = highlightSection(sectionNo, connectionStyle());
    selection_.currentSection.valid = true;
    selection_.currentSection.unitAreaCode.clear();
    selection_.currentSection.unitSerial.clear();
    // Only raised here, not cleared, because the picked section may already be marked.
    if (count > 0)
        selection_.sectionHighlighted = true;
    out_.repaint = true;
    return count;
}

int SectionHighlighter::highlightConnectionsOf(const QString& sectionNo) {
    int count = 0;
    if (const auto row = findRow(store_, QStringLiteral("CMH27KAS"), {sectionNo})) {
        // One neighbour for each of the two fields; an empty field has none. With 3 and 2 links in
        // the buffer the result is 5.
        for (const char* field : {"A10_1_3", "A10_2_3"}) {
            const QString connected = row->text(QLatin1String(field));
            if (!connected.isEmpty())
                count += highlightConnection(connected);
        }
    }
    return count;
}

// Marks the unit that contains the section: its number pair is read from the store, then each
// buffered link with the same pair is drawn. Connected sections are added after that.
int SectionHighlighter::highlightSurveyUnit(int surveyKind, const QString& sectionNo) {
    if (surveyKind < 2 || surveyKind > 4)
        return 0;
    // Kind 2 gives B, 3 gives C and 4 gives D, so kind 3 reads the fields C01 and C02.
    const QString letter = QStringLiteral("BCD").mid(surveyKind - 2, 1);
    qint32 first = -1;
    qint32 second = -1;
    QString observation;
    if (const auto row = findRow(store_, QStringLiteral("CMH27ALL"), {sectionNo})) {
        first = qint32(row->integer(letter + QStringLiteral("01")));
        second = qint32(row->integer(letter + QStringLiteral("02")));
        if (surveyKind == 3)
            observation = row->text(QStringLiteral("C06_1"));
    }
    const FixedText<11> observed = sectionText(observation);
    // Only kind 3 reads an observation section. The test for empty keeps links without a section
    // number out of its style.
    const bool markObservation =
        surveyKind == 3 && display_.highlightTrafficPoint && !observed.isEmpty();
    const Style section = sectionStyle();
    const Style obs = observationStyle();
    int count = highlight([&](const LinkRecord& r) -> const Style* {
        // Each link carries three number pairs, and the kind chooses which one is compared.
        const qint32 a = surveyKind == 2
                             ? r.roadUnitFirst
                             : (surveyKind == 3 ? r.trafficUnitFirst : r.speedUnitFirst);
        const qint32 b = surveyKind == 2
                             ? r.roadUnitSecond
                             : (surveyKind == 3 ? r.trafficUnitSecond : r.speedUnitSecond);
        if (a != first || b != second)
            return nullptr;
        return (markObservation && r.sectionNo == observed) ? &obs : &section;
    });
    if (store_ && store_->isOpen()) {
        const UnitConnections c = connectionsOfUnit(*store_, mode_.sectionKind, first, second);
        if (!c.startSection.isEmpty())
            count += highlightConnection(c.startSection);
        if (!c.endSection.isEmpty())
            count += highlightConnection(c.endSection);
    }
    selection_.currentSection.valid = true;
    selection_.currentSection.unitAreaCode.clear();
    selection_.currentSection.unitSerial.clear();
    // The count includes the connected sections, so this keeps the flag when highlightConnection()
    // drew something.
    selection_.sectionHighlighted = count > 0;
    // Pads both numbers to five digits: 123 and 45 give "0012300045". This replaces a section
    // number copied earlier in the same call.
    if (options_.copySectionOnPick)
        copy(QString::asprintf("%.5d%.5d", first, second));
    return count;
}

// Marks both ends of the previous section with small circles. Its number is the one passed in or,
// when that is empty, the one stored in A01_H22 for the given section.
bool SectionHighlighter::drawPreviousSectionEnds(const QString& sectionNo,
                                                 const QString& previousSectionNo, int kind) {
    // A number passed in works even with the option off; the option governs only the lookup.
    if ((!options_.previousSectionEnds && previousSectionNo.isEmpty()) || mode_.multipleSelection)
        return false;
    QString number = previousSectionNo;
    if (number.isEmpty()) {
        if (const auto row = findRow(store_, QStringLiteral("CMH27KAS"), {sectionNo}))
            number = row->text(QStringLiteral("A01_H22"));
    }
    if (number.isEmpty())
        return false;
    const auto row = findRow(store_, QStringLiteral("CEN_H22OD"), {kind, number});
    // The null image is ruled out here, before a painter is opened on it.
    if (!row || image_.isNull())
        return false;
    QPainter painter(&image_);
    painter.setPen(QPen(Qt::black, 1));
    auto mark = [&](const char* mesh, const char* x, const char* y, StoredColor fill) {
        const QString code = row->text(QLatin1String(mesh));
        const auto worldX = worldXOfMeshPosition(code, row->integer(QLatin1String(x)));
        const auto worldY = worldYOfMeshPosition(code, row->integer(QLatin1String(y)));
        // A damaged mesh code has no position; no mark rather than one at
        // the world origin.
        if (!worldX || !worldY)
            return;
        const QPoint p = geometry_.worldToScreen(*worldX, *worldY);
        painter.setBrush(colorOf(fill));
        // The square is centred on the point: for (100, 50) it starts at (95, 45) and is 10 wide
        // and high.
        painter.drawEllipse(QRect(p.x() - 5, p.y() - 5, 10, 10));
    };
    mark("ORG1_M2", "ORG1_X", "ORG1_Y", kPreviousSectionStartColor);
    mark("DST1_M2", "DST1_X", "DST1_Y", kPreviousSectionEndColor);
    // The marks are on the image like any highlight: the next press must
    // put the saved image back.
    selection_.sectionHighlighted = true;
    out_.repaint = true;
    return true;
}

// Without a row, routeKnown keeps the false of a cleared outcome, and the three numbers are not to
// be used.
void SectionHighlighter::routeOf(const QString& sectionNo) {
    if (const auto row = findRow(store_, QStringLiteral("CMH27SERCH"), {sectionNo})) {
        out_.routeKnown = true;
        out_.prefecture = qint32(row->integer(QStringLiteral("PREF")));
        out_.roadKind = qint32(row->integer(QStringLiteral("DR_CD")));
        out_.route = qint32(row->integer(QStringLiteral("RSN_NO")));
    }
}

// The part shared by markSection() and announceSection(): makes the section current, marks what
// belongs to it and fills in the announcement. The section number must be copied before
// highlightSurveyUnit(), whose unit text is meant to replace it.
void SectionHighlighter::info(const QString& sectionNo) {
    selection_.currentSection.sectionNo = sectionNo;
    if (options_.copySectionOnPick)
        copy(sectionNo);
    if (!unitKind()) {
        highlightConnectionsOf(sectionNo);
        drawPreviousSectionEnds(sectionNo, QString(), 1);
    } else {
        highlightSurveyUnit(mode_.sectionKind, sectionNo);
    }
    out_.announce = sectionNo;
    out_.announceKind = mode_.sectionKind;
    routeOf(sectionNo);
}

// The record is found by its index alone; the texts and coordinates go unused. An index outside
// the buffer returns an empty outcome before the selection is touched.
HighlightOutcome SectionHighlighter::markPickedSection(const QString&, const QString&,
                                                       const QString&, int recordIndex, int, int) {
    out_ = {};
    if (recordIndex < 0 || recordIndex >= buffer_.count())
        return out_;
    const LinkRecord record = buffer_[recordIndex];
    const QString s = record.sectionNo.toString();
    // The route goes first so that the section's own style lies over it.
    highlightRoute(s, false);
    if (!unitKind())
        highlightSection(s, sectionStyle());
    selection_.sectionHighlighted = true;
    selection_.currentSection.valid = true;
    selection_.currentSection.sectionNo = s;
    if (options_.copySectionOnPick)
        copy(s);
    if (!unitKind()) {
        highlightConnectionsOf(s);
        drawPreviousSectionEnds(s, QString(), 1);
    } else {
        highlightSurveyUnit(mode_.sectionKind, s);
    }
    out_.announce = s;
    out_.announceKind = mode_.sectionKind;
    // The record carries its route numbers, so routeOf() and its query are not needed.
    out_.routeKnown = true;
    out_.prefecture = record.prefecture;
    out_.roadKind = record.roadKind;
    out_.route = record.routeNumber;
    return out_;
}

// Marks a single link instead of its whole section. The drawing goes by the mesh and nodes passed
// in, while the route and the picked link come from the record at recordIndex.
HighlightOutcome SectionHighlighter::markPickedLink(const QString& meshCode,
                                                    const QString& startNode,
                                                    const QString& endNode, int recordIndex, int,
                                                    int) {
    out_ = {};
    selection_.sectionHighlighted = false;
    selection_.markerHighlighted = false;
    if (recordIndex < 0 || recordIndex >= buffer_.count())
        return out_;
    const LinkRecord record = buffer_[recordIndex];
    highlightRoute(record.sectionNo.toString(), false);
    FixedText<6> mesh;
    mesh.set(meshCode);
    FixedText<8> link;
    // A link number is the start node followed by the end node: "0012" and "0345" give "00120345".
    link.set(startNode + endNode);
    const Style style = sectionStyle();
    // Each record with this mesh and number is drawn, not just the one at recordIndex.
    if (highlight([&](const LinkRecord& r) {
            return (r.meshCode == mesh && r.linkNumber == link) ? &style : nullptr;
        }) > 0)
        selection_.sectionHighlighted = true;

    const QString linkText = record.linkNumber.toString();
    // Splits the number again into its nodes: "00120345" gives "0012" and "0345".
    const QString node1 = linkText.left(4);
    const QString node2 = linkText.mid(4, 4);
    // Only a link with a row in DRM_22 becomes the picked link; otherwise the one picked before
    // stays and linkFound remains false.
    if (findRow(store_, QStringLiteral("DRM_22"), {record.meshCode.toString(), node1, node2})) {
        LinkRecord& dr = selection_.pickedLink;
        // Emptied first so that no other field of the earlier pick survives beside the three set
        // here.
        dr = LinkRecord{};
        dr.meshCode = record.meshCode;
        dr.linkNumber = record.linkNumber;
        dr.sectionNo = record.sectionNo;
        if (options_.observationPointMode) {
            const QString tab = QStringLiteral("\t");
            // One line of five tab-separated fields: mesh, start node, end node, x and y.
            copy(options_.observationPoint.meshCode + tab + node1 + tab + node2 + tab +
                 QString::number(options_.observationPoint.x) + tab +
                 QString::number(options_.observationPoint.y));
        }
        out_.linkFound = true;
        // The link's section is shown as a basic section.
        out_.announce = record.sectionNo.toString();
        out_.announceKind = 1;
    }
    return out_;
}

HighlightOutcome SectionHighlighter::markFoundLink(const QString& meshCode,
                                                   const QString& linkNumber, bool asChosenRow) {
    out_ = {};
    FixedText<6> mesh;
    mesh.set(meshCode);
    FixedText<8> link;
    link.set(linkNumber);
    // A chosen row keeps the link's own colour at a fixed 5 pixels; a found link takes the style
    // of a picked section.
    const Style style = asChosenRow ? Style{true, 0, 0, 5} : sectionStyle();
    // The picked link's section is cleared first; a found link keeps its
    // mesh and number only when drawn, a chosen row always.
    LinkRecord& picked = selection_.pickedLink;
    picked.sectionNo = {};
    const int drawn = highlight([&](const LinkRecord& r) {
        // The cast gives both returns the same type, which the lambda needs to deduce its result.
        if (r.meshCode != mesh || r.linkNumber != link)
            return static_cast<const Style*>(nullptr);
        // Taken while drawing, as the section is known only from the buffer. With several matching
        // records the last one stays.
        picked.sectionNo = r.sectionNo;
        return &style;
    });
    if (drawn > 0 || asChosenRow) {
        picked.meshCode = mesh;
        picked.linkNumber = link;
    }
    if (drawn > 0)
        selection_.sectionHighlighted = true;
    // A chosen row outside the buffer keeps its mesh and number in pickedLink, yet reports false
    // here.
    out_.linkFound = drawn > 0;
    return out_;
}

// Draws the route, then the section over it, and leaves the rest to info(). For unit kinds the
// section is not drawn by itself, because info() marks the whole unit. A repaint is asked for even
// when no link matched.
HighlightOutcome SectionHighlighter::markSection(const QString& sectionNo) {
    out_ = {};
    highlightRoute(sectionNo, false);
    int count = 0;
    if (!unitKind())
        count = highlightSection(sectionNo, sectionStyle());
    selection_.currentSection.valid = true;
    selection_.currentSection.unitAreaCode.clear();
    selection_.currentSection.unitSerial.clear();
    selection_.currentSection.sectionNo = sectionNo;
    if (count > 0)
        selection_.sectionHighlighted = true;
    info(sectionNo);
    out_.repaint = true;
    return out_;
}

// Leaves out the route and the section itself, but still draws: info() marks connected sections,
// previous ends or the unit.
HighlightOutcome SectionHighlighter::announceSection(const QString& sectionNo) {
    out_ = {};
    info(sectionNo);
    return out_;
}

// Marks the entries up to and including index last: 2 takes the first three, a negative value
// none, and one past the end stops at the list's end. currentSection is not changed.
HighlightOutcome SectionHighlighter::markSections(const QStringList& sectionNos, int last) {
    out_ = {};
    // With a set, one pass over the buffer serves all the sections, and duplicates in the list
    // cost nothing.
    QSet<QByteArray> wanted;
    for (int i = 0; i <= last && i < sectionNos.size(); ++i)
        wanted.insert(sectionNos[i].toLatin1());
    wanted.remove(QByteArray());
    const Style style = sectionStyle();
    const int count = highlight([&](const LinkRecord& r) {
        // Compares the stored characters as bytes, the form into which the wanted numbers were
        // converted above.
        return (!r.sectionNo.isEmpty() &&
                wanted.contains(QByteArray(r.sectionNo.chars.data(), r.sectionNo.length())))
                   ? &style
                   : nullptr;
    });
    selection_.sectionHighlighted = count > 0;
    return out_;
}

// The count is not lost: highlight() has added it to out_.highlighted.
HighlightOutcome SectionHighlighter::markRoute(const QString& sectionNo, bool drawAlways) {
    out_ = {};
    highlightRoute(sectionNo, drawAlways);
    return out_;
}

// A kind outside 2 to 4 draws nothing and returns an empty outcome.
HighlightOutcome SectionHighlighter::markSurveyUnit(int surveyKind, const QString& sectionNo) {
    out_ = {};
    highlightSurveyUnit(surveyKind, sectionNo);
    return out_;
}

// Still obeys the switch for connected sections, and draws nothing during multiple selection.
HighlightOutcome SectionHighlighter::markConnectedSection(const QString& sectionNo) {
    out_ = {};
    highlightConnection(sectionNo);
    return out_;
}

// sectionKind goes into the key of the lookup in CEN_H22OD, whereas info() uses 1 there.
HighlightOutcome SectionHighlighter::markPreviousSectionEnds(const QString& sectionNo,
                                                             const QString& previousSectionNo,
                                                             int sectionKind) {
    out_ = {};
    drawPreviousSectionEnds(sectionNo, previousSectionNo, sectionKind);
    return out_;
}

} // namespace m27
