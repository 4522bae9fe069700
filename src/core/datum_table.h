#pragma once

#include "core/dms.h"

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
// (degrees * 10000 + minutes * 100 + seconds). NO is the corner: 1 north-west,
// 2 south-west, 3 north-east, 4 south-east.
struct DatumRow {
    QString M2_CODE;
    int NO = 0;
    double TD_ID = 0;  // Tokyo-datum latitude
    double TD_KD = 0;  // Tokyo-datum longitude
    double JGD_ID = 0; // world-datum latitude
    double JGD_KD = 0; // world-datum longitude
};

// DDDMMSS.s to decimal degrees.
double packedDmsToDegrees(double packed);

// One corner of an entry, in decimal degrees.
struct DatumCorner {
    double TD_ID = 0;
    double TD_KD = 0;
    double JGD_ID = 0;
    double JGD_KD = 0;
};

struct DatumEntry {
    QString M2_CODE;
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
    // the same code make one entry, corners taken from NO 1..4 (rows with
    // another NO are ignored, missing corners stay 0). The table holds at
    // most kCapacity entries; the rows of any further codes are left out and
    // their count is returned, so the caller can tell that conversions near
    // those meshes will be missing. Replaces what the table held.
    int PROC_JGD_LOAD(const QVector<DatumRow>& rows);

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
    bool PROC_JGD_TO_TKY(QString& latitude, QString& longitude) const;
    bool PROC_TKY_TO_JGD(QString& latitude, QString& longitude) const;

private:
    QVector<DatumEntry> entries_;
};

// World-datum position of a world coordinate inside a known mesh, for the
// status bar, from that mesh's rows of the datum table (rows of other codes
// are ignored). Empty when corner 1, 2 or 4 of the mesh is missing, or the
// code has no origin.
std::optional<LatLon> worldDatumPositionInMesh(const QString& meshCode,
                                               const QVector<DatumRow>& meshRows, double worldX,
                                               double worldY);

} // namespace m27
