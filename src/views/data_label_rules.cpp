/*
 * Chooses the section kind for a draw from both label rows. Kinds are compared after
 * normalizedItemKind; shownKind counts from 1, the returned index from 0.
 */
#include "views/data_label_rules.h"

#include "data/item_catalogue.h"
#include "data/section_kind.h"

namespace m27 {

int labelItemKind(const TableStore& store, const QString& item) {
    return normalizedItemKind(catalogueItemKind(store, item));
}

bool labelKindsDiffer(const DataLabelRow& upper, const DataLabelRow& lower) {
    return upper.shown && lower.shown &&
           normalizedItemKind(upper.kind) != normalizedItemKind(lower.kind);
}

int shownKindIndexForLabels(const DataLabelRow& upper, const DataLabelRow& lower, int shownKind) {
    if ((!upper.shown && !lower.shown) || shownKind == kBasicSection)
        return shownKind - 1;
    // One differing shown row is enough: with shownKind 3, an upper item of kind 2 gives 0, not 2.
    if ((upper.shown && normalizedItemKind(upper.kind) != shownKind) ||
        (lower.shown && normalizedItemKind(lower.kind) != shownKind))
        return 0;
    return shownKind - 1;
}

int kindIndexForDraw(const DataLabelRow& upper, const DataLabelRow& lower, int shownKind) {
    return labelKindsDiffer(upper, lower) ? 0 : shownKindIndexForLabels(upper, lower, shownKind);
}

} // namespace m27
