// A stand-in until the import error list window lands: the link-level
// import needs showImportErrors to link. It shows the counts and the rows
// as plain text.
#include "export/import_error_window.h"

#include <QMessageBox>

namespace m27 {

ImportErrorWindow::ImportErrorWindow(QWidget* parent)
    : QDialog(parent), grid_(nullptr), countLabels_{} {}

void ImportErrorWindow::setList(ImportErrorList list) {
    list_ = std::move(list);
}

void showImportErrors(QWidget* parent, const ImportErrorList& list) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("データ取込時エラーリスト"),
                    importStatusText(list.counts), QMessageBox::Ok, parent);
    box.setDetailedText(importErrorCsvLines(list).join(QStringLiteral("\n")));
    box.exec();
}

} // namespace m27
