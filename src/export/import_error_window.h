#pragma once

#include "export/import_error_list.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace m27 {

// "データ取込時エラーリスト": the lines an import rejected, with its counts,
// shown modally after the import and written out as CSV on request.
class ImportErrorWindow : public QDialog {
    Q_OBJECT
public:
    explicit ImportErrorWindow(QWidget* parent = nullptr);

    // Fills the grid with the list's rows only (the rows of an earlier
    // import are gone) and the four counts.
    void setList(ImportErrorList list);
    const ImportErrorList& list() const { return list_; }

    // "データ出力 >>" without the dialogs: writes the list to `path` in code
    // page 932 with CR LF. Returns the failure text, empty on success.
    QString writeCsv(const QString& path) const;

    QTableWidget* grid() const { return grid_; }
    // The count labels: lines processed, added, updated, errors.
    QLabel* countLabel(int index) const { return countLabels_[index]; }

private:
    void exportList();

    ImportErrorList list_;
    QTableWidget* grid_;
    QLabel* countLabels_[4];
};

// Shows the list modally in an ImportErrorWindow over `parent`.
void showImportErrors(QWidget* parent, const ImportErrorList& list);

} // namespace m27
