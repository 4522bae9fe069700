#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Finding a place to show: facilities and places by part of their name in the
// road map's name tables, a second mesh by its code with a scale, and the
// views the user saved under a name.
namespace m27 {

class TableStore;

// One name found, with the mesh-local position of the thing named.
struct PlaceHit {
    QString text; // the name, then "（municipality）" when the municipality is known
    QString meshCode;
    qint64 localX = 0;
    qint64 localY = 0;
};

struct PlaceSearchResult {
    std::vector<PlaceHit> hits;
    bool truncated = false; // the limit was reached: further names were left out
};

inline constexpr int kMostFacilityHits = 100;
inline constexpr int kMostPlaceHits = 500;

// The six kinds of place name (`ITEM` 1-6 of `DRM_46`), in list order.
QStringList placeKindTexts();

// A LIKE pattern that matches every text holding `part`: the wildcard and
// escape characters typed ("%", "_", "\") stand for themselves. Used with
// "ESCAPE '\'".
QString containsPattern(const QString& part);

// Facilities (`DRM_44`) whose name holds `part`, by name; at most `most`.
PlaceSearchResult searchFacilities(const TableStore& store, const QString& part,
                                   int most = kMostFacilityHits);
// Places of kind `kindIndex` (0-5; -1 every kind) whose name holds `part`, by
// name and municipality; a name repeated with the same municipality is
// listed once; at most `most`.
PlaceSearchResult searchPlaces(const TableStore& store, const QString& part, int kindIndex,
                               int most = kMostPlaceHits);

// The world point of a hit; empty for a hit without a valid mesh code.
struct WorldPointHit {
    QString meshCode;
    qint64 x = 0;
    qint64 y = 0;
};
std::optional<WorldPointHit> placeHitPoint(const PlaceHit& hit);

// "類似名が１００件以上あります。…" and the place form of it.
QString truncatedHitsMessage(bool places);
inline const QString kNoSearchNameMessage = QStringLiteral("検索名称を入力して下さい。");

// The mesh search: a scale within the limits and a code of the land meshes.
struct MeshSearchCheck {
    bool ok = false;
    QString message; // why not, as the window shows it
    QString meshCode;
    qint64 scale = 0;
};
MeshSearchCheck checkMeshSearch(const QString& meshText, const QString& scaleText, qint64 minScale,
                                qint64 maxScale);
// The scale choices, zoom levels 10 to 18, right-aligned in nine characters.
QStringList meshSearchScaleTexts();

// A view saved by the user (`TBPosition`).
struct SavedView {
    QString name;
    qint64 originX = 0;
    qint64 originY = 0;
    qint64 scale = 0;
    bool operator==(const SavedView&) const = default;
};
QStringList savedViewNames(const TableStore& store);
std::optional<SavedView> savedView(const TableStore& store, const QString& name);
// Saves the view, replacing one of the same name.
bool saveView(TableStore& store, const SavedView& view);
bool deleteSavedView(TableStore& store, const QString& name);
// False, changing nothing, when `newName` is saved already (the old name too).
bool renameSavedView(TableStore& store, const QString& oldName, const QString& newName);

} // namespace m27
