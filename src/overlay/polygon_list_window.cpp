/*
 * Lists the stored polygons in a grid and runs the edits, deletions, imports and exports started
 * from its buttons. refresh() reads the store and rebuilds the grid and ids_ together, so list row
 * n is the polygon ids_[n]; the row commands look their ID up there and then work on the store.
 * After a successful change the list is read again and polygonsChanged tells the map to redraw.
 * Imports and exports run with the window disabled while their callbacks keep the status bar
 * moving. Without a store the list stays empty and the commands return early.
 */
#include "overlay/polygon_list_window.h"

#include "core/datum_table.h"
#include "core/file_in_use.h"
#include "core/user_message.h"
#include "data/polygon_data.h"
#include "export/csv_open_dialog.h"
#include "export/csv_save_dialog.h"
#include "export/import_error_window.h"
#include "map/draw_style.h"
#include "overlay/polygon_csv.h"
#include "overlay/polygon_file_import.h"
#include "overlay/polygon_style_window.h"
#include "overlay/two_row_header_view.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace m27 {

namespace {

// The values are the grid's column indexes, so the widths and heading labels in the constructor
// must keep this order. Columns comes last and is therefore their count, 8.
enum Column {
    IdColumn,
    NameColumn,
    ShapeColumn,
    FillColorColumn,
    TransparencyColumn,
    OutlineStyleColumn,
    OutlineColorColumn,
    OutlineWidthColumn,
    Columns
};

const QString kNoPolygons = QStringLiteral("登録済みのポリゴンデータがありません。");
const QString kGridFace = QStringLiteral("ＭＳ Ｐゴシック");

// The item has no owner until setItem() hands it to the grid, which then deletes it. Callers give
// only the horizontal alignment; the vertical centring is added here.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem* colorCell(StoredColor color) {
    QTableWidgetItem* item = cell(QString(), Qt::AlignCenter);
    item->setBackground(colorOf(color));
    return item;
}

// The open dialog of a GIS file: shapefiles first, as the import has always
// read them, then the GeoJSON and GeoPackage files it reads as well.
QString chooseGisFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, QString(), QString(),
        QStringLiteral("shapeファイル (*.shp);;GeoJSON (*.geojson *.json);;GeoPackage (*.gpkg)"));
}

// The suffix is what follows the last dot and is compared without case, so "AREA.SHP" counts as a
// shapefile too.
bool isShapefile(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("shp"), Qt::CaseInsensitive) == 0;
}

QString registeredText(int records) {
    return QStringLiteral("%1 件登録。").arg(records);
}

} // namespace

