#pragma once

#include "data/position_markers.h"
#include "export/import_error_list.h"
#include "overlay/position_csv.h"

#include <QWidget>
#include <functional>
#include <vector>

class QStatusBar;
class QTableWidget;

namespace m27 {

class DatumTable;
class PositionMarkerWindow;
class TableStore;

// "位置データ一覧": every position marker by name, with its label font and
// symbol, from which markers are edited, deleted, shown on the map, imported
// and exported. Stays on top of the main window; shown and hidden.
class PositionListWindow : public QWidget {
    Q_OBJECT
public:
    explicit PositionListWindow(QWidget* parent = nullptr);

    void setStore(TableStore* store) { store_ = store; }
    // Converts the positions of files in the world geodetic system.
    void setDatumTable(const DatumTable* datum) { datum_ = datum; }
    // The registration window, shared with the map: it edits a listed
    // marker and asks for the import's style.
    void setMarkerWindow(PositionMarkerWindow* window) { markerWindow_ = window; }

    // Lists every marker again, by name.
    void refresh();

    // The buttons' work on list row `row` (0 is the first marker; -1 none
    // selected), once their file dialogs are answered.
    void editRow(int row);
    void removeRow(int row); // asks first
    void removeAll();        // asks first
    void showRow(int row);
    void importFile(const QString& path, const PositionImportOptions& options);
    void exportFile(const QString& path);

    // The keys of the listed markers, one per list row.
    const std::vector<PositionMarkerKey>& keys() const { return keys_; }
    QTableWidget* grid() const { return grid_; }
    QStatusBar* statusBar() const { return statusBar_; }

    // How the import's rejected lines are shown (modally, by default).
    std::function<void(const ImportErrorList&)> showErrors;
    // How the registration window is run for an edit or the import's style;
    // returns the dialog's result (modally, by default).
    std::function<int(PositionMarkerWindow&)> runMarkerWindow;

signals:
    // Markers were added, changed or removed: the map must be drawn again.
    void markersChanged();
    // "<< 位置表示": centre the map on the marker and highlight it.
    void showMarkerRequested(const PositionMarkerKey& key);
    // A long import or export runs: the main window takes no input meanwhile.
    void busyChanged(bool busy);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void askImport();
    void askExport();
    int selectedRow() const;
    bool hasMarkers();
    void setBusy(bool busy);
    void reportFailure(const QString& failure);

    TableStore* store_ = nullptr;
    const DatumTable* datum_ = nullptr;
    PositionMarkerWindow* markerWindow_ = nullptr;
    std::vector<PositionMarkerKey> keys_;

    QTableWidget* grid_;
    QStatusBar* statusBar_;
};

} // namespace m27
