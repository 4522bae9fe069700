#pragma once

#include "core/dms.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The correspondence table of a basic section: the DRM links that make it up
// (`SCTDRMTBL`), in their order, the up and the down direction side by side,
// as the window's grid and its text output show them.
namespace m27 {

class TableStore;

// Order, then mesh, the two end nodes, inflow and outflow node and `DIVI`
// for the up (columns 1-6) and the down (columns 7-12) link.
inline constexpr int kCorrespondenceColumns = 13;
inline constexpr int kCorrespondenceHeadingRows = 2;
inline constexpr int kCorrespondenceUpColumn = 1;   // first column of the up link
inline constexpr int kCorrespondenceDownColumn = 7; // first column of the down link

using CorrespondenceRow = std::array<QString, kCorrespondenceColumns>;

struct CorrespondenceGrid {
    QString sectionNumber;
    // Every row of the grid: the two heading rows, then the links with
    // `LINKJUN` n in row n + 1. At least one row follows the headings.
    std::vector<CorrespondenceRow> rows;
};

// The headings and one empty row, as the window starts.
CorrespondenceGrid emptyCorrespondenceGrid(const QString& sectionNumber);

// The grid for a section; a section without links (or missing from the
// section directory) gives the headings and one empty row.
CorrespondenceGrid correspondenceGrid(const TableStore& store, const QString& sectionNumber);

// What "テキスト出力" writes: the section number, then every grid row with
// each of its cells followed by ","; every line ends in CR LF.
QString correspondenceText(const CorrespondenceGrid& grid);

// The link of a grid cell that a double-click locates.
struct CorrespondenceLink {
    QString meshCode;
    QString linkNumber; // node 1 and node 2, eight characters
    WorldPoint world;   // the chosen node
};

// The link of the side the cell lies on, located at the node of the cell's
// column: the mesh column stands for the start node. Empty for the order
// column, a "DIV" column, a heading row, a cell outside the grid, a side
// without a link and a node missing from `DRM_21`.
std::optional<CorrespondenceLink>
correspondenceLinkAt(const TableStore& store, const CorrespondenceGrid& grid, int column, int row);

} // namespace m27
