/*
 * Keeps names and flags in arrays with one cell per mesh, addressed through meshIndex. Codes it
 * rejects are skipped on writing and read as empty or false.
 */
#include "core/mesh_tables.h"

#include "core/text_trim.h"

#include <algorithm>

namespace m27 {

MeshNameTable::MeshNameTable() : names_(std::size_t(kMeshCellCount)) {}

int MeshNameTable::fill(const QVector<std::pair<QString, QString>>& records) {
    clear();
    int stored = 0;
    // When a mesh occurs twice the later record overwrites the earlier name, yet both are counted
    // in the result.
    for (const auto& [code, name] : records) {
        const std::optional<int> index = meshIndex(code);
        if (!index)
            continue;
        names_[std::size_t(*index)] = trimText(name).left(kMaxNameLength);
        ++stored;
    }
    return stored;
}

void MeshNameTable::clear() {
    // Overwrites the cells instead of emptying the vector, whose size must stay kMeshCellCount for
    // the unchecked indexing in the other methods.
    std::fill(names_.begin(), names_.end(), QString());
}

QString MeshNameTable::meshName(const QString& code) const {
    const std::optional<int> index = meshIndex(code);
    return index ? names_[std::size_t(*index)] : QString();
}

MeshFlagTable::MeshFlagTable() : cells_(std::size_t(kMeshCellCount), 0) {}

void MeshFlagTable::clear() {
    std::fill(cells_.begin(), cells_.end(), 0);
}

bool MeshFlagTable::get(const QString& code) const {
    const std::optional<int> index = meshIndex(code);
    return index && cells_[std::size_t(*index)] != 0;
}

bool MeshFlagTable::set(const QString& code, bool value) {
    const std::optional<int> index = meshIndex(code);
    if (!index)
        return false;
    cells_[std::size_t(*index)] = value ? 1 : 0;
    return true;
}

} // namespace m27
