#pragma once

#include "map/link_buffer.h"

#include <QtGlobal>
#include <vector>

// Finding the recorded census segment nearest to a point of the map. The
// pointer picks only what the last draw recorded in the link buffer, and it
// measures in world units, so a segment's ends are its mesh origin plus its
// mesh-local ends, not its pixel ends.
namespace m27 {

// The distance of a pick starts here: a segment this far or farther is never
// picked [world units].
inline constexpr double kPickNoneDistance = 99999.0;
// Segments nearer than this go to the candidate list of a basic-section pick
// [world units].
inline constexpr double kPickCandidateRadius = 100.0;

// Distance from (px, py) to the segment (x1, y1)-(x2, y2) [world units]: the
// distance from the line when the foot of the perpendicular lies within the
// segment's bounding box and is below 9999, otherwise the distance to the
// nearer end. A segment of zero length measures to its end.
double segmentDistance(double x1, double y1, double x2, double y2, double px, double py);

// World ends of a record: the origin of its mesh (meshOrigin; 0, 0 for a code
// without one) plus its mesh-local ends.
struct SegmentEnds {
    qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The chosen record: index into the link buffer (-1: none) and its distance.
struct NearestSegment {
    int index = -1;
    double distance = kPickNoneDistance;
    bool found() const { return index >= 0; }
};

// A record near the point, for the candidate list.
struct SegmentHit {
    int index = 0;
    double distance = 0;
};

// The reference pick, one pass over the records in order: of the
// records with a section number, the one with the smallest distance below
// kPickNoneDistance; of equal distances the lowest index.
NearestSegment nearestCensusSegmentLinear(const LinkBuffer& buffer, double px, double py);
// Every record with a section number nearer than `radius`, by index.
std::vector<SegmentHit> censusSegmentsWithinLinear(const LinkBuffer& buffer, double px, double py,
                                                   double radius);

// A uniform grid over the bounding boxes of the census segments of one link
// buffer, answering the same questions as the linear scan with the same
// result. It holds copies of the world ends, so the buffer may change after
// the build (highlight flags) without harm, but a new draw needs a new build.
class LinkSpatialIndex {
public:
    // Indexes the records of the buffer that have a section number.
    // The memory of the last build is kept for the next.
    void build(const LinkBuffer& buffer);
    void clear();

    // The number of indexed records.
    int size() const { return int(records_.size()); }

    NearestSegment nearest(double px, double py) const;
    std::vector<SegmentHit> within(double px, double py, double radius) const;

private:
    // Cell range [c0, c1] x [r0, r1] of a world rectangle, clamped to the grid.
    struct CellRange {
        qint64 c0, c1, r0, r1;
    };
    qint64 columnOf(double x) const;
    qint64 rowOf(double y) const;
    void visitCell(qint64 column, qint64 row, double px, double py, NearestSegment& best) const;
    void consider(quint32 slot, double px, double py, NearestSegment& best) const;

    std::vector<SegmentEnds> ends_; // by slot
    std::vector<qint32> records_;   // buffer index by slot, ascending
    std::vector<quint32>
        cellStart_; // slots of cell c: cellSlots_[cellStart_[c] .. cellStart_[c+1])
    std::vector<quint32> cellSlots_;
    std::vector<quint32> wide_; // segments spanning too many cells, looked at on every query
    double x0_ = 0, y0_ = 0;    // world corner of cell (0, 0)
    double cellSize_ = 1;       // [world units]
    double perCell_ = 1;        // 1 / cellSize_
    qint64 columns_ = 0, rows_ = 0;
};

} // namespace m27
