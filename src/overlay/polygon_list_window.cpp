#include "overlay/polygon_list_window.h"

#include "core/user_message.h"
#include "data/polygon_data.h"
#include "export/csv_open_dialog.h"
#include "overlay/polygon_csv.h"
#include "overlay/polygon_file_import.h"
#include "overlay/polygon_style_window.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QStatusBar>
#include <QTableWidget>

namespace m27 {

namespace {

enum Column {
    IdColumn,
    NameColumn,
    ShapeColumn,
    FillColorColumn,
    TransparencyColumn,
    OutlineStyleColumn,
    OutlineColorColumn,
    OutlineWidthColumn,
};

OverlayListFrame polygonListFrame() {
    return {QStringLiteral("ポリゴンデータ一覧"),
            {{IdColumn, IdColumn, QStringLiteral("ﾎﾟﾘｺﾞﾝID"), true},
             {NameColumn, NameColumn, QStringLiteral("名称"), true},
             {ShapeColumn, ShapeColumn, QStringLiteral("形状"), true},
             {FillColorColumn, TransparencyColumn, QStringLiteral("塗潰"), false},
             {OutlineStyleColumn, OutlineWidthColumn, QStringLiteral("枠線"), false}},
            {QStringLiteral("ﾎﾟﾘｺﾞﾝID"), QStringLiteral("名称"), QStringLiteral("形状"),
             QStringLiteral("色"), QStringLiteral("透明度"), QStringLiteral("枠線のスタイル"),
             QStringLiteral("色"), QStringLiteral("太さ")},
            {100, 150, 75, 35, 50, 35, 35, 35},
            QStringLiteral("登録済みのポリゴンデータがありません。"),
            QStringLiteral("ポリゴンデータ.csv")};
}

// The open dialog of a GIS file: shapefiles first, as the import has always
// read them, then the GeoJSON and GeoPackage files it reads as well.
QString chooseGisFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, QString(), QString(),
        QStringLiteral("shapeファイル (*.shp);;GeoJSON (*.geojson *.json);;GeoPackage (*.gpkg)"));
}

QString registeredText(int records) {
    return QStringLiteral("%1 件登録。").arg(records);
}

} // namespace

PolygonListWindow::PolygonListWindow(QWidget* parent)
    : OverlayListWindow(polygonListFrame(), parent) {
    styleWindow_ = new PolygonStyleWindow(this);
    // This list writes its cells a point larger and centres its headings.
    grid()->setFont(QFont(gridFace(), 10));
    grid()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    resize(grid()->minimumWidth() + 150, 420);

    runStyleWindow = [](PolygonStyleWindow& window) { return window.exec(); };
    chooseFormat = [this] { return PolygonFormatWindow::choose(this); };
    openGisFile = openPolygonFile;
    readGisFile = importPolygonFile;
}

void PolygonListWindow::refresh() {
    const std::vector<PolygonRecord> polygons =
        store() ? polygonRecords(*store()) : std::vector<PolygonRecord>{};
    ids_.clear();
    for (const PolygonRecord& polygon : polygons)
        ids_.push_back(polygon.id);
    showRows(int(polygons.size()), [&](int row) {
        const PolygonRecord& polygon = polygons[row];
        const PolygonStyle& style = polygon.style;
        QTableWidget* table = grid();
        table->setItem(row, IdColumn, textCell(QString::number(polygon.id), Qt::AlignHCenter));
        table->setItem(row, NameColumn, textCell(polygon.name, Qt::AlignLeft));
        table->setItem(
            row, ShapeColumn,
            textCell(polygon.isPolygon ? QStringLiteral("ポリゴン") : QStringLiteral("ポリライン"),
                     Qt::AlignHCenter));
        table->setItem(row, FillColorColumn, colorCell(style.fillColor));
        table->setItem(row, TransparencyColumn,
                       textCell(QString::number(style.transparency), Qt::AlignHCenter));
        table->setItem(row, OutlineStyleColumn,
                       textCell(style.outlineStyle == int(PolygonOutline::None)
                                    ? QStringLiteral("なし")
                                    : QStringLiteral("実線"),
                                Qt::AlignHCenter));
        table->setItem(row, OutlineColorColumn, colorCell(style.outlineColor));
        table->setItem(row, OutlineWidthColumn,
                       textCell(QString::number(style.outlineWidth), Qt::AlignHCenter));
    });
}

void PolygonListWindow::editRow(int row) {
    if (!checkRowToEdit(row, QStringLiteral("編集するポリゴンデータを選択してください")))
        return;
    const std::optional<PolygonRecord> polygon = loadPolygon(*store(), ids_[row]);
    if (!polygon) { // removed meanwhile
        refresh();
        return;
    }
    styleWindow_->clearForm();
    styleWindow_->loadStyle(polygon->style);
    styleWindow_->setMode(PolygonStyleMode::Edit);
    if (runStyleWindow(*styleWindow_) == QDialog::Accepted) {
        const WriteResult saved = updatePolygonStyle(*store(), polygon->id, styleWindow_->style());
        if (!saved)
            reportFailure(store()->errorOf(saved));
        else
            emit polygonsChanged();
    }
    refresh();
}

