/*
 * Keeps polygons in two tables, one row per polygon and one row per vertex, and turns them into
 * records and back. Reading runs each row through recordOfRow or vertexOfRow; the shape is rebuilt
 * from the vertex order alone, a new part starting where PARTSID changes, so the queries must sort
 * by it. Writing splits a record again into putPolygonRow and appendPolygonVertices. These open no
 * transaction themselves: appendPolygons wraps them in one, and other callers have to do the same
 * to keep row and vertices together.
 */
#include "data/polygon_data.h"

#include <limits>

namespace m27 {

namespace {

const QString kPolygonTable = QStringLiteral("TBPolygon");
const QString kVertexTable = QStringLiteral("TBPolygonPoints");

// Shared by putPolygonRow and updatePolygonStyle, so a column added here is written by both;
// recordOfRow has to read it back. Only style columns belong here, since a style update must leave
// name, anchor and NumParts alone.
FieldValues styleFields(const PolygonStyle& s) {
    return {{QStringLiteral("N_F_SIZE"), s.fontSize},
            {QStringLiteral("N_F_COLOR"), s.fontColor},
            {QStringLiteral("N_F_NAME"), s.fontName},
            {QStringLiteral("N_F_STYLE"), s.fontStyle},
            {QStringLiteral("P_COLOR_IN"), s.fillColor},
            {QStringLiteral("PERMEATE"), s.transparency},
            {QStringLiteral("P_F_STYLE"), s.outlineStyle},
            {QStringLiteral("P_F_COLOR"), s.outlineColor},
            {QStringLiteral("P_F_SIZE"), s.outlineWidth}};
}

// Leaves `parts` empty for the caller to fill. partCount is the stored NumParts, not a count of
// vertices read, so it need not equal parts.size().
PolygonRecord recordOfRow(const TableRow& row) {
    PolygonRecord r;
    r.id = int(row.integer(QStringLiteral("ID")));
    r.partCount = int(row.integer(QStringLiteral("NumParts")));
    r.isPolygon = row.boolean(QStringLiteral("IsPolygon"));
    r.name = row.text(QStringLiteral("Name"));
    PolygonStyle& s = r.style;
    s.fontSize = int(row.integer(QStringLiteral("N_F_SIZE")));
    s.fontColor = StoredColor(row.integer(QStringLiteral("N_F_COLOR")));
    s.fontName = row.text(QStringLiteral("N_F_NAME"));
    s.fontStyle = row.text(QStringLiteral("N_F_STYLE"));
    s.fillColor = StoredColor(row.integer(QStringLiteral("P_COLOR_IN")));
    s.transparency = int(row.integer(QStringLiteral("PERMEATE")));
    s.outlineStyle = int(row.integer(QStringLiteral("P_F_STYLE")));
    s.outlineColor = StoredColor(row.integer(QStringLiteral("P_F_COLOR")));
    s.outlineWidth = int(row.integer(QStringLiteral("P_F_SIZE")));
    r.anchor = {row.text(QStringLiteral("M2_CODE")), int(row.integer(QStringLiteral("SV_X"))),
                int(row.integer(QStringLiteral("SV_Y")))};
    return r;
}

PolygonVertexRow vertexOfRow(const TableRow& row) {
    // Read by position: the walk over every vertex of a large import.
    return {int(row.integer(0)),
            int(row.integer(1)),
            int(row.integer(2)),
            {row.text(3), int(row.integer(4)), int(row.integer(5))}};
}

// vertexOfRow reads these columns by number, 0 for ID up to 5 for SV_Y, so a column moved or
// inserted here needs the same change there. Callers append their own clauses, which must begin
// with a space.
const QString kVertexSelect =
    QStringLiteral("SELECT ID, PARTSID, No, M2_CODE, SV_X, SV_Y FROM TBPolygonPoints");

} // namespace

std::vector<PolygonRecord> polygonRecords(const TableStore& store) {
    std::vector<PolygonRecord> records;
    store.walkFrom(kPolygonTable, {}, {}, [&records](const TableRow& row) {
        records.push_back(recordOfRow(row));
        return true;
    });
    return records;
}

// A polygon without vertices still comes back, with `parts` empty; nothing is returned only when
// the polygon row itself is not found.
std::optional<PolygonRecord> loadPolygon(const TableStore& store, int id) {
    const std::optional<TableRow> row = store.find(kPolygonTable, {id});
    if (!row)
        return std::nullopt;
    PolygonRecord record = recordOfRow(*row);
    int lastPart = 0;
    store.queryEach(TableDatabase::UserFolder,
                    kVertexSelect + QStringLiteral(" WHERE ID = ? ORDER BY PARTSID, No"), {id},
                    [&](const TableRow& vertexRow) {
                        const PolygonVertexRow v = vertexOfRow(vertexRow);
                        // The test for empty parts lets the first vertex open a part whatever its
                        // number, even 0, which equals the starting lastPart. PARTSID 1, 1, 3
                        // gives two parts of two and one points: gaps in the numbering close up.
                        if (record.parts.empty() || v.part != lastPart)
                            record.parts.emplace_back();
                        lastPart = v.part;
                        record.parts.back().push_back(v.point);
                        return true;
                    });
    return record;
}

int maxPolygonId(const TableStore& store) {
    const QueryResult result = store.query(TableDatabase::UserFolder,
                                           QStringLiteral("SELECT MAX(ID) AS ID FROM TBPolygon"));
    // SQL's MAX over an empty table still gives one row, holding NULL, so the 0 for an empty table
    // depends on integer() and not on the test for no rows, which covers a result without any.
    return result.rows.empty() ? 0 : int(result.rows.front().integer(0));
}

qint64 polygonCount(const TableStore& store) {
    return store.rowCount(kPolygonTable);
}

qint64 polygonVertexCount(const TableStore& store) {
    return store.rowCount(kVertexTable);
}

bool forEachPolygon(const TableStore& store,
                    const std::function<bool(const PolygonRecord&)>& visit) {
    // The polygon rows first, then one ordered pass over the vertices,
    // handing each polygon on once the pass has gone beyond its ID.
    bool read = true;
    // All polygon rows are held in memory, but vertices only for the record being filled. The
    // merge below works because records and vertices both ascend by ID.
    std::vector<PolygonRecord> records;
    read = store.walkFrom(kPolygonTable, {}, {}, [&records](const TableRow& row) {
        records.push_back(recordOfRow(row));
        return true;
    });
    if (!read)
        return false;
    std::size_t next = 0; // the first record not yet handed on
    int lastPart = 0;
    bool stopped = false;
    // Hands on the records whose ID is below the given one, as no further vertex can belong to
    // them. With records 1, 2 and 5 and vertices for 1 and 5 only, the first vertex of 5 hands on
    // 1 and then 2, the latter with no parts, and leaves `next` at 5.
    auto handOnBelow = [&](qint64 id) {
        while (!stopped && next < records.size() && records[next].id < id) {
            stopped = !visit(records[next]);
            records[next] = {}; // its vertices are no longer needed
            ++next;
            lastPart = 0;
        }
    };
    read = store.queryEach(TableDatabase::UserFolder,
                           kVertexSelect + QStringLiteral(" ORDER BY ID, PARTSID, No"), {},
                           [&](const TableRow& row) {
                               const PolygonVertexRow v = vertexOfRow(row);
                               // This has to come before the vertex is stored: it moves `next` to
                               // the first record whose ID is not below the vertex's own.
                               handOnBelow(v.id);
                               if (stopped)
                                   return false;
                               // After the call above, the waiting record has an equal or a higher
                               // ID. With records 1 and 5, a vertex of 3 is passed over while 5
                               // goes on waiting for its own.
                               if (next >= records.size() || records[next].id != v.id)
                                   return true; // a vertex without a polygon row
                               auto& parts = records[next].parts;
                               if (parts.empty() || v.part != lastPart)
                                   parts.emplace_back();
                               lastPart = v.part;
                               parts.back().push_back(v.point);
                               return true;
                           });
    // No later vertex pushes out the last polygon, nor those without vertices behind it, so a
    // limit above every int ID does. After a stop by `visit` this does nothing.
    handOnBelow(std::numeric_limits<qint64>::max());
    return read;
}

bool forEachPolygonVertex(const TableStore& store,
                          const std::function<bool(const PolygonVertexRow&)>& visit) {
    return store.queryEach(TableDatabase::UserFolder,
                           kVertexSelect + QStringLiteral(" ORDER BY ID, PARTSID, No"), {},
                           [&visit](const TableRow& row) { return visit(vertexOfRow(row)); });
}

// NumParts is written from record.partCount and not counted from record.parts, so the caller has
// to set it to match the shape.
bool putPolygonRow(TableStore& store, const PolygonRecord& record) {
    FieldValues fields = styleFields(record.style);
    fields.insert(FieldValues{{QStringLiteral("NumParts"), record.partCount},
                              {QStringLiteral("IsPolygon"), record.isPolygon},
                              {QStringLiteral("Name"), record.name},
                              {QStringLiteral("M2_CODE"), record.anchor.meshCode},
                              {QStringLiteral("SV_X"), record.anchor.x},
                              {QStringLiteral("SV_Y"), record.anchor.y}});
    if (store.find(kPolygonTable, {record.id}))
        return bool(store.editEqual(kPolygonTable, {record.id}, fields));
    // The ID goes in only for a new row; the edit above uses it to find the row and leaves it as
    // it is.
    fields.insert(QStringLiteral("ID"), record.id);
    return bool(store.append(kPolygonTable, fields));
}

bool appendPolygonVertex(TableStore& store, const PolygonVertexRow& vertex) {
    return bool(store.append(kVertexTable, {{QStringLiteral("ID"), vertex.id},
                                            {QStringLiteral("PARTSID"), vertex.part},
                                            {QStringLiteral("No"), vertex.number},
                                            {QStringLiteral("M2_CODE"), vertex.point.meshCode},
                                            {QStringLiteral("SV_X"), vertex.point.x},
                                            {QStringLiteral("SV_Y"), vertex.point.y}}));
}

// Stored vertices are not removed first, so replacing a shape takes removePolygonVertices before
// this. An empty part writes no row but uses up its number: parts of 3, 0 and 2 points are stored
// under PARTSID 1 and 3, and read back as two parts.
bool appendPolygonVertices(TableStore& store, const PolygonRecord& record) {
    for (std::size_t p = 0; p < record.parts.size(); ++p) {
        const std::vector<MeshLocalPoint>& part = record.parts[p];
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (!appendPolygonVertex(store, {record.id, int(p) + 1, int(i) + 1, part[i]}))
                return false;
        }
    }
    return true;
}

