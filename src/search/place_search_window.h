#pragma once

#include "search/name_search_window.h"

namespace m27 {

// "地名等検索": places of one kind (`DRM_46`) by part of their name. Each
// kind keeps a history of its own.
class PlaceSearchWindow : public NameSearchWindow {
    Q_OBJECT
public:
    explicit PlaceSearchWindow(QWidget* parent = nullptr);

    QComboBox& kindList() { return *kinds_; }
    int kindIndex() const; // 0-5, in the order of placeKindTexts()

protected:
    PlaceSearchResult find(const TableStore& store, const QString& part) const override;
    int historyField() const override { return 31 + kindIndex(); }
    bool searchesPlaces() const override { return true; }
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* kinds_ = nullptr;
};

} // namespace m27