PolygonListWindow::PolygonListWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("ポリゴンデータ一覧"));
    setFont(QFont(kGridFace, 9));
    QFont headingFont(kGridFace, 10);
    headingFont.setBold(true);

    styleWindow_ = new PolygonStyleWindow(this);

    grid_ = new QTableWidget(1, Columns);
    grid_->setFont(QFont(kGridFace, 10));
    auto* header = new TwoRowHeaderView(grid_);
    header->setFont(headingFont);
    header->setDefaultAlignment(Qt::AlignCenter);
    // Each group gives its first and last column: the fill heading spans columns 3 to 4 and the
    // outline heading 5 to 7. The second list holds one label per column, in the order of Column.
    header->setGroups({{IdColumn, IdColumn, QStringLiteral("ﾎﾟﾘｺﾞﾝID"), true},
                       {NameColumn, NameColumn, QStringLiteral("名称"), true},
                       {ShapeColumn, ShapeColumn, QStringLiteral("形状"), true},
                       {FillColorColumn, TransparencyColumn, QStringLiteral("塗潰"), false},
                       {OutlineStyleColumn, OutlineWidthColumn, QStringLiteral("枠線"), false}},
                      {QStringLiteral("ﾎﾟﾘｺﾞﾝID"), QStringLiteral("名称"), QStringLiteral("形状"),
                       QStringLiteral("色"), QStringLiteral("透明度"),
                       QStringLiteral("枠線のスタイル"), QStringLiteral("色"),
                       QStringLiteral("太さ")});
    grid_->setHorizontalHeader(header);
    const int widths[Columns] = {100, 150, 75, 35, 50, 35, 35, 35};
    // The column widths add up to 515, so the grid's minimum width becomes 539 and the window
    // opens 689 wide, the other 150 being left for the buttons.
    int totalWidth = 24;
    for (int column = 0; column < Columns; ++column) {
        grid_->setColumnWidth(column, widths[column]);
        totalWidth += widths[column];
    }
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->setMinimumWidth(totalWidth);

    auto* refreshButton = new QPushButton(QStringLiteral("< 再表示 >"));
    auto* editButton = new QPushButton(QStringLiteral("< 編　集 >"));
    auto* removeButton = new QPushButton(QStringLiteral("削　除 >>"));
    auto* removeAllButton = new QPushButton(QStringLiteral("全削除 >>"));
    auto* showButton = new QPushButton(QStringLiteral("<< 位置表示"));
    auto* importButton = new QPushButton(QStringLiteral("< データ取込 >"));
    auto* exportButton = new QPushButton(QStringLiteral("データ出力 >>"));
    auto* closeButton = new QPushButton(QStringLiteral("閉じる(&C)"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {refreshButton, editButton, removeButton, removeAllButton,
                                showButton, importButton, exportButton})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    statusBar_ = new QStatusBar;
    statusBar_->setSizeGripEnabled(false);
    auto* panels = new QHBoxLayout;
    panels->addWidget(grid_, 1);
    panels->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels, 1);
    layout->addWidget(statusBar_);
    resize(totalWidth + 150, 420);

    // The steps that open dialogs or read a GIS file are held in replaceable functions. All but
    // showErrors are called without a test for an empty function, so whoever replaces one must put
    // a callable in its place.
    showErrors = [this](const ImportErrorList& list) { showImportErrors(this, list); };
    runStyleWindow = [](PolygonStyleWindow& window) { return window.exec(); };
    chooseFormat = [this] { return PolygonFormatWindow::choose(this); };
    openGisFile = openPolygonFile;
    readGisFile = importPolygonFile;

    connect(refreshButton, &QPushButton::clicked, this, &PolygonListWindow::refresh);
    connect(editButton, &QPushButton::clicked, this, [this] { editRow(selectedRow()); });
    // In an empty list the blank row can still be double-clicked; its row 0 is not below the ID
    // count of 0, so nothing happens. The edit button shows a message in that case instead.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row < int(ids_.size()))
            editRow(row);
    });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeRow(selectedRow()); });
    connect(removeAllButton, &QPushButton::clicked, this, &PolygonListWindow::removeAll);
    connect(showButton, &QPushButton::clicked, this, [this] { showRow(selectedRow()); });
    connect(importButton, &QPushButton::clicked, this, &PolygonListWindow::askImport);
    connect(exportButton, &QPushButton::clicked, this, &PolygonListWindow::askExport);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

// The list is read again at each showing, so changes made to the store while the window was hidden
// appear, and no status text from earlier work is left.
void PolygonListWindow::showEvent(QShowEvent* event) {
    statusBar_->clearMessage();
    refresh();
    QWidget::showEvent(event);
}

