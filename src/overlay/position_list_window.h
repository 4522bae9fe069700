#pragma once

#include "data/position_markers.h"
#include "overlay/overlay_list_window.h"
#include "overlay/position_csv.h"

#include <functional>
#include <vector>

namespace m27 {

class PositionMarkerWindow;

// "位置データ一覧": every position marker by name, with its label font and
// symbol, from which markers are edited, deleted, shown on the map, imported
// and exported.
class PositionListWindow : public OverlayListWindow {
    Q_OBJECT
public:
    explicit PositionListWindow(QWidget* parent = nullptr);

    // The registration window, shared with the map: it edits a listed
    // marker and asks for the import's style.
    void setMarkerWindow(PositionMarkerWindow* window) { markerWindow_ = window; }

    // Lists every marker again, by name.
    void refresh() override;

    void editRow(int row) override;
    void removeRow(int row) override;
    void removeAll() override;
    void showRow(int row) override;
    void importFile(const QString& path, const PositionImportOptions& options);
    void exportFile(const QString& path) override;

    // The keys of the listed markers, one per list row.
    const std::vector<PositionMarkerKey>& keys() const { return keys_; }

    // How the registration window is run for an edit or the import's style;
    // returns the dialog's result (modally, by default).
    std::function<int(PositionMarkerWindow&)> runMarkerWindow;

signals:
    // Markers were added, changed or removed: the map must be drawn again.
    void markersChanged();
    // "<< 位置表示": centre the map on the marker and highlight it.
    void showMarkerRequested(const PositionMarkerKey& key);

protected:
    int listedRows() const override { return int(keys_.size()); }
    void askImport() override;

private:
    PositionMarkerWindow* markerWindow_ = nullptr;
    std::vector<PositionMarkerKey> keys_;
};

} // namespace m27
