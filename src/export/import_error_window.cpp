// A stand-in until the import error list window lands: the link-level
// import needs showImportErrors to link. It shows the counts and the rows
// as plain text.
#include "export/import_error_window.h"

#include <QMessageBox>

namespace m27 {

void showImportErrors(QWidget* parent, const ImportErrorList& list) {
    QStringList lines = importErrorCsvLines(list);
    QMessageBox box(QMessageBox::Information, QStringLiteral("データ取込時エラーリスト"),
                    importStatusText(list.counts), QMessageBox::Ok, parent);
    box.setDetailedText(lines.join(QStringLiteral("\n")));
    box.exec();
}

} // namespace m27
