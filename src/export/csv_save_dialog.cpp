/*
 * Runs one shared save dialog for CSV and GeoPackage output, in which the file kind chosen decides
 * the ending a bare name receives.
 */
#include "export/csv_save_dialog.h"

#include <QFileDialog>

namespace m27 {

namespace {

const QString kCsvFilter = QStringLiteral("CSV(ｶﾝﾏ区切り)(*.csv)");
// The suffix choice compares the whole filter text with this constant, so the dialog's entry must
// come from it too.
const QString kGeoPackageFilter = QStringLiteral("GeoPackage(*.gpkg)");
const QString kAllFilesFilter = QStringLiteral("全てのファイル(*.*)");

QString chooseFile(QWidget* parent, const QString& proposed, const QStringList& filters) {
    QFileDialog dialog(parent, QString(), proposed, filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Set before the dialog opens because filterSelected reports the user's changes; it fits the
    // CSV filter both callers put first.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // A name typed without its ending takes that of the kind chosen.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(filter == kGeoPackageFilter ? QStringLiteral("gpkg")
                                                                : QStringLiteral("csv"));
        });
    dialog.selectFile(proposed);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().front()
               : QString();
}

} // namespace

QString chooseCsvFile(QWidget* parent, const QString& proposed) {
    return chooseFile(parent, proposed, {kCsvFilter, kAllFilesFilter});
}

QString chooseCsvOrGeoPackageFile(QWidget* parent, const QString& proposed) {
    return chooseFile(parent, proposed, {kCsvFilter, kGeoPackageFilter, kAllFilesFilter});
}

} // namespace m27
