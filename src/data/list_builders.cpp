/*
 * Builds the contents and starting selections of drop-down lists from the code tables, the item
 * catalogue and the rank table. Prefectures and road kinds differ only in how their entries are
 * read; both then pass through one helper that fills the four range lists. The item list joins
 * catalogue names and user item names, and the link-rank list extends one handed in by the caller.
 */
#include "data/list_builders.h"

#include "data/code_lookup.h"
#include "data/item_catalogue.h"
#include "data/table_store.h"

namespace m27 {

namespace {

RangeListSet rangeLists(const QString& allEntry, const QStringList& entries) {
    RangeListSet set;
    // The extra entry shifts this list by one against the other three: position 0 there is
    // position 1 here. It also means the route list is never empty.
    set.routeList << allEntry << entries;
    set.sectionList = entries;
    set.rangeStart = entries;
    set.rangeEnd = entries;
    const auto firstOf = [](const QStringList& list) { return list.isEmpty() ? -1 : 0; };
    set.routeIndex = firstOf(set.routeList);
    set.sectionIndex = firstOf(set.sectionList);
    set.startIndex = firstOf(set.rangeStart);
    // With 47 entries this is 46, the last one; with none it is -1, which already means no
    // selection.
    set.endIndex = int(set.rangeEnd.size()) - 1;
    return set;
}

int keptPosition(int position, const QStringList& list) {
    // Only the position is kept, not the name: if the list has changed, the same position may now
    // stand for another item.
    return position >= 0 && position < list.size() ? position : -1;
}

} // namespace

RangeListSet buildPrefectureLists(const TableStore& store) {
    static const QString sql =
        QStringLiteral("SELECT \"PREF\", \"NAME\" FROM \"CDPREF\" ORDER BY \"PREF\"");
    QStringList entries;
    store.queryEach(TableDatabase::DataFolder, sql, {}, [&](const TableRow& row) {
        entries << row.text(0) + QStringLiteral("：") + row.text(1);
        return true;
    });
    return rangeLists(QStringLiteral("00 全て"), entries);
}

RangeListSet buildRoadKindLists(const TableStore& store) {
    QStringList entries;
    for (const CodeText& code : codeTexts(store, kItemRoadKindList))
        entries << code.text;
    return rangeLists(QStringLiteral("0:全て"), entries);
}

QStringList userItemNames(const TableStore& store) {
    static const QString sql =
        QStringLiteral("SELECT \"ITEM_Name\" FROM \"TBKKNHed\" ORDER BY \"ITEM_Name\"");
    QStringList names;
    store.queryEach(TableDatabase::UserFolder, sql, {}, [&](const TableRow& row) {
        names << row.text(0);
        return true;
    });
    return names;
}

ItemListSet buildItemLists(const TableStore& store, int rankIndex, int upperIndex, int lowerIndex) {
    ItemListSet set;
    set.items = catalogueItemNames(store);
    // User items go after the catalogue names, so adding or removing one leaves the positions of
    // the catalogue items unchanged.
    set.items << userItemNames(store);
    set.rankIndex = keptPosition(rankIndex, set.items);
    set.upperIndex = keptPosition(upperIndex, set.items);
    set.lowerIndex = keptPosition(lowerIndex, set.items);
    return set;
}

QStringList appendLinkRankNames(const TableStore& store, const QStringList& current) {
    QStringList list = current;
    store.queryEach(TableDatabase::UserFolder,
                    QStringLiteral("SELECT NAME FROM TBRANK WHERE INIT_FLG = 9 GROUP BY NAME "), {},
                    [&](const TableRow& row) {
                        const QString name = row.text(0);
                        // GROUP BY removes repeats only within the query's result; this check
                        // covers names already in the caller's list, so passing a returned list in
                        // again adds no duplicates.
                        if (!list.contains(name))
                            list << name;
                        return true;
                    });
    return list;
}

} // namespace m27