// The ID alone is the leading field of the vertex key, so this covers the vertices of all parts.
bool removePolygonVertices(TableStore& store, int id) {
    return bool(store.removeEqual(kVertexTable, {id}));
}

bool hasPolygonVertices(const TableStore& store, int id) {
    return store.find(kVertexTable, {id}).has_value();
}

// The IDs must be unused, for instance counted up from maxPolygonId: putPolygonRow writes over a
// row that has the same ID, and old vertices are not cleared here.
WriteResult appendPolygons(TableStore& store, const std::vector<PolygonRecord>& records) {
    return store.transaction(TableDatabase::UserFolder, [&] {
        for (const PolygonRecord& record : records) {
            if (!putPolygonRow(store, record) || !appendPolygonVertices(store, record))
                return false;
        }
        return true;
    });
}

WriteResult updatePolygonStyle(TableStore& store, int id, const PolygonStyle& style) {
    return store.editEqual(kPolygonTable, {id}, styleFields(style));
}

// Both tables change together because vertices left behind would join the shape of a later polygon
// with the same ID, which can recur when IDs are taken from maxPolygonId and the highest polygon
// was removed.
WriteResult removePolygon(TableStore& store, int id) {
    return store.transaction(TableDatabase::UserFolder, [&] {
        return store.removeEqual(kPolygonTable, {id}) && removePolygonVertices(store, id);
    });
}

WriteResult removeAllPolygons(TableStore& store) {
    return store.transaction(TableDatabase::UserFolder, [&] {
        return store.empty(kPolygonTable) && store.empty(kVertexTable);
    });
}

} // namespace m27
