/*
 * Turns the links of a section into a grid of strings, which then serves for display, for the text
 * output and for finding a clicked link. Both sides use the same layout of five link fields and a
 * division, shifted by a first column, so headings, filling and lookup must agree on it. The
 * lookup reads the link from the grid's cells and asks the store only for the node's position.
 */
#include "views/correspondence_table.h"

#include "data/section_location.h"
#include "views/section_link_table.h"

namespace m27 {

namespace {

CorrespondenceRow headingRow(int index) {
    CorrespondenceRow row;
    if (index == 0) {
        row[kCorrespondenceUpColumn] = QStringLiteral("上り");
        row[kCorrespondenceDownColumn] = QStringLiteral("下り");
        return row;
    }
    row[0] = QStringLiteral("順");
    const QString titles[] = {QStringLiteral("MESH"), QStringLiteral("ND1"),
                              QStringLiteral("ND2"),  QStringLiteral("SND1"),
                              QStringLiteral("SND2"), QStringLiteral("DIV")};
    for (size_t i = 0; i < std::size(titles); ++i) {
        row[kCorrespondenceUpColumn + i] = titles[i];
        row[kCorrespondenceDownColumn + i] = titles[i];
    }
    return row;
}

void putSide(CorrespondenceRow& row, int firstColumn, const std::array<QString, kLinkFields>& link,
             const QString& division) {
    for (int i = 0; i < kLinkFields; ++i)
        row[size_t(firstColumn + i)] = link[size_t(i)];
    // With five fields the division lands in column 6 for the up side and in column 12 for the
    // down side.
    row[size_t(firstColumn + kLinkFields)] = division;
}

} // namespace

CorrespondenceGrid emptyCorrespondenceGrid(const QString& sectionNumber) {
    return {sectionNumber, {headingRow(0), headingRow(1), CorrespondenceRow{}}};
}

CorrespondenceGrid correspondenceGrid(const TableStore& store, const QString& sectionNumber) {
    CorrespondenceGrid grid;
    grid.sectionNumber = sectionNumber;
    grid.rows = {headingRow(0), headingRow(1)};
    for (const SectionLinkRow& link : sectionLinkRows(store, sectionNumber)) {
        CorrespondenceRow row;
        row[0] = link.order;
        putSide(row, kCorrespondenceUpColumn, link.up, link.upDivision);
        putSide(row, kCorrespondenceDownColumn, link.down, link.downDivision);
        grid.rows.push_back(row);
    }
    if (grid.rows.size() == kCorrespondenceHeadingRows)
        grid.rows.emplace_back();
    return grid;
}

QString correspondenceText(const CorrespondenceGrid& grid) {
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = grid.sectionNumber + lineEnd;
    for (const CorrespondenceRow& row : grid.rows) {
        // The comma also follows the last cell, so the first heading row becomes
        // ",上り,,,,,,下り,,,,,,".
        for (const QString& cell : row)
            text += cell + QLatin1Char(',');
        text += lineEnd;
    }
    return text;
}

std::optional<CorrespondenceLink>
correspondenceLinkAt(const TableStore& store, const CorrespondenceGrid& grid, int column, int row) {
    if (row < kCorrespondenceHeadingRows || row >= int(grid.rows.size()))
        return std::nullopt;
    // Column 9 gives first 7 and division 12, so the cell lies on the down side; column 0 falls
    // before first and column 6 equals division, so both are refused.
    const int first =
        column >= kCorrespondenceDownColumn ? kCorrespondenceDownColumn : kCorrespondenceUpColumn;
    const int division = first + kLinkFields;
    if (column < first || column >= division)
        return std::nullopt;
    const CorrespondenceRow& cells = grid.rows[size_t(row)];
    CorrespondenceLink link;
    link.meshCode = cells[size_t(first)];
    // The link number joins both end nodes, whichever node column was clicked: "0012" and "0345"
    // give "00120345".
    link.linkNumber = cells[size_t(first + 1)] + cells[size_t(first + 2)];
    const QString& node = cells[size_t(column == first ? first + 1 : column)];
    // A blank row or a side without a link ends here, before the store is asked.
    if (link.meshCode.isEmpty() || node.isEmpty())
        return std::nullopt;
    const std::optional<WorldPoint> point = nodeWorldPoint(store, link.meshCode, node);
    if (!point)
        return std::nullopt;
    link.world = *point;
    return link;
}

} // namespace m27
