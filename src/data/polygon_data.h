#pragma once

#include "core/mesh_code.h"
#include "core/stored_color.h"
#include "data/table_store.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Polygon data: the user's areas and lines laid over the map. A polygon
// (closed, filled) or polyline of one or more parts lives in `TBPolygon`
// under its `ID`, with its name, label font, fill and outline; its vertices
// in `TBPolygonPoints` under (`ID`, `PARTSID`, `No`), parts and vertices
// numbered from 1.
namespace m27 {

// How the outline is drawn (`P_F_STYLE`).
enum class PolygonOutline { Solid = 0, None = 1 };

inline constexpr int kMostPolygonOutlineWidth = 10; // [px]

struct PolygonStyle {
    int fontSize = 9; // [pt] of the name
    StoredColor fontColor = storedColor(255, 0, 0);
    QString fontName = QStringLiteral("ＭＳ Ｐゴシック");
    // "1" or "0" for bold, italic, underline and strike-out, in that order.
    // Stored and exported; the map's label does not apply it.
    QString fontStyle = QStringLiteral("0000");
    StoredColor fillColor = storedColor(255, 0, 0);
    int transparency = 0; // [%] of the fill: 0 opaque, 100 no fill
    int outlineStyle = int(PolygonOutline::Solid);
    StoredColor outlineColor = storedColor(255, 0, 0);
    int outlineWidth = 1; // [px], 1..10
    bool operator==(const PolygonStyle&) const = default;
};

struct PolygonRecord {
    int id = 0;
    bool isPolygon = true; // false: a polyline
    QString name;
    PolygonStyle style;
    MeshLocalPoint anchor; // where the name is written and a locate centres
    int partCount = 0;     // `NumParts` as stored
    // The vertices of each part in drawing order. Empty when the record was
    // read without them.
    std::vector<std::vector<MeshLocalPoint>> parts;
    bool operator==(const PolygonRecord&) const = default;
};

// Every polygon in `ID` order, without vertices (the list window's rows).
std::vector<PolygonRecord> polygonRecords(const TableStore& store);
// One polygon with its vertices; empty when there is none.
std::optional<PolygonRecord> loadPolygon(const TableStore& store, int id);
// The largest `ID`, 0 for an empty table.
int maxPolygonId(const TableStore& store);
qint64 polygonCount(const TableStore& store);
qint64 polygonVertexCount(const TableStore& store);

// Every polygon with its vertices in `ID` order, read in two passes over the
// tables (not one query per polygon). Vertices whose `ID` has no polygon row
// are skipped: they have no style to be drawn in. Returning false from
// `visit` ends the walk. False when a table could not be read.
bool forEachPolygon(const TableStore& store,
                    const std::function<bool(const PolygonRecord&)>& visit);

// Every vertex in (`ID`, `PARTSID`, `No`) order with its numbers, for the
// CSV export (vertices without a polygon row included).
struct PolygonVertexRow {
    int id = 0;
    int part = 0;
    int number = 0;
    MeshLocalPoint point;
};
bool forEachPolygonVertex(const TableStore& store,
                          const std::function<bool(const PolygonVertexRow&)>& visit);

// Row writers for imports that run them inside their own transaction
// (TableStore::transaction); each returns false on a failed write.
//
// The polygon row of `record.id` written over the stored one, or appended;
// the vertices are not touched.
bool putPolygonRow(TableStore& store, const PolygonRecord& record);
// Appends the record's vertices, numbered from 1 per part.
bool appendPolygonVertices(TableStore& store, const PolygonRecord& record);
bool appendPolygonVertex(TableStore& store, const PolygonVertexRow& vertex);
bool removePolygonVertices(TableStore& store, int id);
bool hasPolygonVertices(const TableStore& store, int id);

// Appends new polygons with their vertices in one transaction: a failure
// leaves both tables as they were.
WriteResult appendPolygons(TableStore& store, const std::vector<PolygonRecord>& records);
// Rewrites the style of a stored polygon; name, shape, parts and anchor stay.
WriteResult updatePolygonStyle(TableStore& store, int id, const PolygonStyle& style);
WriteResult removePolygon(TableStore& store, int id);
WriteResult removeAllPolygons(TableStore& store);

} // namespace m27
