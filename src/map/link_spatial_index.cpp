#include "map/link_spatial_index.h"

#include "core/mesh_code.h"

#include <algorithm>
#include <cmath>

namespace m27 {

namespace {

// A segment whose box covers more cells than this is kept out of the grid
// and looked at on every query, so that one long segment cannot fill
// thousands of cells.
constexpr qint64 kMaxCellsPerSegment = 64;
// Cells of the grid at most; a larger grid costs more to clear than it saves.
constexpr qint64 kMaxCells = qint64(1) << 23;
// Rounding margin when a cell bound is compared with a distance [world units].
constexpr double kBoundMargin = 1e-3;

// Walks the census records of a buffer with their world ends, through the
// buffer's list of them. The mesh
// origin is read again only when the mesh differs from the previous record's,
// as records come mesh by mesh.
template <typename Visit> void forEachCensusRecord(const LinkBuffer& buffer, Visit&& visit) {
    FixedText<6> lastMesh;
    bool haveMesh = false;
    qint64 ox = 0;
    qint64 oy = 0;
    for (const int i : buffer.censusRecords()) {
        const LinkRecord& r = buffer[i];
        if (!haveMesh || r.meshCode != lastMesh) {
            meshOrigin(r.meshCode.toString(), ox, oy);
            lastMesh = r.meshCode;
            haveMesh = true;
        }
        visit(i, SegmentEnds{qint32(ox + r.localStartX), qint32(oy + r.localStartY),
                             qint32(ox + r.localEndX), qint32(oy + r.localEndY)});
    }
}

double distanceTo(const SegmentEnds& e, double px, double py) {
    return segmentDistance(e.x1, e.y1, e.x2, e.y2, px, py);
}

// Whether (d, index) beats the best so far: a smaller distance, or the same
// distance at a lower index. Nothing at kPickNoneDistance or beyond counts.
bool beats(double d, int index, const NearestSegment& best) {
    return d < best.distance || (d == best.distance && best.found() && index < best.index);
}

} // namespace

double segmentDistance(double x1, double y1, double x2, double y2, double px, double py) {
    double d = 9999;
    if (x1 != x2 || y1 != y2) {
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        const double length = std::sqrt(dx * dx + dy * dy);
        const double e = (dy * (px - x1) - dx * (py - y1)) / length;
        const double fx = px - e * dy / length;
        const double fy = py + e * dx / length;
        if (fx >= std::min(x1, x2) && fx <= std::max(x1, x2) && fy >= std::min(y1, y2) &&
            fy <= std::max(y1, y2))
            d = std::abs(e);
    }
    if (d >= 9999) {
        const double d1 = std::sqrt((px - x1) * (px - x1) + (py - y1) * (py - y1));
        const double d2 = std::sqrt((px - x2) * (px - x2) + (py - y2) * (py - y2));
        d = std::min(d1, d2);
    }
    return d;
}

NearestSegment nearestCensusSegmentLinear(const LinkBuffer& buffer, double px, double py) {
    NearestSegment best;
    forEachCensusRecord(buffer, [&](int i, const SegmentEnds& e) {
        const double d = distanceTo(e, px, py);
        if (d < best.distance) {
            best.distance = d;
            best.index = i;
        }
    });
    return best;
}

std::vector<SegmentHit> censusSegmentsWithinLinear(const LinkBuffer& buffer, double px, double py,
                                                   double radius) {
    std::vector<SegmentHit> hits;
    forEachCensusRecord(buffer, [&](int i, const SegmentEnds& e) {
        const double d = distanceTo(e, px, py);
        if (d < radius)
            hits.push_back({i, d});
    });
    return hits;
}

void LinkSpatialIndex::clear() {
    ends_.clear();
    records_.clear();
    cellStart_.clear();
    cellSlots_.clear();
    wide_.clear();
    columns_ = rows_ = 0;
}

qint64 LinkSpatialIndex::columnOf(double x) const {
    return qint64(std::floor((x - x0_) * perCell_));
}

qint64 LinkSpatialIndex::rowOf(double y) const {
    return qint64(std::floor((y - y0_) * perCell_));
}

void LinkSpatialIndex::build(const LinkBuffer& buffer) {
    clear();
    ends_.reserve(std::size_t(buffer.count()));
    records_.reserve(std::size_t(buffer.count()));
    qint32 minX = 0, maxX = 0, minY = 0, maxY = 0;
    double extentSum = 0;
    forEachCensusRecord(buffer, [&](int i, const SegmentEnds& e) {
        if (ends_.empty()) {
            minX = maxX = e.x1;
            minY = maxY = e.y1;
        }
        minX = std::min({minX, e.x1, e.x2});
        maxX = std::max({maxX, e.x1, e.x2});
        minY = std::min({minY, e.y1, e.y2});
        maxY = std::max({maxY, e.y1, e.y2});
        extentSum += std::max(std::abs(double(e.x2) - e.x1), std::abs(double(e.y2) - e.y1));
        ends_.push_back(e);
        records_.push_back(i);
    });
    const qint64 n = qint64(ends_.size());
    if (n == 0)
        return;

    // About one segment per cell, but no cell smaller than the average
    // segment, so that a segment touches few cells.
    const double width = std::max(1.0, double(maxX) - minX);
    const double height = std::max(1.0, double(maxY) - minY);
    const double targetCells = double(std::min<qint64>(n, kMaxCells / 2));
    cellSize_ = std::max({std::sqrt(width * height / targetCells), extentSum / double(n), 1.0});
    x0_ = minX;
    y0_ = minY;
    for (;;) {
        perCell_ = 1.0 / cellSize_;
        columns_ = columnOf(maxX) + 1;
        rows_ = rowOf(maxY) + 1;
        if (columns_ * rows_ <= kMaxCells)
            break;
        cellSize_ *= 1.5;
    }

    // Cells of a segment's box. Every end lies at or above the corner, so
    // truncation is the floor here.
    auto rangeOf = [&](const SegmentEnds& e) {
        auto cell = [&](double v, double origin, qint64 last) {
            return std::min<qint64>(qint64((v - origin) * perCell_), last);
        };
        return CellRange{cell(std::min(e.x1, e.x2), x0_, columns_ - 1),
                         cell(std::max(e.x1, e.x2), x0_, columns_ - 1),
                         cell(std::min(e.y1, e.y2), y0_, rows_ - 1),
                         cell(std::max(e.y1, e.y2), y0_, rows_ - 1)};
    };
    auto isWide = [](const CellRange& r) {
        return (r.c1 - r.c0 + 1) * (r.r1 - r.r0 + 1) > kMaxCellsPerSegment;
    };
    // Counting sort of (cell, slot) pairs: count, sum to the end of each
    // cell, then fill backwards so that each cell's slots come out in
    // ascending order and the sums end up as the starts.
    const std::size_t cells = std::size_t(columns_ * rows_);
    cellStart_.assign(cells + 1, 0);
    for (qint64 s = 0; s < n; ++s) {
        const CellRange r = rangeOf(ends_[std::size_t(s)]);
        if (isWide(r)) {
            wide_.push_back(quint32(s));
            continue;
        }
        for (qint64 row = r.r0; row <= r.r1; ++row)
            for (qint64 c = r.c0; c <= r.c1; ++c)
                ++cellStart_[std::size_t(row * columns_ + c)];
    }
    for (std::size_t c = 1; c < cells; ++c)
        cellStart_[c] += cellStart_[c - 1];
    cellStart_[cells] = cellStart_[cells - 1];
    cellSlots_.resize(cellStart_[cells]);
    for (qint64 s = n - 1; s >= 0; --s) {
        const CellRange r = rangeOf(ends_[std::size_t(s)]);
        if (isWide(r))
            continue;
        for (qint64 row = r.r0; row <= r.r1; ++row)
            for (qint64 c = r.c0; c <= r.c1; ++c)
                cellSlots_[--cellStart_[std::size_t(row * columns_ + c)]] = quint32(s);
    }
}

void LinkSpatialIndex::consider(quint32 slot, double px, double py, NearestSegment& best) const {
    const double d = distanceTo(ends_[slot], px, py);
    const int index = records_[slot];
    if (beats(d, index, best)) {
        best.distance = d;
        best.index = index;
    }
}

void LinkSpatialIndex::visitCell(qint64 column, qint64 row, double px, double py,
                                 NearestSegment& best) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        return;
    const std::size_t cell = std::size_t(row * columns_ + column);
    for (quint32 k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k)
        consider(cellSlots_[k], px, py, best);
}

