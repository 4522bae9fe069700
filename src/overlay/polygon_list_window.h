#pragma once

#include "core/mesh_code.h"
#include "export/import_error_list.h"
#include "overlay/polygon_file_import.h"
#include "overlay/polygon_format_window.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QStatusBar;
class QTableWidget;

namespace m27 {

class DatumTable;
class PolygonStyleWindow;
class TableStore;

// "ポリゴンデータ一覧": every polygon by ID with its fill and outline, from
// which polygons are edited, deleted, shown on the map, imported from a GIS
// file or the program's CSV, and exported as that CSV.
class PolygonListWindow : public QWidget {
    Q_OBJECT
public:
    explicit PolygonListWindow(QWidget* parent = nullptr);

    void setStore(TableStore* store) { store_ = store; }
    // For GIS files in the world geodetic system.
    void setDatumTable(const DatumTable* datum) { datum_ = datum; }

    // Reads every polygon again, by ID.
    void refresh();

    // The buttons' work on list row `row` (0 is the first polygon; -1 none
    // selected), once their dialogs are answered.
    void editRow(int row);
    void removeRow(int row); // asks first
    void removeAll();        // asks first
    void showRow(int row);
    // The imports once the file is chosen; each ends with the list read
    // again and the completion message, unless it failed.
    void importGisFile(const QString& path);
    void importCsvFile(const QString& path);
    void exportFile(const QString& path);

    // The IDs of the listed polygons, one per list row.
    const std::vector<int>& ids() const { return ids_; }
    QTableWidget* grid() const { return grid_; }
    QStatusBar* statusBar() const { return statusBar_; }
    PolygonStyleWindow& styleWindow() const { return *styleWindow_; }

    // How the CSV import's rejected lines are shown (modally, by default).
    std::function<void(const ImportErrorList&)> showErrors;
    // How the style window is run for an edit or an import; returns the
    // dialog's result (modally, by default).
    std::function<int(PolygonStyleWindow&)> runStyleWindow;
    // The format choice of "< データ取込 >"; empty when cancelled.
    std::function<std::optional<PolygonFileFormat>()> chooseFormat;
    // The GIS file reader: openPolygonFile and importPolygonFile unless a
    // test puts others in their place.
    std::function<std::optional<PolygonFile>(const QString& path, QString* error)> openGisFile;
    std::function<PolygonFileImportResult(TableStore&, const PolygonFile&,
                                          const PolygonFileImportOptions&, const DatumTable&,
                                          const PolygonImportProgress&)>
        readGisFile;

signals:
    // Polygons were added, changed or removed: the map must be drawn again.
    void polygonsChanged();
    // "<< 位置表示": centre the map on the polygon's anchor point.
    void showPolygonRequested(const MeshLocalPoint& anchor);
    // An import or export runs: the main window takes no input meanwhile.
    void busyChanged(bool busy);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void askImport();
    void askExport();
    void importFinished();
    int selectedRow() const;
    bool hasPolygons();
    void setBusy(bool busy);
    void reportFailure(const QString& failure);

    TableStore* store_ = nullptr;
    const DatumTable* datum_ = nullptr;
    PolygonStyleWindow* styleWindow_;
    std::vector<int> ids_;

    QTableWidget* grid_;
    QStatusBar* statusBar_;
};

} // namespace m27
