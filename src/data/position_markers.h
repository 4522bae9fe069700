#pragma once

#include "core/stored_color.h"
#include "data/table_store.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Position markers: named points the user lays over the map, each with a
// symbol, a label and free rows of an item name and a value. A marker lives
// in `TBProt` under its key (mesh, mesh-local X and Y, name); its rows in
// `TBProtItem` under the same key.
namespace m27 {

inline constexpr int kMostPositionNameLength = 30; // characters of `P_NAME`
inline constexpr int kMostPositionItemLength = 255;

struct PositionMarkerKey {
    QString meshCode; // second mesh
    int x = 0;        // mesh-local, 0..10000
    int y = 0;
    QString name;
    bool operator==(const PositionMarkerKey&) const = default;
};

// The symbol's shape (`P_STYLE1`).
enum class MarkerShape { Circle = 0, Triangle = 1, Square = 2 };

struct PositionMarkerStyle {
    int fontSize = 9; // [pt] of the label, 1..99
    StoredColor fontColor = storedColor(255, 0, 0);
    QString fontName = QStringLiteral("ＭＳ Ｐゴシック");
    // "1" or "0" for bold, italic, underline and strike-out, in that order.
    QString fontStyle = QStringLiteral("0000");
    int pointerSize = 6; // 1..10; the symbol is this many millimetres / 2 across
    StoredColor pointerColor = storedColor(255, 0, 0);
    int shape = int(MarkerShape::Circle);
    bool filled = false;
    bool operator==(const PositionMarkerStyle&) const = default;
};

struct PositionMarkerItem {
    QString name;
    QString value;
    bool operator==(const PositionMarkerItem&) const = default;
};

struct PositionMarker {
    PositionMarkerKey key;
    PositionMarkerStyle style;
    // In `ITEM_NO` order. Saving numbers them from 1 by their place and skips
    // those without a name, so the numbers may have gaps.
    std::vector<PositionMarkerItem> items;
    bool operator==(const PositionMarker&) const = default;
};

// The marker of the key with its items; empty when there is none.
std::optional<PositionMarker> loadPositionMarker(const TableStore& store,
                                                 const PositionMarkerKey& key);
// Every marker without its items: by name (the list's order) or by key.
enum class MarkerOrder { ByName, ByKey };
std::vector<PositionMarker> positionMarkers(const TableStore& store, MarkerOrder order);

// Stores `marker` in place of the marker of `previous` (which may not exist,
// or may be the same key), items and all, in one transaction: a failure, or a
// key that another marker holds, leaves both tables as they were.
WriteResult savePositionMarker(TableStore& store, const PositionMarkerKey& previous,
                               const PositionMarker& marker);
WriteResult removePositionMarker(TableStore& store, const PositionMarkerKey& key);
WriteResult removeAllPositionMarkers(TableStore& store);

// The distinct item names of all markers, in name order.
QStringList positionItemNames(const TableStore& store);
// The marker's value of an item (its last row of that name); empty when none.
QString positionItemValue(const TableStore& store, const PositionMarkerKey& key,
                          const QString& itemName);

// The message for a save that finds the key taken by another marker.
inline const QString kPositionKeyTaken =
    QStringLiteral("同じ位置に同じ位置名の位置データが登録されています。");

} // namespace m27
