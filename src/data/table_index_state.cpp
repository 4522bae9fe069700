/*
 * Keeps the index each table is on and changes it only when the wanted one differs without regard
 * to case. A section kind passes two checks before any state changes: it must have an index name,
 * and the schema must list that index for the table.
 */
#include "data/table_index_state.h"

#include "data/section_kind.h"
#include "data/table_schema.h"

namespace m27 {

QString TableIndexState::activeIndex(const QString& table) const {
    return active_.value(table.toUpper());
}

void TableIndexState::setActiveIndex(const QString& table, const QString& index) {
    // The primary index is stored as no entry, so a table never set reads the same.
    if (index.isEmpty())
        active_.remove(table.toUpper());
    else
        active_.insert(table.toUpper(), index);
}

bool switchIndex(TableIndexState& state, const QString& table, const QString& index) {
    if (state.activeIndex(table).compare(index, Qt::CaseInsensitive) == 0)
        return false;
    state.setActiveIndex(table, index);
    return true;
}

bool switchToKindIndex(TableIndexState& state, const QString& table, int kind) {
    const std::optional<QString> index = sectionKindIndexName(kind);
    if (!index)
        return false;
    if (!index->isEmpty()) {
        const TableDef* def = findTable(table);
        if (!def || !def->index(*index))
            return false;
    }
    return switchIndex(state, table, *index);
}

} // namespace m27