// Rebuilds ids_ in the same loop as the grid rows; the two must stay in step, since every row
// command turns its row into an ID through ids_. A missing store gives the same result as an empty
// one.
void PolygonListWindow::refresh() {
    // Taken before the rebuild, because clearing the grid's contents also resets its selection and
    // current row.
    const int current = grid_->currentRow();
    const std::vector<PolygonRecord> polygons =
        store_ ? polygonRecords(*store_) : std::vector<PolygonRecord>{};
    ids_.clear();
    grid_->clearContents();
    // An empty list keeps one blank row, as the grid always shows a row.
    grid_->setRowCount(qMax(int(polygons.size()), 1));
    for (int row = 0; row < int(polygons.size()); ++row) {
        const PolygonRecord& polygon = polygons[row];
        const PolygonStyle& style = polygon.style;
        grid_->setItem(row, IdColumn, cell(QString::number(polygon.id), Qt::AlignHCenter));
        grid_->setItem(row, NameColumn, cell(polygon.name, Qt::AlignLeft));
        grid_->setItem(
            row, ShapeColumn,
            cell(polygon.isPolygon ? QStringLiteral("ポリゴン") : QStringLiteral("ポリライン"),
                 Qt::AlignHCenter));
        grid_->setItem(row, FillColorColumn, colorCell(style.fillColor));
        grid_->setItem(row, TransparencyColumn,
                       cell(QString::number(style.transparency), Qt::AlignHCenter));
        // Any stored style other than None is listed as a solid line, which agrees with the style
        // window, where an unknown value selects the solid button.
        grid_->setItem(row, OutlineStyleColumn,
                       cell(style.outlineStyle == int(PolygonOutline::None)
                                ? QStringLiteral("なし")
                                : QStringLiteral("実線"),
                            Qt::AlignHCenter));
        grid_->setItem(row, OutlineColorColumn, colorCell(style.outlineColor));
        grid_->setItem(row, OutlineWidthColumn,
                       cell(QString::number(style.outlineWidth), Qt::AlignHCenter));
        ids_.push_back(polygon.id);
    }
    if (current >= int(ids_.size()))
        grid_->clearSelection();
}

// An empty list is reported by hasPolygons() before the row is looked at, so the request to select
// a row appears only when there is something to select. The row is -1 when the edit button is
// pressed with nothing selected.
void PolygonListWindow::editRow(int row) {
    statusBar_->clearMessage();
    if (!store_ || !hasPolygons())
        return;
    if (row < 0 || row >= int(ids_.size())) {
        showUserMessage(MessageKind::Information,
                        QStringLiteral("編集するポリゴンデータを選択してください"));
        return;
    }
    // Read from the store by ID rather than taken from the grid, because the style window needs
    // the whole style, font included, and the list may be older than the store.
    const std::optional<PolygonRecord> polygon = loadPolygon(*store_, ids_[row]);
    if (!polygon) { // removed meanwhile
        refresh();
        return;
    }
    // clearForm() has to come before loadStyle(): it puts default values into the form and would
    // wipe out the polygon's style if called after it.
    styleWindow_->clearForm();
    styleWindow_->loadStyle(polygon->style);
    styleWindow_->setMode(PolygonStyleMode::Edit);
    if (runStyleWindow(*styleWindow_) == QDialog::Accepted) {
        const WriteResult saved = updatePolygonStyle(*store_, polygon->id, styleWindow_->style());
        // The write's own error text is preferred; when it is empty, the store's last error is
        // shown instead.
        if (!saved)
            reportFailure(saved.error.isEmpty() ? store_->lastError() : saved.error);
        else
            emit polygonsChanged();
    }
    // Runs after a cancel or a failed write as well, so the list shows what the store really
    // holds.
    refresh();
}

// Without a selection this does nothing and shows no message, unlike editRow(); only an empty list
// is reported, through hasPolygons().
void PolygonListWindow::removeRow(int row) {
    statusBar_->clearMessage();
    if (!store_ || !hasPolygons() || row < 0 || row >= int(ids_.size()))
        return;
    // The ID is kept as text before the deletion because refresh() rebuilds ids_. With IDs 3, 5
    // and 8, deleting row 1 removes 5, and afterwards ids_[1] is 8, which would be the wrong
    // number for the final message.
    const QString id = QString::number(ids_[row]);
    if (!showUserMessage(MessageKind::Question,
                         QStringLiteral("ID：%1 を削除します。\r\nよろしいですか？").arg(id)))
        return;
    const WriteResult removed = removePolygon(*store_, ids_[row]);
    // The list is read again before the result is tested, so it matches the store after a failure
    // too; only a success goes on to polygonsChanged.
    refresh();
    if (!removed) {
        reportFailure(removed.error.isEmpty() ? store_->lastError() : removed.error);
        return;
    }
    statusBar_->showMessage(QStringLiteral("%1 を削除しました。").arg(id));
    emit polygonsChanged();
}

