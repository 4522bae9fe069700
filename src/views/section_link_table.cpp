/*
 * Builds the grid of a section's road-map links. The directory row supplies the rest of the key
 * for `SCTDRMTBL`, and each link found goes to the row of its order, whatever order the links are
 * read in.
 */
#include "views/section_link_table.h"

#include "data/table_row.h"
#include "data/table_store.h"

namespace m27 {

std::vector<SectionLinkRow> sectionLinkRows(const TableStore& store, const QString& sectionNumber) {
    std::vector<SectionLinkRow> rows;
    const std::optional<TableRow> directory =
        store.find(QStringLiteral("CMH27SERCH"), {sectionNumber});
    if (!directory)
        return rows;
    const QVariantList key{sectionNumber, directory->text(QStringLiteral("SCT_NO10")),
                           directory->text(QStringLiteral("SCT_NO01"))};
    store.walkEqual(QStringLiteral("SCTDRMTBL"), key, {}, [&rows](const TableRow& link) {
        const qint64 order = link.integer(QStringLiteral("LINKJUN"));
        // The order counts from 1; a link outside it, or past any real
        // section's length, has no row to go to.
        if (order < 1 || order > kMostLinksInSection)
            return true;
        // The list grows as larger orders turn up. With orders 3 and then 1, the first makes three
        // rows and the second fills row 0, while row 1 keeps empty texts.
        if (size_t(order) > rows.size())
            rows.resize(size_t(order));
        SectionLinkRow& row = rows[size_t(order - 1)];
        row.order = QString::number(order);
        const bool up = link.integer(QStringLiteral("UPDW")) == 1;
        // A later link with the same order and direction overwrites the earlier one.
        auto& side = up ? row.up : row.down;
        const char* const fields[kLinkFields] = {"M2_CODE", "ND_1", "ND_2", "SND_1", "SND_2"};
        for (int i = 0; i < kLinkFields; ++i)
            side[size_t(i)] = link.text(QString::fromLatin1(fields[i]));
        (up ? row.upDivision : row.downDivision) = link.text(QStringLiteral("DIVI"));
        return true;
    });
    return rows;
}

} // namespace m27
