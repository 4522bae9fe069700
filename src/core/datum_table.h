#pragma once

#include "core/dms.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

// Conversion between the Tokyo datum, in which all map data is held, and the
// world geodetic system used by the status bar, the web tiles and imports of
// outside data. The table gives, for each second mesh it covers, the position
// of the mesh's four corners in both systems; a position is converted with the
// ratios of the first mesh whose corners enclose it.
namespace m27 {

// One row of the datum table store. Angles are packed as DDDMMSS.s
// (degrees * 10000 + minutes * 100 + seconds). cornerNo is the corner: 1 north-west,
// 2 south-west, 3 north-east, 4 south-east.
struct DatumRow {
    QString meshCode;
    int cornerNo = 0;
    double tokyoLatitude = 0;  // Tokyo-datum latitude
    double tokyoLongitude = 0; // Tokyo-datum longitude
    double jgdLatitude = 0;    // world-datum latitude
    double jgdLongitude = 0;   // world-datum longitude
};

// DDDMMSS.s to decimal degrees.
double packedDmsToDegrees(double packed);

// One corner of an entry, in decimal degrees.
struct DatumCorner {
    double tokyoLatitude = 0;
    double tokyoLongitude = 0;
    double jgdLatitude = 0;
    double jgdLongitude = 0;
};

struct DatumEntry {
    QString meshCode;
    std::array<DatumCorner, 4> corners{}; // corners[0] is corner 1
    const DatumCorner& corner(int no) const { return corners[std::size_t(no - 1)]; }
};

// Formats an angle as "000.00000000000000": at least three integer digits
// with leading zeros and fourteen decimals, the form every caller of the
// conversions reads back.
QString formatDatumDegrees(double degrees);

class DatumTable {
public:
    static constexpr int kCapacity = 5000;

    // Builds the entries from the rows in table order: consecutive rows with
    // the same code make one entry, corners taken from cornerNo 1..4 (rows with
    // another cornerNo are ignored, missing corners stay 0). The table holds at
    // most kCapacity entries; the rows of any further codes are left out and
    // their count is returned, so the caller can tell that conversions near
    // those meshes will be missing. Replaces what the table held.
    int load(const QVector<DatumRow>& rows);

    int count() const { return int(entries_.size()); }
    // Entries are numbered from 1, in table order.
    const DatumEntry& entry(int number) const { return entries_[number - 1]; }

    // World datum to Tokyo datum; empty when no entry encloses the position.
    std::optional<LatLon> jgdToTokyo(const LatLon& jgd) const;
    // Tokyo datum to world datum; empty when no entry encloses the position.
    std::optional<LatLon> tokyoToJgd(const LatLon& tokyo) const;

    // The same on texts of decimal degrees, replaced by the converted values
    // in the "000.00000000000000" form. Texts that are not numbers, and
    // positions outside every entry, stay as they were; the result says
    // whether they were converted.
    bool jgdTextsToTokyo(QString& latitude, QString& longitude) const;
    bool tokyoTextsToJgd(QString& latitude, QString& longitude) const;

    // Finding the enclosing entry: the entries whose box (in one system)
    // meets each cell of a grid of second-mesh size, in table order, so a
    // conversion looks at a handful of entries instead of every one. Boxes
    // spanning many cells (damaged rows) are kept apart and always looked at.
    struct BoxIndex {
        QHash<qint64, QVector<int>> cells; // cell key -> entry indexes, ascending
        QVector<int> wide;                 // entry indexes, ascending
    };

private:
    QVector<DatumEntry> entries_;
    BoxIndex tokyoIndex_;
    BoxIndex jgdIndex_;
};

// World-datum position of a world coordinate inside a known mesh, for the
// status bar, from that mesh's rows of the datum table (rows of other codes
// are ignored). Empty when corner 1, 2 or 4 of the mesh is missing, or the
// code has no origin.
std::optional<LatLon> worldDatumPositionInMesh(const QString& meshCode,
                                               const QVector<DatumRow>& meshRows, double worldX,
                                               double worldY);

} // namespace m27
