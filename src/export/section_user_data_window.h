#pragma once

#include "export/import_error_list.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
class QTableWidget;

namespace m27 {

class TableStore;
class UserValueTableModel;
struct UserDataChange;

// "区間単位データ入力": the user's values of the section shown in the main
// window, typed into a small grid and saved, and every stored value in a
// second grid from which they are deleted, located, imported and exported.
// Stays on top of the main window; shown and hidden.
class SectionUserDataWindow : public QWidget {
    Q_OBJECT
public:
    explicit SectionUserDataWindow(QWidget* parent = nullptr);

    void setStore(TableStore* store);
    // The catalogue's item names, which no user item may take.
    void setCatalogueNames(const QStringList& names) { catalogueNames_ = names; }

    // Shows the section's values in the entry grid (the main window calls it
    // for every section it shows) and puts the data grid on its first row.
    void showSection(const QString& sectionNumber);
    const QString& section() const { return section_; }

    // The buttons' work once their dialogs are answered.
    void save();
    void importFile(const QString& path);
    void exportItem(const QString& item, const QString& path);
    void removeCurrent(); // asks first
    void removeAll();     // asks first

    QTableWidget* entryGrid() const { return entryGrid_; }
    QTableView* dataGrid() const { return dataGrid_; }
    QStatusBar* statusBar() const { return statusBar_; }

    // How the import's rejected lines are shown (modally, by default).
    std::function<void(const ImportErrorList&)> showErrors;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // User items were added, changed or removed: item lists and the map's
    // values of them must be read again.
    void userItemsChanged();
    // "<< 検　索" or a double-click: show the section on the map.
    void locateRequested(const QString& sectionNumber);
    // A long import or export runs: the main window takes no input meanwhile.
    void busyChanged(bool busy);

private:
    void moveAfterEnter();
    void askImport();
    void askExport();
    void locateCurrent();
    // A save or delete done: its failure reported, or the grids refreshed.
    void applyChange(const UserDataChange& change);
    void afterChange(const QString& status);
    void setBusy(bool busy);
    bool hasRows(const QString& emptyMessage);
    int currentDataRow() const;

    TableStore* store_ = nullptr;
    QStringList catalogueNames_;
    QString section_;

    QLabel* sectionLabel_;
    QTableWidget* entryGrid_;
    UserValueTableModel* values_;
    QTableView* dataGrid_;
    QStatusBar* statusBar_;
};

} // namespace m27
