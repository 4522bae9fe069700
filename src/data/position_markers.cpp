/*
 * Stores each marker as one row in the marker table and its items as rows in the item table, tied
 * together by the same four key fields. Loading a single marker reads both tables, while the list
 * reads the marker rows only. Place and name are part of the key, so moving or renaming a marker
 * changes it; saving therefore removes the old rows and appends new ones instead of editing. Every
 * write that touches both tables runs in one transaction.
 */
#include "data/position_markers.h"

namespace m27 {

namespace {

const QString kMarkerTable = QStringLiteral("TBProt");
const QString kItemTable = QStringLiteral("TBProtItem");

// The values are matched to key fields by position, so their order must stay mesh, X, Y, name.
// keyFields gives the same four by column name, for appending rows.
QVariantList keyValues(const PositionMarkerKey& key) {
    return {key.meshCode, key.x, key.y, key.name};
}

FieldValues keyFields(const PositionMarkerKey& key) {
    return {{QStringLiteral("M2_CODE"), key.meshCode},
            {QStringLiteral("SV_X"), key.x},
            {QStringLiteral("SV_Y"), key.y},
            {QStringLiteral("P_NAME"), key.name}};
}

PositionMarker markerOfRow(const TableRow& row) {
    PositionMarker m;
    m.key = {row.text(QStringLiteral("M2_CODE")), int(row.integer(QStringLiteral("SV_X"))),
             int(row.integer(QStringLiteral("SV_Y"))), row.text(QStringLiteral("P_NAME"))};
    PositionMarkerStyle& s = m.style;
    s.fontSize = int(row.integer(QStringLiteral("N_F_SIZE")));
    s.fontColor = StoredColor(row.integer(QStringLiteral("N_F_COLOR")));
    s.fontName = row.text(QStringLiteral("N_F_NAME"));
    s.fontStyle = row.text(QStringLiteral("N_F_STYLE"));
    s.pointerSize = int(row.integer(QStringLiteral("P_SIZE")));
    s.pointerColor = StoredColor(row.integer(QStringLiteral("P_COLOR")));
    s.shape = int(row.integer(QStringLiteral("P_STYLE1")));
    // Any number but 0 reads as filled; saving writes back 1 or 0.
    s.filled = row.integer(QStringLiteral("P_STYLE2")) != 0;
    return m;
}

} // namespace

std::optional<PositionMarker> loadPositionMarker(const TableStore& store,
                                                 const PositionMarkerKey& key) {
    const std::optional<TableRow> row = store.find(kMarkerTable, keyValues(key));
    if (!row)
        return std::nullopt;
    PositionMarker marker = markerOfRow(*row);
    // ITEM_NO is not kept in the record. Items stored as 1 and 3 become the first and second
    // entry, and the next save numbers them 1 and 2.
    store.walkEqual(kItemTable, keyValues(key), {}, [&marker](const TableRow& item) {
        marker.items.push_back(
            {item.text(QStringLiteral("ITEM_NAME")), item.text(QStringLiteral("ITEM_VALUE"))});
        return true;
    });
    return marker;
}

std::vector<PositionMarker> positionMarkers(const TableStore& store, MarkerOrder order) {
    std::vector<PositionMarker> markers;
    // The empty index name walks the table by its key; IDX_NAME gives the order by name.
    store.walkFrom(kMarkerTable, {},
                   order == MarkerOrder::ByName ? QStringLiteral("IDX_NAME") : QString(),
                   [&markers](const TableRow& row) {
                       markers.push_back(markerOfRow(row));
                       return true;
                   });
    return markers;
}

WriteResult savePositionMarker(TableStore& store, const PositionMarkerKey& previous,
                               const PositionMarker& marker) {
    const PositionMarkerStyle& s = marker.style;
    FieldValues fields = keyFields(marker.key);
    fields.insert(FieldValues{{QStringLiteral("N_F_SIZE"), s.fontSize},
                              {QStringLiteral("N_F_COLOR"), s.fontColor},
                              {QStringLiteral("N_F_NAME"), s.fontName},
                              {QStringLiteral("N_F_STYLE"), s.fontStyle},
                              {QStringLiteral("P_SIZE"), s.pointerSize},
                              {QStringLiteral("P_COLOR"), s.pointerColor},
                              {QStringLiteral("P_STYLE1"), s.shape},
                              {QStringLiteral("P_STYLE2"), s.filled ? 1 : 0},
                              // The outline is not edited: width 1 in the symbol's colour.
                              {QStringLiteral("PL_SIZE"), 1},
                              {QStringLiteral("PL_COLOR"), s.pointerColor}});
    // The transaction body can only answer false, so this flag carries out the reason, which picks
    // the message below.
    bool taken = false;
    WriteResult written = store.transaction(TableDatabase::UserFolder, [&] {
        // The previous marker goes first so that saving under an unchanged key does not find
        // itself: whatever `find` then meets is another marker. Returning false in that case
        // undoes this removal too.
        if (!store.removeEqual(kMarkerTable, keyValues(previous)) ||
            !store.removeEqual(kItemTable, keyValues(previous)))
            return false;
        if (store.find(kMarkerTable, keyValues(marker.key))) {
            taken = true;
            return false;
        }
        // Rows left behind by an earlier marker of the new key would mix in.
        if (!store.removeEqual(kItemTable, keyValues(marker.key)) ||
            !store.append(kMarkerTable, fields))
            return false;
        for (std::size_t i = 0; i < marker.items.size(); ++i) {
            const PositionMarkerItem& item = marker.items[i];
            // The number comes from the place in the list, so the names A, empty, B are stored as
            // ITEM_NO 1 and 3.
            if (item.name.isEmpty())
                continue;
            FieldValues row = keyFields(marker.key);
            row.insert(FieldValues{{QStringLiteral("ITEM_NO"), int(i) + 1},
                                   {QStringLiteral("ITEM_NAME"), item.name},
                                   {QStringLiteral("ITEM_VALUE"), item.value}});
            if (!store.append(kItemTable, row))
                return false;
        }
        return true;
    });
    // Set after the transaction has ended, replacing whatever error it reported for the false
    // answer.
    if (taken)
        written.error = kPositionKeyTaken;
    return written;
}

WriteResult removePositionMarker(TableStore& store, const PositionMarkerKey& key) {
    // Items left behind would still turn up in positionItemNames, which reads the item table
    // without looking at markers.
    return store.transaction(TableDatabase::UserFolder, [&] {
        return store.removeEqual(kMarkerTable, keyValues(key)) &&
               store.removeEqual(kItemTable, keyValues(key));
    });
}

WriteResult removeAllPositionMarkers(TableStore& store) {
    return store.transaction(TableDatabase::UserFolder,
                             [&] { return store.empty(kMarkerTable) && store.empty(kItemTable); });
}

QStringList positionItemNames(const TableStore& store) {
    QStringList names;
    store.queryEach(
        TableDatabase::UserFolder,
        QStringLiteral("SELECT ITEM_NAME FROM TBProtItem GROUP BY ITEM_NAME ORDER BY ITEM_NAME"),
        {}, [&names](const TableRow& row) {
            names << row.text(0);
            return true;
        });
    return names;
}

QString positionItemValue(const TableStore& store, const PositionMarkerKey& key,
                          const QString& itemName) {
    QString value;
    // The walk goes on after a match, so a later row of the same name replaces the value of an
    // earlier one.
    store.walkEqual(kItemTable, keyValues(key), {}, [&](const TableRow& row) {
        if (row.text(QStringLiteral("ITEM_NAME")) == itemName)
            value = row.text(QStringLiteral("ITEM_VALUE"));
        return true;
    });
    return value;
}

} // namespace m27
