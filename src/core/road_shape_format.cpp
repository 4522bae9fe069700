#include "core/road_shape_format.h"

#include "core/text_number.h"

namespace m27 {

namespace {

// Writes `text` left-aligned into columns [first, first + width) of `line`,
// cut to the width.
void putText(QByteArray& line, int first, int width, const QByteArray& text) {
    const int n = qMin(width, int(text.size()));
    for (int i = 0; i < n; ++i)
        line[first - 1 + i] = text[i];
}

// Writes a number right-aligned into its columns. A number wider than its
// columns cannot be stored; it keeps its last digits so the line stays fixed
// width.
void putNumber(QByteArray& line, int first, int width, long long value) {
    QByteArray digits = QByteArray::number(value);
    if (digits.size() > width)
        digits = digits.right(width);
    putText(line, first + width - int(digits.size()), int(digits.size()), digits);
}

QByteArrayView column(QByteArrayView line, int first, int width) {
    const qsizetype start = first - 1;
    if (start >= line.size())
        return {};
    return line.sliced(start, qMin<qsizetype>(width, line.size() - start));
}

// The number reader on a column. The common forms (blanks, an optional sign
// and digits) are read here; anything else goes through the general reader.
int columnInt(QByteArrayView line, int first, int width) {
    const QByteArrayView text = column(line, first, width);
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i == n)
        return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    qsizetype digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    qsizetype j = i;
    while (j < n && text[j] == ' ')
        ++j;
    if (digits > 0 && j == n)
        return int(negative ? -value : value);
    return int(readInt(QString::fromLatin1(text.data(), text.size())));
}

QString columnText(QByteArrayView line, int first, int width) {
    const QByteArrayView text = column(line, first, width);
    return QString::fromLatin1(text.data(), text.size());
}

} // namespace

QList<QByteArray> formatRoadShapeLink(const RoadShapeLink& link) {
    const int pointCount = int(link.points.size());
    const int lineCount =
        qMax(1, (pointCount + kRoadShapePointsPerLine - 1) / kRoadShapePointsPerLine);
    QList<QByteArray> lines;
    lines.reserve(lineCount);
    for (int l = 1; l <= lineCount; ++l) {
        QByteArray line(kRoadShapeLineLength, ' ');
        putText(line, 1, 6, link.meshCode.toLatin1());
        putText(line, 7, 4, link.node1.toLatin1());
        putText(line, 11, 4, link.node2.toLatin1());
        putNumber(line, 15, 3, l);
        putText(line, 18, 11, link.sectionNo.toLatin1());
        putNumber(line, 29, 1, link.roadKind);
        putNumber(line, 30, 1, link.managementCode);
        putNumber(line, 31, 5, link.routeNo);
        putNumber(line, 36, 1, link.linkClass);
        putNumber(line, 37, 1, link.serviceCode);
        putNumber(line, 38, 1, link.regulation);
        putNumber(line, 39, 4, pointCount);
        for (int s = 1; s <= kRoadShapePointsPerLine; ++s) {
            const int k = (l - 1) * kRoadShapePointsPerLine + s;
            if (k > pointCount)
                break;
            const QPoint& p = link.points[k - 1];
            putNumber(line, 43 + 10 * (s - 1), 5, p.x());
            putNumber(line, 48 + 10 * (s - 1), 5, p.y());
        }
        putNumber(line, 204, 1, link.sectionCount);
        lines.append(line);
    }
    return lines;
}

QPoint readRoadShapeSlot(QByteArrayView line, int slot) {
    return {columnInt(line, 43 + 10 * (slot - 1), 5), columnInt(line, 48 + 10 * (slot - 1), 5)};
}

RoadShapeLine readRoadShapeLine(QByteArrayView line) {
    RoadShapeLine r;
    r.node1 = columnText(line, 7, 4);
    r.node2 = columnText(line, 11, 4);
    r.lineNumber = columnInt(line, 15, 3);
    r.sectionNo = columnText(line, 18, 11).trimmed();
    r.roadKind = columnInt(line, 29, 1);
    r.managementCode = columnInt(line, 30, 1);
    r.linkClass = columnInt(line, 36, 1);
    r.serviceCode = columnInt(line, 37, 1);
    r.pointCount = columnInt(line, 39, 4);
    for (int s = 1; s <= kRoadShapePointsPerLine; ++s)
        r.shapePoints[std::size_t(s - 1)] = readRoadShapeSlot(line, s);
    r.sectionCount = columnInt(line, 204, 1);
    return r;
}

} // namespace m27
