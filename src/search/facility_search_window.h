#pragma once

#include "search/name_search_window.h"

namespace m27 {

// "施設名検索": facilities of the road map (`DRM_44`) by part of their name.
class FacilitySearchWindow : public NameSearchWindow {
    Q_OBJECT
public:
    explicit FacilitySearchWindow(QWidget* parent = nullptr);

protected:
    PlaceSearchResult find(const TableStore& store, const QString& part) const override;
    int historyField() const override { return 21; }
    bool searchesPlaces() const override { return false; }
};

} // namespace m27
