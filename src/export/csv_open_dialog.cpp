/*
 * Asks for one existing file through Qt's static open dialog, with no start folder given.
 */
#include "export/csv_open_dialog.h"

#include <QFileDialog>

namespace m27 {

QString chooseCsvFileToRead(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, QString(), QString(), QStringLiteral("CSV(ｶﾝﾏ区切り)(*.csv);;全てのファイル(*.*)"));
}

} // namespace m27