void PolygonListWindow::removeAll() {
    statusBar_->clearMessage();
    if (!store_ || !hasPolygons())
        return;
    if (!showUserMessage(
            MessageKind::Question,
            QStringLiteral("ポリゴンデータを全て削除します。\r\n本当によろしいですか？"))) {
        refresh();
        return;
    }
    // As in removeRow(), the list is refreshed on success and failure alike, while the status text
    // and the signal are kept for success.
    const WriteResult removed = removeAllPolygons(*store_);
    refresh();
    if (!removed) {
        reportFailure(removed.error.isEmpty() ? store_->lastError() : removed.error);
        return;
    }
    statusBar_->showMessage(QStringLiteral("全て削除しました。"));
    emit polygonsChanged();
}

// The anchor is read from the store at the moment of the click. A polygon deleted since the last
// refresh() loads as empty, and then no signal is sent.
void PolygonListWindow::showRow(int row) {
    if (!store_ || row < 0 || row >= int(ids_.size()) || ids_[row] <= 0)
        return;
    if (const std::optional<PolygonRecord> polygon = loadPolygon(*store_, ids_[row]))
        emit showPolygonRequested(polygon->anchor);
}

// The format is asked first because it decides which file dialog opens and which importer gets the
// path. Cancelling the format choice ends the import with nothing changed.
void PolygonListWindow::askImport() {
    statusBar_->clearMessage();
    if (!store_)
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

// Works in three stages: the file is opened and checked, the style window asks for datum, name
// field and style, and only then are the records read into the store. A refusal or a cancel in the
// first two stages therefore leaves the store as it was.
void PolygonListWindow::importGisFile(const QString& path) {
    statusBar_->clearMessage();
    if (!store_ || !checkInputNotInUse(path))
        return;
    QString refusal;
    const std::optional<PolygonFile> file = openGisFile(path, &refusal);
    if (!file) {
        reportFailure(refusal);
        return;
    }
    styleWindow_->close();
    // The form is reset before the file's own values go in, since clearForm() empties the name
    // fields and sets the datum back to Tokyo.
    styleWindow_->clearForm();
    if (file->hasAttributes) {
        QStringList names;
        for (const PolygonFileField& field : file->fields)
            names << field.name;
        // The names go in with the file's field order unchanged, which lets the position chosen in
        // the box serve as the index into file->fields.
        styleWindow_->setNameFields(names, true);
    } else {
        // A shapefile's names come from the .dbf beside it; the other files
        // simply have no fields.
        if (isShapefile(path) &&
            !showUserMessage(MessageKind::Question,
                             QStringLiteral("項目ファイル（.dbf）が存在しません。\r\n"
                                            "ポリゴンデータのみで取込を継続しますか？"))) {
            importFinished();
            return;
        }
        styleWindow_->setNameFields({}, false);
    }
    // A declared datum only presets the radio button, and the user can still change it. When the
    // file declares none, the Tokyo datum set by clearForm() stays selected.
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

    // The progress callback runs the event loop, so clicks are delivered during the import.
    // Disabling the window keeps a second command from starting on the same store halfway through.
    setBusy(true);
    const DatumTable noDatum; // positions then stay as read
    // The callback's processEvents() lets the status bar repaint while this call holds the thread.
    // It returns true each time, so the import is not stopped from here.
    const PolygonFileImportResult result =
        readGisFile(*store_, *file, options, datum_ ? *datum_ : noDatum, [this](int records) {
            statusBar_->showMessage(registeredText(records));
            QApplication::processEvents();
            return true;
        });
    // Placed directly after the call so that the window is usable again on every path below,
    // before any message is shown.
    setBusy(false);
    // A stopped import is not treated as a failure: it goes on to show the number of polygons
    // stored.
    if (!result.ok && !result.stopped) {
        refresh();
        reportFailure(result.error.isEmpty()
                          ? QStringLiteral("ポリゴンデータを取り込めませんでした。\r\n") + path
                          : result.error);
        return;
    }
    statusBar_->showMessage(registeredText(result.imported));
    // A file that yields no polygon, for example one with null shapes only, changes nothing on the
    // map, so no redraw is asked for.
    if (result.imported > 0)
        emit polygonsChanged();
    importFinished();
}

// Follows the same course as the GIS import but without the style window. A non-empty failure text
// means the import as a whole failed; single rejected lines are no failure and come back in
// result.errors.
void PolygonListWindow::importCsvFile(const QString& path) {
    statusBar_->clearMessage();
    if (!store_ || !checkInputNotInUse(path))
        return;
    setBusy(true);
    const PolygonCsvImportResult result =
        importPolygonCsv(*store_, path, [this](const QString& status) {
            statusBar_->showMessage(status);
            QApplication::processEvents();
            return true;
        });
    setBusy(false);
    if (!result.failure.isEmpty()) {
        refresh();
        reportFailure(result.failure);
        return;
    }
    // Tested apart from the rejected lines, because a run can have both: the map is redrawn for
    // what was stored, and the error list follows after the completion message.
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

// Whether there is anything to export is judged by the list as last read, not by a new look at the
// store.
void PolygonListWindow::askExport() {
    statusBar_->clearMessage();
    if (!store_ || !hasPolygons())
        return;
    const QString path = chooseCsvFile(this, QStringLiteral("ポリゴンデータ.csv"));
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    exportFile(path);
}

// Needs only a store and a path, so it also works without the dialogs of askExport(). On failure
// the error replaces the progress text; on success the exporter's closing status stays in the bar.
void PolygonListWindow::exportFile(const QString& path) {
    if (!store_)
        return;
    setBusy(true);
    const PolygonCsvExportResult result =
        exportPolygonCsv(*store_, path, [this](const QString& status) {
            statusBar_->showMessage(status);
            QApplication::processEvents();
            return true;
        });
    setBusy(false);
    if (!result.failure.isEmpty()) {
        reportFailure(result.failure);
        return;
    }
    statusBar_->showMessage(result.status);
    showUserMessage(MessageKind::Information, QStringLiteral("出力が終了しました。"));
}

// The current row alone is not enough, since a grid can have a current cell with no row selected;
// both are required. The blank row of an empty list fails the range test, as ids_ then has no
// entries, and gives -1 as well.
int PolygonListWindow::selectedRow() const {
    const int row = grid_->currentRow();
    if (row < 0 || row >= int(ids_.size()) || !grid_->selectionModel()->isRowSelected(row, {}))
        return -1;
    return row;
}

// More than a test: it tells the user when the list is empty. Callers therefore use it after
// checking the store, and only where that message is wanted.
bool PolygonListWindow::hasPolygons() {
    if (!ids_.empty())
        return true;
    showUserMessage(MessageKind::Information, kNoPolygons);
    return false;
}

// Calls must come in pairs, true and then false. The signal carries the same state to the main
// window, which this window cannot disable by itself.
void PolygonListWindow::setBusy(bool busy) {
    setEnabled(!busy);
    emit busyChanged(busy);
}

// The status bar is cleared first so that a progress text such as "300 件登録。" does not stay visible
// beside the error.
void PolygonListWindow::reportFailure(const QString& failure) {
    statusBar_->clearMessage();
    showUserMessage(MessageKind::Error, failure);
}

} // namespace m27