NearestSegment LinkSpatialIndex::nearest(double px, double py) const {
    NearestSegment best;
    if (ends_.empty())
        return best;
    for (const quint32 slot : wide_)
        consider(slot, px, py, best);

    // Rings of cells around the point's cell, nearest first, until no cell
    // outside the rings done can hold anything nearer than the best.
    const qint64 cx = columnOf(px);
    const qint64 cy = rowOf(py);
    auto gap = [](qint64 v, qint64 n) { return v < 0 ? -v : (v >= n ? v - n + 1 : 0); };
    const qint64 firstRing = std::max(gap(cx, columns_), gap(cy, rows_));
    const qint64 lastRing = std::max({cx, columns_ - 1 - cx, cy, rows_ - 1 - cy});
    for (qint64 ring = firstRing; ring <= lastRing; ++ring) {
        if (ring > 0) {
            // Distance from the point to the outside of rings 0 ... ring - 1.
            const qint64 k = ring - 1;
            const double left = x0_ + double(cx - k) * cellSize_;
            const double right = x0_ + double(cx + k + 1) * cellSize_;
            const double bottom = y0_ + double(cy - k) * cellSize_;
            const double top = y0_ + double(cy + k + 1) * cellSize_;
            const double bound = std::min({px - left, right - px, py - bottom, top - py});
            if (bound > best.distance + kBoundMargin)
                break;
        }
        const qint64 rowLow = std::max<qint64>(cy - ring, 0);
        const qint64 rowHigh = std::min<qint64>(cy + ring, rows_ - 1);
        for (qint64 row = rowLow; row <= rowHigh; ++row) {
            if (row == cy - ring || row == cy + ring) {
                const qint64 colLow = std::max<qint64>(cx - ring, 0);
                const qint64 colHigh = std::min<qint64>(cx + ring, columns_ - 1);
                for (qint64 c = colLow; c <= colHigh; ++c)
                    visitCell(c, row, px, py, best);
            } else {
                visitCell(cx - ring, row, px, py, best);
                if (ring > 0)
                    visitCell(cx + ring, row, px, py, best);
            }
        }
    }
    return best;
}

std::vector<SegmentHit> LinkSpatialIndex::within(double px, double py, double radius) const {
    std::vector<SegmentHit> hits;
    if (ends_.empty() || !(radius > 0))
        return hits;
    std::vector<quint32> found = wide_;
    // One cell more on each side: a box on a cell edge may sit in either cell.
    const qint64 c0 = std::max<qint64>(columnOf(px - radius) - 1, 0);
    const qint64 c1 = std::min<qint64>(columnOf(px + radius) + 1, columns_ - 1);
    const qint64 r0 = std::max<qint64>(rowOf(py - radius) - 1, 0);
    const qint64 r1 = std::min<qint64>(rowOf(py + radius) + 1, rows_ - 1);
    for (qint64 row = r0; row <= r1; ++row)
        for (qint64 c = c0; c <= c1; ++c) {
            const std::size_t cell = std::size_t(row * columns_ + c);
            found.insert(found.end(), cellSlots_.begin() + cellStart_[cell],
                         cellSlots_.begin() + cellStart_[cell + 1]);
        }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const quint32 slot : found) {
        const double d = distanceTo(ends_[slot], px, py);
        if (d < radius)
            hits.push_back({records_[slot], d});
    }
    return hits;
}

} // namespace m27
