/*
 * Turns a link into fixed-width text lines and reads such lines back. Writing starts from a line
 * of blanks and places each value at its column, so whatever is not written stays blank. Reading
 * goes through one column reader that accepts short lines and odd text. The column numbers stand
 * as literals on both sides, so a change to the layout has to be made in the writer and in the
 * readers together.
 */
#include "core/road_shape_format.h"

#include "core/text_number.h"

namespace m27 {

namespace {

// Writes `text` left-aligned into columns [first, first + width) of `line`,
// cut to the width.
void putText(QByteArray& line, int first, int width, const QByteArray& text) {
    // Shorter text leaves the rest of the columns as they were, which is blank in a new line.
    const int n = qMin(width, int(text.size()));
    for (int i = 0; i < n; ++i)
        line[first - 1 + i] = text[i];
}

// Writes a number right-aligned into its columns. A number wider than its
// columns cannot be stored; it keeps its last digits so the line stays fixed
// width.
void putNumber(QByteArray& line, int first, int width, long long value) {
    QByteArray digits = QByteArray::number(value);
    // For example, 123456 in five columns is stored as 23456.
    if (digits.size() > width)
        digits = digits.right(width);
    // The start moves right by the unused columns: 42 in columns 31-35 goes to column 34 with
    // width 2.
    putText(line, first + width - int(digits.size()), int(digits.size()), digits);
}

// Returns a view into `line`, not a copy, so it is valid only as long as the line's bytes are. It
// is cut short, or empty, where the line ends early.
QByteArrayView column(QByteArrayView line, int first, int width) {
    const qsizetype start = first - 1;
    if (start >= line.size())
        return {};
    return line.sliced(start, qMin<qsizetype>(width, line.size() - start));
}

// The number reader on a column. The common forms (blanks, an optional sign
// and digits) are read here; anything else goes through the general reader.
int columnInt(QByteArrayView line, int first, int width) {
    // The form the files hold, right-aligned digits after blanks, in one
    // pass over the bytes; anything else takes the general path below.
    if (first - 1 + width <= line.size()) {
        const char* c = line.data() + first - 1;
        int i = 0;
        while (i < width && c[i] == ' ')
            ++i;
        int value = 0;
        int j = i;
        while (j < width && unsigned(c[j] - '0') < 10u) {
            value = value * 10 + (c[j] - '0');
            ++j;
        }
        // Reached only if blanks and then digits fill the whole width: "   42" gives 42, and five
        // blanks give 0. "42   " stops at the first trailing blank and goes on to the general
        // path. The widest number column has 5 digits, so `value` cannot overflow.
        if (j == width && (j > i || i == width))
            return value;
    }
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
    // Blanks may follow the digits, but nothing else may. For "1 2" or "1.5" the partial value is
    // dropped and the whole column goes to readInt.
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
    // Rounds up: 16 points give 31 / 16 = 1 line, 17 points give 32 / 16 = 2. The lower bound of 1
    // covers a link without points.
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
            // Each slot takes 10 columns, so slot 2 has X in 53-57 and Y in 58-62, and slot 16
            // ends at column 202.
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

RoadShapeHead readRoadShapeHead(QByteArrayView line) {
    RoadShapeHead h;
    h.lineNumber = columnInt(line, 15, 3);
    h.roadKind = columnInt(line, 29, 1);
    h.managementCode = columnInt(line, 30, 1);
    h.linkClass = columnInt(line, 36, 1);
    h.serviceCode = columnInt(line, 37, 1);
    h.pointCount = columnInt(line, 39, 4);
    h.sectionCount = columnInt(line, 204, 1);
    return h;
}

RoadShapeLine readRoadShapeLine(QByteArrayView line) {
    RoadShapeLine r;
    const RoadShapeHead h = readRoadShapeHead(line);
    // Node names keep their blanks, unlike the section number below, so they compare equal only to
    // names padded the same way.
    r.node1 = columnText(line, 7, 4);
    r.node2 = columnText(line, 11, 4);
    r.lineNumber = h.lineNumber;
    r.sectionNo = columnText(line, 18, 11).trimmed();
    r.roadKind = h.roadKind;
    r.managementCode = h.managementCode;
    r.linkClass = h.linkClass;
    r.serviceCode = h.serviceCode;
    r.pointCount = h.pointCount;
    for (int s = 1; s <= kRoadShapePointsPerLine; ++s)
        r.shapePoints[std::size_t(s - 1)] = readRoadShapeSlot(line, s);
    r.sectionCount = h.sectionCount;
    return r;
}

} // namespace m27
