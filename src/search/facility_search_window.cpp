/*
 * Gives the shared name search dialog its facility texts and answers its find call with
 * searchFacilities; the base class does the rest.
 */
#include "search/facility_search_window.h"

namespace m27 {

FacilitySearchWindow::FacilitySearchWindow(QWidget* parent)
    : NameSearchWindow({QStringLiteral("施設名検索"), QStringLiteral("施設名称"),
                        QStringLiteral("施設名が選択されていません。")},
                       parent) {}

PlaceSearchResult FacilitySearchWindow::find(const TableStore& store, const QString& part) const {
    return searchFacilities(store, part);
}

} // namespace m27
