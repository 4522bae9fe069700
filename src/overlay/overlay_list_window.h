#pragma once

#include "core/stored_color.h"
#include "data/table_store.h"
#include "export/import_error_list.h"
#include "overlay/two_row_header_view.h"

#include <QWidget>
#include <functional>
#include <vector>

class QStatusBar;
class QTableWidget;
class QTableWidgetItem;

namespace m27 {

class DatumTable;

// What tells one overlay list from another in the frame they share.
struct OverlayListFrame {
    QString title;
    std::vector<TwoRowHeaderView::Group> headingGroups;
    QStringList headings;          // the lower heading row, one per column
    std::vector<int> columnWidths; // [px], one per column
    QString noRowsMessage;         // shown by the buttons when nothing is listed
    QString exportFileName;        // proposed by "データ出力 >>"
};

// The frame of the lists of what the user lays over the map (position
// markers, polygons): a grid of one row per stored record under a two-row
// heading, the column of buttons beside it, a status bar below, and the
// steps every button goes through the same way in each list. A list fills
// the rows and does the work on its own records. Stays on top of the main
// window; shown and hidden.
class OverlayListWindow : public QWidget {
    Q_OBJECT
public:
    void setStore(TableStore* store) { store_ = store; }
    // Converts the positions of files in the world geodetic system.
    void setDatumTable(const DatumTable* datum) { datum_ = datum; }

    // Reads every record again.
    virtual void refresh() = 0;

    // The buttons' work on list row `row` (0 is the first record; -1 none
    // selected), once their dialogs are answered.
    virtual void editRow(int row) = 0;
    virtual void removeRow(int row) = 0; // asks first
    virtual void removeAll() = 0;        // asks first
    virtual void showRow(int row) = 0;
    virtual void exportFile(const QString& path) = 0;

    QTableWidget* grid() const { return grid_; }
    QStatusBar* statusBar() const { return statusBar_; }

    // How an import's rejected lines are shown (modally, by default).
    std::function<void(const ImportErrorList&)> showErrors;

signals:
    // An import or export runs: the main window takes no input meanwhile.
    void busyChanged(bool busy);

protected:
    OverlayListWindow(const OverlayListFrame& frame, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    TableStore* store() const { return store_; }
    // The datum table given, or an empty one: positions then stay as read.
    const DatumTable& datumTable() const;

    // The records listed, one per row.
    virtual int listedRows() const = 0;
    // "< データ取込 >": the dialogs before the import of the list's file.
    virtual void askImport() = 0;

    // Fills `count` rows, each by `fillRow`. An empty list keeps one blank
    // row, as the grid always shows a row.
    void showRows(int count, const std::function<void(int row)>& fillRow);
    static QTableWidgetItem* textCell(const QString& text, Qt::Alignment alignment);
    // A cell without text in the colour given.
    static QTableWidgetItem* colorCell(StoredColor color);
    // The face of the grid and its headings.
    static QString gridFace();

    // The first steps of an edit: false when there is no store or nothing
    // listed, and with `noChoice` shown when `row` is no listed row.
    bool checkRowToEdit(int row, const QString& noChoice);
    // The first steps of a removal of one row: false when there is no store,
    // nothing listed or `row` is no listed row.
    bool checkRowToRemove(int row);
    // The first steps of removing every row.
    bool checkRowsToRemove();
    // After a removal, once the rows are listed again: `failure` in a message
    // when it failed, else `done` in the status bar. Whether it was removed.
    bool reportRemoval(const WriteResult& removed, const QString& failure, const QString& done);
    // The first steps of an import once the file is chosen: false when there
    // is no store or the file is in use.
    bool checkFileToImport(const QString& path);

    // The status of long work, shown at once; work goes on.
    bool showProgress(const QString& status);
    // The end of an export: the window takes input again, then `failure` in
    // a message, or `status` in the status bar and the closing message.
    void finishExport(const QString& failure, const QString& status);
    void setBusy(bool busy);
    void reportFailure(const QString& failure);

private:
    void askExport();
    int selectedRow() const;
    bool hasRows();

    QString noRowsMessage_;
    QString exportFileName_;
    TableStore* store_ = nullptr;
    const DatumTable* datum_ = nullptr;

    QTableWidget* grid_;
    QStatusBar* statusBar_;
};

} // namespace m27
