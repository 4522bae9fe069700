#pragma once

#include <QString>
#include <array>
#include <vector>

// The road-map links that make up a basic section, in their order along the
// section, with the link of each direction side by side.
namespace m27 {

class TableStore;

// The largest link order read: a damaged `LINKJUN` must not make a grid of
// millions of rows.
inline constexpr int kMostLinksInSection = 9999;

// Mesh, the link's two end nodes, its inflow and its outflow node.
inline constexpr int kLinkFields = 5;

struct SectionLinkRow {
    QString order;                       // `LINKJUN`; empty for a place in the order no link holds
    std::array<QString, kLinkFields> up; // `UPDW` 1 (上り)
    std::array<QString, kLinkFields> down; // any other `UPDW` (下り)
    // `DIVI` of each side; the detail window leaves it out.
    QString upDivision;
    QString downDivision;
};

// Row i holds the links with `LINKJUN` i + 1, so the rows run up to the
// largest `LINKJUN` of the section. Empty when the section directory lacks
// the section or the section has no links.
std::vector<SectionLinkRow> sectionLinkRows(const TableStore& store, const QString& sectionNumber);

} // namespace m27
