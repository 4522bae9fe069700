#pragma once

#include <QHash>
#include <QString>

// The index each open table is "on". The store reads every row through an
// index named per read, so nothing here changes what a read returns; windows
// that walk a table keep its index here between calls, the way the section
// list and the route list keep the directory on the index of the kind shown.
namespace m27 {

class TableIndexState {
public:
    // The active index of a table; empty for the primary index.
    QString activeIndex(const QString& table) const;
    void setActiveIndex(const QString& table, const QString& index);

private:
    QHash<QString, QString> active_; // by upper-case table name
};

// Switches the table to `index` (empty: the primary index) only when it is on
// another one. Returns whether it switched.
bool switchIndex(TableIndexState& state, const QString& table, const QString& index);

// Puts the table on the index of a section kind (1 to 5). A kind outside that
// range, or an index the table does not have (the route order exists only on
// the section directory), leaves the table as it is. Returns whether it
// switched.
bool switchToKindIndex(TableIndexState& state, const QString& table, int kind);

} // namespace m27
