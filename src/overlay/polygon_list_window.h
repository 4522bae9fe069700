#pragma once

#include "core/mesh_code.h"
#include "overlay/overlay_list_window.h"
#include "overlay/polygon_file_import.h"
#include "overlay/polygon_format_window.h"

#include <functional>
#include <optional>
#include <vector>

namespace m27 {

class PolygonStyleWindow;

// "ポリゴンデータ一覧": every polygon by ID with its fill and outline, from
// which polygons are edited, deleted, shown on the map, imported from a GIS
// file or the program's CSV, and exported as that CSV.
class PolygonListWindow : public OverlayListWindow {
    Q_OBJECT
public:
    explicit PolygonListWindow(QWidget* parent = nullptr);

    // Reads every polygon again, by ID.
    void refresh() override;

    void editRow(int row) override;
    void removeRow(int row) override;
    void removeAll() override;
    void showRow(int row) override;
    // The imports once the file is chosen; each ends with the list read
    // again and the completion message, unless it failed.
    void importGisFile(const QString& path);
    void importCsvFile(const QString& path);
    void exportFile(const QString& path) override;

    // The IDs of the listed polygons, one per list row.
    const std::vector<int>& ids() const { return ids_; }
    PolygonStyleWindow& styleWindow() const { return *styleWindow_; }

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

protected:
    int listedRows() const override { return int(ids_.size()); }
    void askImport() override;

private:
    void importFinished();

    PolygonStyleWindow* styleWindow_;
    std::vector<int> ids_;
};

} // namespace m27
