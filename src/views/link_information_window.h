#pragma once

#include "core/window_settings.h"
#include "views/placed_window.h"

class QTableWidget;

namespace m27 {

class TableStore;

// "リンク情報": the attributes of the DRM link picked last (see
// linkInformationRows). Stays on top of the main window. In in-house mode it
// is four rows taller, and a press on a cell copies the cell's text to the
// clipboard.
class LinkInformationWindow : public PlacedWindow {
    Q_OBJECT
public:
    explicit LinkInformationWindow(bool inHouse, QWidget* parent = nullptr);

    void setStore(const TableStore* store) { store_ = store; }

    // Fills the grid for the link `linkNumber` (node 1 and node 2, four
    // characters each) of mesh `meshCode`, lying in `sectionNumber`. The
    // caller shows the window.
    void showLink(const QString& meshCode, const QString& linkNumber, const QString& sectionNumber);

    QTableWidget* grid() const { return grid_; }
    bool inHouse() const { return inHouse_; }

    // Only the position is read back; the size is written as well.
    void applySettings(const LinkInfoSettings& settings);
    void storeSettings(LinkInfoSettings& settings) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void copyCell(int row, int column);

    const TableStore* store_ = nullptr;
    bool inHouse_ = false;
    QTableWidget* grid_ = nullptr;
};

} // namespace m27