void PolygonListWindow::removeRow(int row) {
    if (!checkRowToRemove(row))
        return;
    const QString id = QString::number(ids_[row]);
    if (!showUserMessage(MessageKind::Question,
                         QStringLiteral("ID：%1 を削除します。\r\nよろしいですか？").arg(id)))
        return;
    const WriteResult removed = removePolygon(*store(), ids_[row]);
    refresh();
    if (reportRemoval(removed, store()->errorOf(removed),
                      QStringLiteral("%1 を削除しました。").arg(id)))
        emit polygonsChanged();
}

void PolygonListWindow::removeAll() {
    if (!checkRowsToRemove())
        return;
    if (!showUserMessage(
            MessageKind::Question,
            QStringLiteral("ポリゴンデータを全て削除します。\r\n本当によろしいですか？"))) {
        refresh();
        return;
    }
    const WriteResult removed = removeAllPolygons(*store());
    refresh();
    if (reportRemoval(removed, store()->errorOf(removed), QStringLiteral("全て削除しました。")))
        emit polygonsChanged();
}

void PolygonListWindow::showRow(int row) {
    if (!store() || row < 0 || row >= int(ids_.size()) || ids_[row] <= 0)
        return;
    if (const std::optional<PolygonRecord> polygon = loadPolygon(*store(), ids_[row]))
        emit showPolygonRequested(polygon->anchor);
}

void PolygonListWindow::askImport() {
    statusBar()->clearMessage();
    if (!store())
        return;
    const std::optional<PolygonFileFormat> format = chooseFormat();
    if (!format)
        return;
    const bool gisFile = *format == PolygonFileFormat::GisFile;
    const QString path = gisFile ? chooseGisFile(this) : chooseCsvFileToRead(this);
    if (path.isEmpty()) {
        importFinished();
        return;
    }
    if (gisFile)
        importGisFile(path);
    else
        importCsvFile(path);
}

void PolygonListWindow::importGisFile(const QString& path) {
    if (!checkFileToImport(path))
        return;
    QString refusal;
    const std::optional<PolygonFile> file = openGisFile(path, &refusal);
    if (!file) {
        reportFailure(refusal);
        return;
    }
    styleWindow_->close();
    styleWindow_->clearForm();
    if (file->hasAttributes) {
        QStringList names;
        for (const PolygonFileField& field : file->fields)
            names << field.name;
        styleWindow_->setNameFields(names, true);
    } else {
        // A shapefile's names come from the .dbf beside it; the other files
        // simply have no fields.
        if (isShapefilePath(path) &&
            !showUserMessage(MessageKind::Question,
                             QStringLiteral("項目ファイル（.dbf）が存在しません。\r\n"
                                            "ポリゴンデータのみで取込を継続しますか？"))) {
            importFinished();
            return;
        }
        styleWindow_->setNameFields({}, false);
    }
    if (file->declaresWorldDatum)
        styleWindow_->setWorldDatum(*file->declaresWorldDatum);
    styleWindow_->setMode(PolygonStyleMode::Import);
    if (runStyleWindow(*styleWindow_) != QDialog::Accepted) {
        importFinished();
        return;
    }
    PolygonFileImportOptions options;
    options.nameField = styleWindow_->nameField();
    options.worldDatum = styleWindow_->worldDatum();
    options.style = styleWindow_->style();

    setBusy(true);
    const PolygonFileImportResult result =
        readGisFile(*store(), *file, options, datumTable(),
                    [this](int records) { return showProgress(registeredText(records)); });
    setBusy(false);
    if (!result.ok && !result.stopped) {
        refresh();
        reportFailure(result.error.isEmpty()
                          ? QStringLiteral("ポリゴンデータを取り込めませんでした。\r\n") + path
                          : result.error);
        return;
    }
    statusBar()->showMessage(registeredText(result.imported));
    if (result.imported > 0)
        emit polygonsChanged();
    importFinished();
}

void PolygonListWindow::importCsvFile(const QString& path) {
    if (!checkFileToImport(path))
        return;
    setBusy(true);
    const PolygonCsvImportResult result = importPolygonCsv(
        *store(), path, [this](const QString& status) { return showProgress(status); });
    setBusy(false);
    if (!result.failure.isEmpty()) {
        refresh();
        reportFailure(result.failure);
        return;
    }
    if (result.stored())
        emit polygonsChanged();
    importFinished();
    // The lines the import left out, which the user can write out and mend.
    if (!result.errors.rows.empty() && showErrors)
        showErrors(result.errors);
}

// The list is refreshed first so that it already shows the new polygons behind the modal message.
void PolygonListWindow::importFinished() {
    refresh();
    showUserMessage(MessageKind::Information, QStringLiteral("ﾎﾟﾘｺﾞﾝデータの取込が完了しました。"));
}

void PolygonListWindow::exportFile(const QString& path) {
    if (!store())
        return;
    setBusy(true);
    const PolygonCsvExportResult result = exportPolygonCsv(
        *store(), path, [this](const QString& status) { return showProgress(status); });
    finishExport(result.failure, result.status);
}

} // namespace m27
