#include "export/csv_save_dialog.h"

#include <QFileDialog>

namespace m27 {

QString chooseCsvFile(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent, QString(), proposed,
                       QStringLiteral("CSV(ｶﾝﾏ区切り)(*.csv);;全てのファイル(*.*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(proposed);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().front()
               : QString();
}

} // namespace m27
