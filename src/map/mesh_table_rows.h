#pragma once

#include "map/base_map_rows.h"
#include "map/link_buffer.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// The table rows the road layer needs for the links of one mesh, read with
// one query per table when first needed and kept with the mesh, so that the
// per-link lookups of a draw are hash lookups in memory.
namespace m27 {

// FNV-1a over the characters of a fixed-width text.
struct FixedTextHash {
    template <int N> std::size_t operator()(const FixedText<N>& t) const {
        std::uint64_t h = 1469598103934665603ull;
        for (char c : t.chars)
            h = (h ^ std::uint8_t(c)) * 1099511628211ull;
        return std::size_t(h);
    }
};

// Node 1 and node 2 of a link packed into one key.
using NodePairKey = std::uint64_t;
inline NodePairKey nodePairKey(const FixedText<4>& node1, const FixedText<4>& node2) {
    std::uint64_t k = 0;
    for (int i = 0; i < 4; ++i)
        k = (k << 8) | std::uint8_t(node1.chars[std::size_t(i)]);
    for (int i = 0; i < 4; ++i)
        k = (k << 8) | std::uint8_t(node2.chars[std::size_t(i)]);
    return k;
}

// The section directory row (`CMH27SERCH`) of a section.
struct SectionAttributes {
    qint32 prefecture = 0;
    qint32 roadKind = 0; // road kind
    qint32 routeNumber = 0;
    qint32 managementCode = 0; // management code
    qint32 roadUnitFirst = 0, roadUnitSecond = 0, trafficUnitFirst = 0, trafficUnitSecond = 0,
           speedUnitFirst = 0, speedUnitSecond = 0;
};

// One section-end row (`TODO`) of a link.
struct SectionEndRow {
    FixedText<11> sectionKey; // the row's SCT_NO: basic section, or unit number
    qint32 origin = 0, originFlag = 0, destination = 0, destinationFlag = 0, observation = 0;
    qint32 observationX = 0, observationY = 0; // [mesh-local units]
};

struct NodeRow {
    qint32 x = 0, y = 0; // [mesh-local units]
};

struct KilometrePost {
    qint32 x = 0, y = 0; // [mesh-local units]
    QString number;
};

struct RoutePlateRow {
    FixedText<11> sectionNo;
    qint32 serial = 0;
    qint32 x = 0, y = 0; // [mesh-local units]
};

struct MeshTableRows {
    bool sectionsLoaded = false; // this mesh's sections are in the directory cache
    // `SCTDRMTBL` by link, each list in the order of index "NODE_IDX".
    std::optional<std::unordered_map<NodePairKey, std::vector<FixedText<11>>>> sharedSections;
    // Section ends of the four section kinds, by link, in key order.
    std::array<std::optional<std::unordered_map<NodePairKey, std::vector<SectionEndRow>>>, 4>
        sectionEnds;
    std::optional<std::unordered_map<std::uint32_t, NodeRow>> nodes; // `DRM_21` by node
    std::optional<std::unordered_map<NodePairKey, std::vector<KilometrePost>>> posts; // `DRM_53`
    std::optional<std::unordered_map<NodePairKey, std::vector<RoutePlateRow>>>
        routePlates; // `CEN_RSN`

    // The base map of the mesh: shapes by BaseShapeTable, names in table order.
    std::array<std::optional<std::vector<BaseShape>>, kBaseShapeTables> baseShapes;
    std::optional<std::vector<FacilityNameRow>> facilityNames;         // `DRM_44`
    std::optional<std::vector<PlaceNameRow>> placeNames;               // `DRM_46`
    std::optional<std::vector<IntersectionNameRow>> intersectionNames; // `DRM_21C`
};

inline std::uint32_t nodeKey(const FixedText<4>& node) {
    return std::uint32_t(nodePairKey(FixedText<4>{}, node));
}

} // namespace m27
