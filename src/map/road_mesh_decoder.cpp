/*
 * Turns the unscrambled text of one road shape file into links and a single shared point array.
 * The text is split into non-blank lines, a first walk over them counts links and points, and a
 * second walk fills vectors reserved at those counts. Both walks must consume continuation lines
 * by the same rule, or the reserved sizes no longer fit. Each link refers to its points by index
 * and count, and its bounding box is merged into that of the mesh.
 */
#include "map/road_mesh_decoder.h"

#include "core/road_shape_format.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstring>

namespace m27 {

namespace {

// Splits the text into lines without their CR LF; a last line without a
// line end counts, an empty tail after the last line end does not. Lines of
// nothing but blanks carry no link and are left out, so that a file of empty
// lines costs nothing to hold.
std::vector<QByteArrayView> splitLines(const QByteArray& text) {
    // The views point into the buffer of text, which must stay alive and unchanged while they are
    // used.
    std::vector<QByteArrayView> lines;
    lines.reserve(std::size_t(text.size() / (kRoadShapeLineLength + 2) + 1));
    const char* data = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        const void* found = std::memchr(data + start, '\n', std::size_t(n - start));
        qsizetype end = found ? static_cast<const char*>(found) - data : n;
        qsizetype next = found ? end + 1 : n;
        // The test end > start keeps data[end - 1] from reaching before the line when the line is
        // empty.
        if (end > start && data[end - 1] == '\r')
            --end;
        const QByteArrayView line(data + start, end - start);
        if (!line.trimmed().isEmpty())
            lines.push_back(line);
        start = next;
    }
    return lines;
}

// Columns count from 1, so first = 7 with N = 4 reads offsets 6 to 9. A line of 8 characters
// yields just the two it has, and a shorter one that ends before the column yields an empty text.
template <int N> FixedText<N> columnText(QByteArrayView line, int first, bool trim) {
    FixedText<N> t;
    const qsizetype start = first - 1;
    if (start >= line.size())
        return t;
    QByteArrayView v = line.sliced(start, qMin<qsizetype>(N, line.size() - start));
    if (trim)
        v = v.trimmed();
    t.set(v.data(), int(v.size()));
    return t;
}

// Clamping comes before the narrowing cast, so 300 is stored as 127 instead of wrapping to 44.
qint8 smallNumber(int value) {
    return qint8(std::clamp(value, -128, 127));
}

// The links and points the walk will find, counted by the same walk without
// reading the points, so that the decoded mesh is allocated once at its size.
std::pair<std::size_t, std::size_t> countLinksAndPoints(const std::vector<QByteArrayView>& lines) {
    std::size_t links = 0;
    std::size_t points = 0;
    std::size_t next = 0;
    while (next < lines.size()) {
        const RoadShapeHead head = readRoadShapeHead(lines[next++]);
        const int pointCount = head.lineNumber == 1 ? head.pointCount : 0;
        std::size_t walked = 1;
        // The guard also keeps a zero or negative count away from the unsigned conversion below.
        if (pointCount > 1) {
            // Points 2 ... pointCount; a further line for each that begins one.
            const std::size_t further = std::size_t(pointCount - 1) / kRoadShapePointsPerLine;
            // With P points per line, a count of P needs no further line and P + 1 needs one. If
            // 2P + 1 points need two lines but one is left, the link gets (1 + 1) * P points.
            const std::size_t available = std::min(further, lines.size() - next);
            next += available;
            walked = available == further ? std::size_t(pointCount)
                                          : (available + 1) * kRoadShapePointsPerLine;
        }
        ++links;
        points += walked;
    }
    return {links, points};
}

} // namespace

DecodedRoadMesh decodeRoadMesh(const QByteArray& plain) {
    DecodedRoadMesh mesh;
    const std::vector<QByteArrayView> lines = splitLines(plain);
    const auto [linkCount, pointCount] = countLinksAndPoints(lines);
    mesh.links.reserve(linkCount);
    mesh.points.reserve(pointCount);
    std::size_t next = 0;
    while (next < lines.size()) {
        const QByteArrayView first = lines[next++];
        const RoadShapeHead head = readRoadShapeHead(first);
        DecodedLink link;
        link.node1 = columnText<4>(first, 7, false);
        link.node2 = columnText<4>(first, 11, false);
        link.sectionNo = columnText<11>(first, 18, true);
        link.roadKind = smallNumber(head.roadKind);
        link.managementCode = smallNumber(head.managementCode);
        link.linkClass = smallNumber(head.linkClass);
        link.serviceCode = smallNumber(head.serviceCode);
        link.sectionCount = smallNumber(head.sectionCount);
        link.pointCount = head.lineNumber == 1 ? head.pointCount : 0;
        // Taken before point 1 is appended, so the link owns the indexes firstPoint up to
        // firstPoint + walked - 1.
        link.firstPoint = quint32(mesh.points.size());

        // Point 1 is read even when pointCount is 0, so each link has at least one point and its
        // box starts from a real coordinate.
        const QPoint p1 = readRoadShapeSlot(first, 1);
        mesh.points.push_back({p1.x(), p1.y()});
        link.minX = link.maxX = p1.x();
        link.minY = link.maxY = p1.y();
        QByteArrayView line = first;
        quint32 walked = 1;
        for (int k = 2; k <= link.pointCount; ++k) {
            const int slot = roadShapeSlotOfPoint(k);
            if (slot == 1) {
                if (next >= lines.size())
                    break;
                line = lines[next++];
            }
            const QPoint p = readRoadShapeSlot(line, slot);
            mesh.points.push_back({p.x(), p.y()});
            link.minX = qMin(link.minX, p.x());
            link.maxX = qMax(link.maxX, p.x());
            link.minY = qMin(link.minY, p.y());
            link.maxY = qMax(link.maxY, p.y());
            ++walked;
        }
        link.walked = walked;
        // The first link sets the box, because merging with the initial zeros would stretch it to
        // the origin: x from 100 to 200 would become 0 to 200.
        if (mesh.links.empty()) {
            mesh.minX = link.minX, mesh.minY = link.minY;
            mesh.maxX = link.maxX, mesh.maxY = link.maxY;
        } else {
            mesh.minX = qMin(mesh.minX, link.minX), mesh.minY = qMin(mesh.minY, link.minY);
            mesh.maxX = qMax(mesh.maxX, link.maxX), mesh.maxY = qMax(mesh.maxY, link.maxY);
        }
        mesh.links.push_back(link);
    }
    return mesh;
}

QString roadShapeFileName(const QString& meshCode, int group) {
    return QStringLiteral("%1_%2.txt").arg(meshCode).arg(group);
}

} // namespace m27
