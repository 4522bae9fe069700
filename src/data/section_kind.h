#pragma once

#include "data/section_number.h"

#include <QString>
#include <optional>

// The kinds of census sections the map can show and pick, and the unit
// fields and index that belong to each.
namespace m27 {

class TableRow;

enum SectionKind : int {
    kBasicSection = 1,      // 基本区間
    kRoadConditionUnit = 2, // 道路状況
    kTrafficVolumeUnit = 3, // 交通量
    kTravelSpeedUnit = 4,   // 旅行速度
    kRouteOrder = 5,        // not a section kind: the route order of the directory
};

// Kinds 2 to 4, the survey units.
inline bool isUnitKind(int kind) {
    return kind >= kRoadConditionUnit && kind <= kTravelSpeedUnit;
}

// "B", "C" or "D" for the unit kinds; empty for every other kind.
QString unitFieldPrefix(int kind);
// The unit's two fields, prefix + "01" and prefix + "02"; empty for kinds
// without unit fields.
QString unitFirstField(int kind);
QString unitSecondField(int kind);

// The index of a kind on the section directory and the two census tables:
// empty (the primary index) for kind 1, the unit index for kinds 2 to 4,
// "IDX_ROSEN" for kind 5 (which only the directory has). No value for other
// kinds.
std::optional<QString> sectionKindIndexName(int kind);

// The unit of a kind held by a directory or census row; (0, 0) for kinds
// without unit fields.
UnitNumber unitOfRow(const TableRow& row, int kind);

// The kind of an item of the catalogue as kinds are compared: 0 counts as 1.
inline int normalizedItemKind(int itemKind) {
    return itemKind == 0 ? kBasicSection : itemKind;
}

// Whether an item of `itemKind` has a value while sections of `kind` are
// shown: basic sections see every item, a unit layer only the items of its
// own kind.
inline bool itemShownForKind(int itemKind, int kind) {
    return kind == kBasicSection || normalizedItemKind(itemKind) == kind;
}

} // namespace m27
