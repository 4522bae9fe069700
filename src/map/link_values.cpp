/*
 * Loads the link table into a hash of meshes, each with its own map from node pair to number, and
 * answers lookups from memory. Reading and lookup build their keys through the same helpers, so
 * they agree. A caller can fetch a mesh's map once and query it per link, or give all three texts
 * at once.
 */
#include "map/link_values.h"

#include "core/text_number.h"
#include "data/table_store.h"

namespace m27 {

namespace {

constexpr int kNodeWidth = 4; // [characters]

// Cuts silently after four characters ("12345" becomes "1234"), so callers holding a QString check
// its width first.
FixedText<4> nodeText(const QString& node) {
    FixedText<4> text;
    text.set(node);
    return text;
}

} // namespace

LinkValues LinkValues::read(const TableStore& store, bool* ok) {
    LinkValues values;
    const bool read =
        store.walkFrom(QStringLiteral("TBLINKDat"), {}, {}, [&values](const TableRow& row) {
            const QString node1 = row.text(QStringLiteral("ND_1"));
            const QString node2 = row.text(QStringLiteral("ND_2"));
            // No drawn link has a longer node number; cut, it would name another.
            if (node1.size() > kNodeWidth || node2.size() > kNodeWidth)
                return true;
            const std::optional<double> number = readReal(row.text(QStringLiteral("LINK_Dat")));
            if (!number)
                return true;
            // Reached only with a valid number, so a mesh without any gets no entry.
            MeshValues& mesh = values.meshes_[row.text(QStringLiteral("M2_CODE"))];
            // A repeated node pair overwrites the earlier number and isn't counted again.
            if (mesh.insert_or_assign(nodePairKey(nodeText(node1), nodeText(node2)), *number)
                    .second)
                ++values.size_;
            return true;
        });
    if (ok)
        *ok = read;
    return values;
}

// The pointer leads into this object's hash and must not outlive it.
const LinkValues::MeshValues* LinkValues::mesh(const QString& meshCode) const {
    const auto it = meshes_.constFind(meshCode);
    return it == meshes_.constEnd() ? nullptr : &*it;
}

// Accepts the null from mesh(), so its result can be passed on unchecked.
std::optional<double> LinkValues::value(const MeshValues* mesh, const FixedText<4>& node1,
                                        const FixedText<4>& node2) {
    if (!mesh)
        return std::nullopt;
    const auto it = mesh->find(nodePairKey(node1, node2));
    return it == mesh->end() ? std::nullopt : std::optional<double>(it->second);
}

std::optional<double> LinkValues::value(const QString& meshCode, const QString& node1,
                                        const QString& node2) const {
    if (node1.size() > kNodeWidth || node2.size() > kNodeWidth)
        return std::nullopt;
    return value(mesh(meshCode), nodeText(node1), nodeText(node2));
}

} // namespace m27
