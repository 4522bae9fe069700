#pragma once

#include "core/stored_color.h"
#include "data/table_store.h"

#include <QString>
#include <QStringList>
#include <vector>

// The polygon class sets kept in the user table `TBPolygonRank`: one row per
// class, the classes of one name in class order.
namespace m27 {

// One class as the polygon class grid shows it: the bounds as typed, the
// fill and its transparency, the outline and its width.
struct PolygonRankRow {
    QString lowerText; // `Dats`, inclusive
    QString upperText; // `DatE`, exclusive
    StoredColor fill = storedColor(255, 255, 255);
    QString transparencyText; // `Permeate` [%]
    StoredColor outline = storedColor(255, 255, 255);
    QString outlineWidthText; // `F_Width` [px]
    bool operator==(const PolygonRankRow&) const = default;
};

// The classes saved under `name`, in class order; empty when there are none.
std::vector<PolygonRankRow> loadPolygonRankRows(const TableStore& store, const QString& name);
bool hasPolygonRankRows(const TableStore& store, const QString& name);

// Replaces the classes saved under `name` by `rows` (none deletes them), in
// one transaction: when the write fails the stored classes stay as they
// were. Transparency and outline width are stored as the numbers their
// texts read as.
WriteResult savePolygonRankRows(TableStore& store, const QString& name,
                                const std::vector<PolygonRankRow>& rows);

// The names of the saved class sets.
QStringList polygonRankNames(const TableStore& store);

} // namespace m27
