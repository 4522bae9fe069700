#pragma once

#include "data/table_store.h"
#include "export/import_error_list.h"
#include "rank/value_file_import.h"

#include <QGroupBox>
#include <functional>
#include <vector>

class QPushButton;
class QTableView;

namespace m27 {

class PagedTableModel;

// The values a rank map is drawn from (link values, polygon values): the
// table in a live grid, "< データ取込 >" to import a file into it and
// "全削除 >>" to empty it. The link and polygon rank windows each hold one,
// over their own table; the panel reports through its signals and asks the
// user through its hooks.
class ImportedValuesPanel : public QGroupBox {
    Q_OBJECT
public:
    // The table behind the panel.
    struct ValueTable {
        std::function<ValueImport(TableStore& store, const QString& path,
                                  const ImportProgress& progress)>
            import;
        std::function<bool(const TableStore& store)> hasValues;
        std::function<WriteResult(TableStore& store)> removeAll;
    };

    // `model` (taken over) shows the table; `columnWidths` [px] are those of
    // the columns before the last, which takes the rest.
    ImportedValuesPanel(const QString& caption, PagedTableModel* model, ValueTable table,
                        const std::vector<int>& columnWidths, QWidget* parent = nullptr);

    // `store` may be null until the tables are open.
    void setStore(TableStore* store);

    // "< データ取込 >" once the file is chosen: imports it, reports the
    // rejected lines and says the outcome.
    void importFile(const QString& path);
    // "全削除 >>": asks, then deletes every value.
    void removeAll();

    QTableView* view() const { return view_; }
    // Selects the row of `key` and scrolls to it; false, leaving the grid as
    // it is, when the table lacks it.
    bool showRowOfKey(const QStringList& key);

    // What the panel asks the user; empty hooks answer no and choose nothing.
    std::function<bool(const QString& question)> confirm; // Yes/No
    std::function<QString()> chooseImportFile;            // empty: cancelled
    std::function<void(const ImportErrorList& list)> showImportErrorList;

signals:
    // The text for the window's status bar (empty clears it).
    void statusChanged(const QString& text);
    // An import or delete-all changed the values.
    void valuesChanged();
    // An import runs: nothing else may write meanwhile.
    void importRunning(bool running);

private:
    PagedTableModel* model_ = nullptr;
    ValueTable table_;
    TableStore* store_ = nullptr;
    QTableView* view_ = nullptr;
};

} // namespace m27
