/*
 * Converts positions between two datums by scaling them with the corner ratios of the mesh that
 * encloses them. load() turns packed rows into entries and then builds one box index per datum;
 * the conversion methods hand the matching index and a pair of Sides to the shared convert(), and
 * the text forms add parsing and formatting around it. The indexes hold positions in entries_, so
 * they must be rebuilt whenever entries_ changes. worldDatumPositionInMesh() stands apart and
 * interpolates inside one known mesh straight from its rows.
 */
#include "core/datum_table.h"

#include "core/mesh_code.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace m27 {

// 1394530.5 splits into 139, 45 and 30.5, giving 139 + 0.75 + 0.008472 = 139.758472. Truncation
// goes toward zero, so the parts of a negative angle are all negative or zero.
double packedDmsToDegrees(double packed) {
    const double d = std::trunc(packed / 10000.0);
    const double m = std::trunc((packed - d * 10000.0) / 100.0);
    const double s = packed - d * 10000.0 - m * 100.0;
    return d + m / 60.0 + s / 3600.0;
}

QString formatDatumDegrees(double degrees) {
    QString digits = QString::number(std::abs(degrees), 'f', 14);
    const qsizetype point = digits.indexOf(u'.');
    // The index of the point equals the number of integer digits: "35.5" has 2 and gets one zero
    // in front. The sign is added later so that it does not count as a digit.
    if (point >= 0 && point < 3)
        digits.prepend(QString(3 - point, u'0'));
    // A value that rounds to zero has no sign.
    const bool allZero =
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    if (degrees < 0 && !allZero)
        digits.prepend(u'-');
    return digits;
}

