#pragma once

#include "views/unplaced_positions.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace m27 {

class TableStore;

// "未設定区間の位置登録": keeps an approximate map point for each basic
// section without DRM links. The operations live in unplaced_positions.h;
// the window forwards the buttons, shows the table and asks the main window
// to centre the map on a double-clicked record.
class UnplacedPositionsWindow : public QWidget {
    Q_OBJECT
public:
    explicit UnplacedPositionsWindow(QWidget* parent = nullptr);

    void setStore(TableStore* store);
    // The point picked on the map: its mesh and mesh-local X, Y.
    void setPoint(const QString& meshCode, qint64 x, qint64 y);
    // Fills the grid and the count from the table again.
    void refresh();

    void registerPosition();
    void deletePosition();
    void deleteAll();
    void writeOutput();

    // The save dialog and the opening of the written file with the program
    // that shows its kind; tests put their own in place.
    std::function<QString(const QString& proposed)> chooseOutputFile;
    std::function<void(const QString& path)> openOutputFile;

    QLineEdit& sectionField() { return *section_; }
    QLineEdit& meshField() { return *mesh_; }
    QLineEdit& xField() { return *x_; }
    QLineEdit& yField() { return *y_; }
    QPushButton& registerButton() { return *register_; }
    QPushButton& deleteButton() { return *delete_; }
    QPushButton& deleteAllButton() { return *deleteAll_; }
    QPushButton& outputButton() { return *output_; }
    QTableWidget& grid() { return *grid_; }
    QLabel& countLabel() { return *count_; }

signals:
    // Centre the map on this world point [1/10000 of a second mesh] and make
    // the mesh the zoom mesh; nothing is highlighted.
    void locateRequested(const QString& meshCode, qint64 worldX, qint64 worldY);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rowClicked(int row);
    void rowDoubleClicked(int row);

    TableStore* store_ = nullptr;
    QLineEdit* section_ = nullptr;
    QLineEdit* mesh_ = nullptr;
    QLineEdit* x_ = nullptr;
    QLineEdit* y_ = nullptr;
    QPushButton* register_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* deleteAll_ = nullptr;
    QPushButton* output_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* count_ = nullptr;
    std::vector<UnplacedPosition> rows_; // the grid's records, row by row
    bool placed_ = false;
};

} // namespace m27
