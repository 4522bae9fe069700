#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPoint>
#include <QString>
#include <array>

// The fixed-width line layout of the road shape files, once unscrambled. A
// link takes one line per 16 shape points; every line repeats the link's
// columns, while the point count and the number of sections sharing the link
// are read from its first line only. Columns, counted from 1:
//
//    1-  6  mesh code (not read by the viewer)
//    7- 10  node 1              11- 14  node 2
//   15- 17  line number within the link, 1 for the first line
//   18- 28  census basic-section number, blank when none
//   29      road kind of the map data   30  management code of the map data
//   31- 35  route number of the map data (not read by the viewer)
//   36      link class          37  service code (3 and above: not in service)
//   38      traffic regulation code (not read by the viewer)
//   39- 42  number of shape points of the link
//   43-202  16 slots of X (5 columns) and Y (5 columns), mesh-local
//  203      blank               204 number of sections sharing the link
//
// Slots after the link's last point are blank.
namespace m27 {

inline constexpr int kRoadShapePointsPerLine = 16;
inline constexpr int kRoadShapeLineLength = 204;

// One link as the generator writes it.
struct RoadShapeLink {
    QString meshCode;       // 6 digits
    QString node1;          // 4 characters
    QString node2;          // 4 characters
    QString sectionNo;      // 11 digits, or empty
    int roadKind = 0;       // map data road kind, 0-9
    int managementCode = 0; // map data management code, 0-9
    int routeNo = 0;        // map data route number
    int linkClass = 0;      // 0-9
    int serviceCode = 0;    // 0-9
    int regulation = 0;     // 0-9
    int sectionCount = 0;   // sections sharing the link, 0-9
    QList<QPoint> points;   // mesh-local, 0..10000
};

// The lines of a link, without line ends, each kRoadShapeLineLength
// characters. A link without points still takes one line.
QList<QByteArray> formatRoadShapeLink(const RoadShapeLink& link);

// The columns of one line as the viewer reads them. Numbers are read as the
// number reader reads text: a blank or non-numeric column gives 0.
struct RoadShapeLine {
    QString node1;
    QString node2;
    int lineNumber = 0;
    QString sectionNo; // blanks around it removed
    int roadKind = 0;
    int managementCode = 0;
    int linkClass = 0;
    int serviceCode = 0;
    int pointCount = 0;   // meaningful on line 1 only
    int sectionCount = 0; // meaningful on line 1 only
    std::array<QPoint, kRoadShapePointsPerLine> shapePoints{};
};

// Reads one line; columns beyond its end read as blank.
RoadShapeLine readRoadShapeLine(QByteArrayView line);

// The number columns of a line, read as readRoadShapeLine reads them, without
// the text columns and the points: what a reader of whole files needs per link.
struct RoadShapeHead {
    int lineNumber = 0;
    int roadKind = 0;
    int managementCode = 0;
    int linkClass = 0;
    int serviceCode = 0;
    int pointCount = 0;
    int sectionCount = 0;
};
RoadShapeHead readRoadShapeHead(QByteArrayView line);

// X and Y of slot s (1..16) of a line, without reading the other columns.
QPoint readRoadShapeSlot(QByteArrayView line, int slot);

// The line and slot (both from 1) that hold shape point k (from 1).
inline int roadShapeLineOfPoint(int k) {
    return (k - 1) / kRoadShapePointsPerLine + 1;
}
inline int roadShapeSlotOfPoint(int k) {
    return (k - 1) % kRoadShapePointsPerLine + 1;
}

} // namespace m27