namespace {

// Both directions are the same search with the roles of the two systems
// exchanged; `from` and `to` pick the latitude and longitude of each.
struct Side {
    double DatumCorner::*latitude;
    double DatumCorner::*longitude;
};

constexpr Side kTokyo{&DatumCorner::tokyoLatitude, &DatumCorner::tokyoLongitude};
constexpr Side kJgd{&DatumCorner::jgdLatitude, &DatumCorner::jgdLongitude};

// Cells of the box index: a second mesh, 5' of latitude by 7'30" of
// longitude.
constexpr double kCellsPerLatDegree = 12;
constexpr double kCellsPerLonDegree = 8;
constexpr qint64 kMostCellsOfABox = 64;

// Row in the high 32 bits, column in the low 32. The mask keeps the sign bits of a negative column
// out of the row's half.
qint64 cellKey(qint64 row, qint64 column) {
    return (row << 32) ^ (column & 0xffffffff);
}

DatumTable::BoxIndex indexBoxes(const QVector<DatumEntry>& entries, Side side) {
    DatumTable::BoxIndex index;
    for (int i = 0; i < entries.size(); ++i) {
        const DatumEntry& e = entries[i];
        // The box a conversion tests: south-west latitude to north-west
        // latitude, north-west longitude to north-east longitude, edges
        // included (a point on an edge may fall in the cell beyond it).
        const double south = e.corner(2).*side.latitude;
        const double north = e.corner(1).*side.latitude;
        const double west = e.corner(1).*side.longitude;
        const double east = e.corner(3).*side.longitude;
        // The negated form also skips an entry with a NaN corner, before the casts to integers
        // below.
        if (!(south <= north && west <= east))
            continue; // encloses nothing
        // Latitude 35.7 falls in row 428 (35.7 * 12 = 428.4) and longitude 139.8 in column 1118
        // (139.8 * 8 = 1118.4). convert() must derive its cell with the same floor and factors, or
        // lookups miss.
        const auto firstRow = qint64(std::floor(south * kCellsPerLatDegree));
        const auto lastRow = qint64(std::floor(north * kCellsPerLatDegree));
        const auto firstColumn = qint64(std::floor(west * kCellsPerLonDegree));
        const auto lastColumn = qint64(std::floor(east * kCellsPerLonDegree));
        // A box of 9 rows by 8 columns covers 72 cells, over the limit, so it is listed once in
        // `wide` instead of under each cell. This bounds what one entry can add to the hash.
        if ((lastRow - firstRow + 1) * (lastColumn - firstColumn + 1) > kMostCellsOfABox) {
            index.wide.append(i);
            continue;
        }
        // Entries are visited by rising i, so each cell's list is ascending without sorting; the
        // merge in convert() relies on that.
        for (qint64 row = firstRow; row <= lastRow; ++row) {
            for (qint64 column = firstColumn; column <= lastColumn; ++column)
                index.cells[cellKey(row, column)].append(i);
        }
    }
    return index;
}

// `index` must have been built for the `from` side, since the point's cell is computed in that
// datum.
std::optional<LatLon> convert(const QVector<DatumEntry>& entries, const DatumTable::BoxIndex& index,
                              const LatLon& p, Side from, Side to) {
    // The entries that may enclose the point, in table order: the first that
    // does is the one a walk over the whole table would find.
    const auto cell =
        index.cells.constFind(cellKey(qint64(std::floor(p.latitude * kCellsPerLatDegree)),
                                      qint64(std::floor(p.longitude * kCellsPerLonDegree))));
    static const QVector<int> none;
    const QVector<int>& local = cell == index.cells.cend() ? none : *cell;
    auto next = local.cbegin();
    auto nextWide = index.wide.cbegin();
    // Merges the two ascending lists by taking the smaller index each time: local {3, 9} and wide
    // {5} are tried as 3, 5, 9. An entry is in only one of the lists, so none is tried twice.
    while (next != local.cend() || nextWide != index.wide.cend()) {
        int i = 0;
        if (nextWide == index.wide.cend() || (next != local.cend() && *next < *nextWide))
            i = *next++;
        else
            i = *nextWide++;
        const DatumEntry& e = entries[i];
        const DatumCorner& nw = e.corner(1);
        const DatumCorner& sw = e.corner(2);
        const DatumCorner& ne = e.corner(3);
        // Both edges are included, so a point on an edge shared by two meshes goes to the one
        // earlier in the table.
        if (!(sw.*from.latitude <= p.latitude && p.latitude <= nw.*from.latitude))
            continue;
        if (!(nw.*from.longitude <= p.longitude && p.longitude <= ne.*from.longitude))
            continue;
        // An entry with missing corners could only enclose the origin; its
        // zero ratios would divide by zero.
        if (nw.*from.latitude == 0 || sw.*from.longitude == 0)
            continue;
        // Latitude is scaled by the north-west corner, longitude by the south-west one. If the
        // north-west latitude is 35.0 in `from` and 35.003 in `to`, 34.95 becomes 35.003 * 34.95 /
        // 35.0 = 34.952996.
        return LatLon{nw.*to.latitude * p.latitude / nw.*from.latitude,
                      sw.*to.longitude * p.longitude / sw.*from.longitude};
    }
    return std::nullopt;
}

std::optional<double> parseDegrees(const QString& text) {
    std::string ascii = text.trimmed().toStdString();
    // std::from_chars does not accept a leading plus, so it is removed first.
    if (!ascii.empty() && ascii.front() == '+')
        ascii.erase(0, 1);
    if (ascii.empty())
        return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Checking the end pointer refuses trailing text such as "35.5N"; isfinite refuses "inf" and
    // "nan", which from_chars parses.
    if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool convertTexts(const QVector<DatumEntry>& entries, const DatumTable::BoxIndex& index,
                  QString& latitude, QString& longitude, Side from, Side to) {
    const std::optional<double> lat = parseDegrees(latitude);
    const std::optional<double> lon = parseDegrees(longitude);
    if (!lat || !lon)
        return false;
    const std::optional<LatLon> converted = convert(entries, index, LatLon{*lat, *lon}, from, to);
    if (!converted)
        return false;
    // Neither text is touched before this point, so a failure cannot leave just one of them
    // converted.
    latitude = formatDatumDegrees(converted->latitude);
    longitude = formatDatumDegrees(converted->longitude);
    return true;
}

} // namespace

int DatumTable::load(const QVector<DatumRow>& rows) {
    entries_.clear();
    int leftOut = 0;
    const DatumRow* previous = nullptr;
    bool dropping = false;
    for (const DatumRow& row : rows) {
        // Only neighbouring rows are compared, so a code that comes back after another one starts
        // a second entry.
        const bool newCode = previous == nullptr || row.meshCode != previous->meshCode;
        previous = &row;
        if (newCode) {
            if (entries_.size() >= kCapacity) {
                dropping = true;
                // Counts runs of a code, not rows: four rows of one refused code add 1.
                ++leftOut;
                continue;
            }
            dropping = false;
            DatumEntry entry;
            entry.meshCode = row.meshCode;
            entries_.append(entry);
        }
        if (dropping)
            continue;
        // The entry was appended above, so a code with only other corner numbers still takes up a
        // slot, with all corners 0.
        if (row.cornerNo < 1 || row.cornerNo > 4)
            continue;
        DatumCorner& corner = entries_.last().corners[std::size_t(row.cornerNo - 1)];
        corner.tokyoLatitude = packedDmsToDegrees(row.tokyoLatitude);
        corner.tokyoLongitude = packedDmsToDegrees(row.tokyoLongitude);
        corner.jgdLatitude = packedDmsToDegrees(row.jgdLatitude);
        corner.jgdLongitude = packedDmsToDegrees(row.jgdLongitude);
    }
    tokyoIndex_ = indexBoxes(entries_, kTokyo);
    jgdIndex_ = indexBoxes(entries_, kJgd);
    return leftOut;
}

std::optional<LatLon> DatumTable::jgdToTokyo(const LatLon& jgd) const {
    return convert(entries_, jgdIndex_, jgd, kJgd, kTokyo);
}

std::optional<LatLon> DatumTable::tokyoToJgd(const LatLon& tokyo) const {
    return convert(entries_, tokyoIndex_, tokyo, kTokyo, kJgd);
}

bool DatumTable::jgdTextsToTokyo(QString& latitude, QString& longitude) const {
    return convertTexts(entries_, jgdIndex_, latitude, longitude, kJgd, kTokyo);
}

bool DatumTable::tokyoTextsToJgd(QString& latitude, QString& longitude) const {
    return convertTexts(entries_, tokyoIndex_, latitude, longitude, kTokyo, kJgd);
}

std::optional<LatLon> worldDatumPositionInMesh(const QString& meshCode,
                                               const QVector<DatumRow>& meshRows, double worldX,
                                               double worldY) {
    qint64 west = 0;
    qint64 south = 0;
    if (!meshOrigin(meshCode, west, south))
        return std::nullopt;
    std::array<const DatumRow*, 4> corners{};
    for (const DatumRow& row : meshRows) {
        // If a corner occurs twice, the later row wins.
        if (row.meshCode == meshCode && row.cornerNo >= 1 && row.cornerNo <= 4)
            corners[std::size_t(row.cornerNo - 1)] = &row;
    }
    if (!corners[0] || !corners[1] || !corners[3])
        return std::nullopt;
    // Offsets from the mesh's south-west origin, cut to whole units. They are not checked against
    // the mesh size, so a point outside is extrapolated.
    const double lx = std::trunc(worldX - double(west));
    const double ly = std::trunc(worldY - double(south));
    const double nwLat = packedDmsToDegrees(corners[0]->jgdLatitude);
    const double swLat = packedDmsToDegrees(corners[1]->jgdLatitude);
    const double swLon = packedDmsToDegrees(corners[1]->jgdLongitude);
    const double seLon = packedDmsToDegrees(corners[3]->jgdLongitude);
    // Linear from the south-west corner: ly = 0 gives swLat and ly = kMeshUnits gives nwLat.
    // Latitude follows the west edge and longitude the south edge, so corner 3 is not needed.
    return LatLon{swLat + ly * (nwLat - swLat) / double(kMeshUnits),
                  swLon + lx * (seLon - swLon) / double(kMeshUnits)};
}

} // namespace m27
