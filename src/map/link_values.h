#pragma once

#include "map/mesh_table_rows.h"

#include <QHash>
#include <QString>
#include <optional>
#include <unordered_map>

// The link values of `TBLINKDat` (what a link rank map classes each link
// by), read in one pass, so that a draw looks a link up in memory instead of
// asking the table once per link.
namespace m27 {

class TableStore;

class LinkValues {
public:
    // The numbers of the links of one mesh, by their end nodes.
    using MeshValues = std::unordered_map<NodePairKey, double>;

    LinkValues() = default;

    // Every link value that is a number. A link's value is its text as
    // imported; a text that is no number falls in no class, so it is left
    // out like a link without a value. `ok` is false when the table could
    // not be read.
    static LinkValues read(const TableStore& store, bool* ok = nullptr);

    // The values of a mesh's links, null when none of them has one. Looked
    // up once per mesh drawn.
    const MeshValues* mesh(const QString& meshCode) const;
    static std::optional<double> value(const MeshValues* mesh, const FixedText<4>& node1,
                                       const FixedText<4>& node2);
    std::optional<double> value(const QString& meshCode, const QString& node1,
                                const QString& node2) const;

    std::size_t size() const { return size_; }

private:
    QHash<QString, MeshValues> meshes_;
    std::size_t size_ = 0;
};

} // namespace m27
