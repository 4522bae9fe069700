#pragma once

#include "core/stored_color.h"
#include "data/table_store.h"

#include <QString>
#include <vector>

// The rank classes kept in the user table `TBRank`: one row per class, the
// classes of one name and flag in the order they were saved.
namespace m27 {

// `Init_Flg` of a class set.
enum class RankClassOrigin {
    Default = 0,   // delivered with the data, for catalogue items
    User = 1,      // saved by the user in the rank window
    LinkLevel = 9, // class sets of the link-level ranks
};

// One class as the rank grid shows it: the texts of its four columns and its
// colour.
struct StoredRankClass {
    QString number;    // `RankNo`
    QString lowerText; // `RangeFrom`, inclusive
    QString upperText; // `RangeTo`, exclusive
    QString widthText; // `LineWidth` [pt]
    StoredColor color = storedColor(255, 255, 255);
    bool operator==(const StoredRankClass&) const = default;
};

// The classes of (name, origin), in saved order; empty when there are none.
std::vector<StoredRankClass> loadRankClasses(const TableStore& store, const QString& name,
                                             RankClassOrigin origin);

bool hasRankClasses(const TableStore& store, const QString& name, RankClassOrigin origin);

// Replaces the classes of (name, origin) by `classes`, in one transaction:
// when the write fails the stored classes stay as they were.
WriteResult saveRankClasses(TableStore& store, const QString& name, RankClassOrigin origin,
                            const std::vector<StoredRankClass>& classes);

} // namespace m27
