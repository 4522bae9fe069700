#pragma once

#include "core/window_settings.h"
#include "views/correspondence_table.h"
#include "views/placed_window.h"

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace m27 {

class TableStore;

// "対応テーブルリスト": the DRM links of one basic section, up and down side
// by side (see correspondenceGrid). A double-click on a row locates its link;
// "テキスト出力" writes the list to a file and opens it.
class CorrespondenceWindow : public PlacedWindow {
    Q_OBJECT
public:
    explicit CorrespondenceWindow(QWidget* parent = nullptr);

    void setStore(const TableStore* store) { store_ = store; }

    // Fills the grid for `sectionNumber` (11 characters). The caller shows
    // the window.
    void showSection(const QString& sectionNumber);
    const CorrespondenceGrid& shownGrid() const { return shown_; }

    QLabel* sectionLabel() const { return sectionLabel_; }
    QPushButton* outputButton() const { return outputButton_; }
    QTableWidget* grid() const { return grid_; }

    // A double-click on cell (row, column) of the grid.
    void chooseCell(int row, int column);

    // "テキスト出力": asks for the file, writes it in code page 932 and opens
    // it with the program its type is associated with.
    void writeOutput();
    // The save dialog; tests put a choice in its place. Receives the
    // proposed file name and returns the chosen path, or empty to cancel.
    std::function<QString(const QString& proposedName)> chooseOutputFile;
    // Opens a written file; tests put a recorder in its place.
    std::function<void(const QString& path)> openFile;

    void applySettings(const CorrespondenceTableSettings& settings);
    void storeSettings(CorrespondenceTableSettings& settings) const;

signals:
    // A double-clicked link: its mesh, its link number (node 1 and node 2)
    // and the world point of the node the double-click chose.
    void linkChosen(const QString& meshCode, const QString& linkNumber, qint64 worldX,
                    qint64 worldY);
    // Closed by its close box.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const TableStore* store_ = nullptr;
    CorrespondenceGrid shown_;
    QLabel* sectionLabel_ = nullptr;
    QPushButton* outputButton_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

} // namespace m27
