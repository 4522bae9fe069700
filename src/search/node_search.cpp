#include "search/node_search.h"

#include "core/text_number.h"
#include "data/section_location.h"
#include "data/table_store.h"

#include <optional>

namespace m27 {

NodeSearchResult searchNode(const TableStore& store, const QString& meshText,
                            const QString& nodeText) {
    NodeSearchResult result;
    result.isLink = nodeText.size() > kNodeNumberLength;
    QString node;
    if (result.isLink) {
        result.searchedText = zeroPadLeft(nodeText, kLinkNumberLength);
        const std::optional<TableRow> link =
            store.find(QStringLiteral("DRM_22"),
                       {meshText, result.searchedText.left(kNodeNumberLength),
                        result.searchedText.mid(kNodeNumberLength, kNodeNumberLength)});
        if (!link) {
            result.message = QStringLiteral("該当するリンクが存在しません。");
            return result;
        }
        node = link->text(QStringLiteral("ND_1"));
    } else {
        result.searchedText = zeroPadLeft(nodeText.left(kNodeNumberLength), kNodeNumberLength);
        node = result.searchedText;
    }
    // A link leads here only when its row is found, so its first node is
    // looked up in the mesh typed, which is the row's own.
    const std::optional<WorldPoint> world = nodeWorldPoint(store, meshText, node);
    if (!world) {
        if (!result.isLink)
            result.message = QStringLiteral("該当するノードが存在しません。");
        return result;
    }
    result.found = true;
    result.meshCode = meshText;
    result.world = *world;
    return result;
}

} // namespace m27
