#pragma once

#include "core/mesh_code.h"

#include <QString>
#include <QVector>
#include <utility>
#include <vector>

// Direct-indexed per-mesh tables over the 79872 cells of meshIndex(), so that
// a lookup during a draw costs no search. A code that fails isValidMeshCode
// never reaches a cell: it has no name and no flag.
namespace m27 {

// The map sheet name of every mesh.
class MeshNameTable {
public:
    static constexpr int kMaxNameLength = 20;

    MeshNameTable();

    // Fills the table from (M2_CODE, MAP_NAME) records, replacing what it
    // held. Names are trimmed, full-width spaces included, and kept to their
    // first 20 characters; records with an invalid code are skipped. Returns
    // the number of names stored.
    int fill(const QVector<std::pair<QString, QString>>& records);

    void clear();

    // The name of the mesh, or the empty text for an invalid code or a mesh
    // without a record.
    QString meshName(const QString& code) const;

private:
    std::vector<QString> names_;
};

// One flag per mesh, all false at the start.
class MeshFlagTable {
public:
    MeshFlagTable();

    void clear();
    // Takes every cell of the other table.
    void copyFrom(const MeshFlagTable& other) { cells_ = other.cells_; }

    // False for an invalid code.
    bool get(const QString& code) const;
    // Returns false, and changes nothing, for an invalid code.
    bool set(const QString& code, bool value);

    bool getAt(int index) const {
        return index >= 0 && index < kMeshCellCount && cells_[std::size_t(index)] != 0;
    }
    void setAt(int index, bool value) {
        if (index >= 0 && index < kMeshCellCount)
            cells_[std::size_t(index)] = value ? 1 : 0;
    }

private:
    std::vector<quint8> cells_;
};

// The meshes touched by the current draw and by the one before it.
struct MeshViewFlags {
    MeshFlagTable inView;
    MeshFlagTable inPreviousView;

    // Keeps this draw's flags as the previous ones.
    void keepAsOld() { inPreviousView.copyFrom(inView); }
};

} // namespace m27
