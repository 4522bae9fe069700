#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <vector>

// The background rows of one mesh as the base map layers draw them: shapes
// already assembled from their rows, names already cleaned and sorted into
// their display kinds, so that a redraw only maps points to the image.
namespace m27 {

class TableRow;

// The shape tables of the base map, in the order the cache keeps them.
enum class BaseShapeTable { Water = 0, Boundary = 1, Railway = 2, Facility = 3 };
inline constexpr int kBaseShapeTables = 4;

// "DRM_41", "DRM_42", "DRM_43" or "DRM_45".
QString baseShapeTableName(BaseShapeTable table);

// One water, boundary, railway or facility outline.
struct BaseShape {
    qint32 kind = 0; // water: 1 area, else line; boundary: 1 prefecture, 2 and 3 municipal
    std::vector<QPoint> points; // [mesh-local units]
};

// A place name of "DRM_46" whose category has a display kind.
struct PlaceNameRow {
    qint8 kind = 0;       // 1 to 8, the CHICHK switch
    bool rotated = false; // road and railway names follow their line
    qint32 level = 0;
    qint32 direction = 0; // direction of the line [degrees]
    qint32 x = 0, y = 0;  // [mesh-local units]
    QString text;         // KNJ_NAME without full-width spaces
};

// A facility name of "DRM_44" whose facilityCode has a display kind.
struct FacilityNameRow {
    qint8 kind = 0;      // 1 to 9, the SSTCHK switch
    qint32 x = 0, y = 0; // [mesh-local units]
    QString text;        // KNJ_SST without full-width spaces
};

// An intersection name of "DRM_21C".
struct IntersectionNameRow {
    QString node; // node number within the mesh
    QString name; // NAME_KNJ trimmed of ordinary and full-width blanks
};

// The most points a shape row holds (field pairs X01/Y01 to X21/Y21).
inline constexpr int kShapePointsPerRow = 21;

// Assembles the shapes of one mesh from its rows in index order. A shape is
// the run of consecutive rows with the same shape number (`numberField`:
// R_NO, or SST_CODE for facility shapes); HKN_N of its first row counts its
// points, read from pair 01 of the first row on and going on through the
// following rows of the run until that many points are read. A count larger
// than the points present keeps the points present; a shape of fewer than
// two points has no line and is left out.
class BaseShapeAssembler {
public:
    explicit BaseShapeAssembler(QString numberField, bool withKind);

    void add(const TableRow& row);
    std::vector<BaseShape> finish();

private:
    void close();
    void resolveFields(const TableRow& row);

    QString numberField_;
    bool withKind_;
    bool resolved_ = false;
    int numberIndex_ = -1, countIndex_ = -1, kindIndex_ = -1;
    int xIndex_[kShapePointsPerRow] = {};
    int yIndex_[kShapePointsPerRow] = {};

    bool open_ = false;
    qint64 number_ = 0;
    qint64 wanted_ = 0;
    BaseShape shape_;
    std::vector<BaseShape> shapes_;
};

// The display kind of a category of "DRM_46" (1 to 8), or 0 for rows not drawn.
int placeNameKind(qint64 category);
// The display kind of an facilityCode of "DRM_44" (1 to 9), or 0 for rows not drawn.
int facilityKind(qint64 facilityCode);

} // namespace m27
