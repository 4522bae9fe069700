/*
 * Shows the stored position markers in a grid by name and starts editing, deleting, locating,
 * importing and exporting from it. keys_ runs parallel to the grid rows and is the link from a row
 * to its stored marker; refresh rebuilds both together, so it has to follow each change to the
 * store. Edits and import settings are entered in the separate marker window, while the reading
 * and writing of files is left to the CSV functions. After a successful change markersChanged
 * tells the rest of the program, and busyChanged brackets the long runs.
 */
#include "overlay/position_list_window.h"

#include "core/datum_table.h"
#include "core/file_in_use.h"
#include "core/font_entry.h"
#include "core/user_message.h"
#include "export/csv_open_dialog.h"
#include "export/csv_save_dialog.h"
#include "export/import_error_window.h"
#include "map/draw_style.h"
#include "overlay/position_marker_window.h"
#include "overlay/two_row_header_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace m27 {

namespace {

// The order is that of the grid, and the widths, heading texts and groups in the constructor
// follow it. Columns is the count, 7.
enum Column {
    NameColumn,
    FontColumn,
    FontSizeColumn,
    PointerSizeColumn,
    ColorColumn,
    ShapeColumn,
    FillColumn,
    Columns
};

const QString kNoMarkers = QStringLiteral("登録済みの位置データがありません。");
const QString kGridFace = QStringLiteral("ＭＳ Ｐゴシック");

QString shapeText(int shape) {
    switch (shape) {
    case int(MarkerShape::Circle):
        return QStringLiteral("丸");
    case int(MarkerShape::Triangle):
        return QStringLiteral("三角");
    case int(MarkerShape::Square):
        return QStringLiteral("四角");
    }
    // A shape number outside the three known ones leaves the cell blank.
    return {};
}

// The caller must hand the item to the grid, which then owns and deletes it.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// The label font's face written in the label's own colour and style.
QTableWidgetItem* fontCell(const PositionMarkerStyle& style) {
    // Grid face and size 10 are used whatever the label's own face and size are, so a 99 point
    // label does not outgrow the 18 pixel rows.
    FontEntry font;
    font.face = kGridFace;
    font.size = 10;
    applyFontStyleText(font, style.fontStyle);
    QTableWidgetItem* item = cell(style.fontName, Qt::AlignLeft);
    item->setFont(fontOf(font));
    item->setForeground(colorOf(style.fontColor));
    return item;
}

} // namespace

PositionListWindow::PositionListWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("位置データ一覧"));
    setFont(QFont(kGridFace, 9));
    QFont headingFont(kGridFace, 10);
    headingFont.setBold(true);

    // Starts with the one blank row that refresh also keeps for an empty list.
    grid_ = new QTableWidget(1, Columns);
    auto* header = new TwoRowHeaderView(grid_);
    header->setFont(headingFont);
    // The groups give first and last column: the name alone, columns 1 to 2 for the font, 3 to 6
    // for the pointer. The second list needs one text for each of the seven columns.
    header->setGroups({{NameColumn, NameColumn, QStringLiteral("位置名"), true},
                       {FontColumn, FontSizeColumn, QStringLiteral("位置フォント"), false},
                       {PointerSizeColumn, FillColumn, QStringLiteral("ポインタ"), false}},
                      {QStringLiteral("位置名"), QStringLiteral("名"), QStringLiteral("ｻｲｽﾞ"),
                       QStringLiteral("ｻｲｽﾞ"), QStringLiteral("色"), QStringLiteral("形状"),
                       QStringLiteral("塗潰")});
    grid_->setHorizontalHeader(header);
    const int widths[Columns] = {200, 100, 38, 38, 35, 35, 35};
    for (int column = 0; column < Columns; ++column)
        grid_->setColumnWidth(column, widths[column]);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    // Repeats the widths above, 481 in sum, and adds 24, which makes 505. A changed column width
    // has to be changed here too.
    grid_->setMinimumWidth(200 + 100 + 38 * 2 + 35 * 3 + 24);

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
    resize(680, 420);

    // Both dialogs are reached through replaceable functions, and these are the defaults.
    // showErrors may be emptied, as importFile tests it before the call; runMarkerWindow is called
    // untested and must stay set.
    showErrors = [this](const ImportErrorList& list) { showImportErrors(this, list); };
    runMarkerWindow = [](PositionMarkerWindow& window) { return window.exec(); };

    connect(refreshButton, &QPushButton::clicked, this, &PositionListWindow::refresh);
    // The row is looked up at the time of the click; selectedRow gives -1 when none is chosen, and
    // the handlers deal with that.
    connect(editButton, &QPushButton::clicked, this, [this] { editRow(selectedRow()); });
    // The blank row of an empty list can be double-clicked too, but has no key behind it.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row < int(keys_.size()))
            editRow(row);
    });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeRow(selectedRow()); });
    connect(removeAllButton, &QPushButton::clicked, this, &PositionListWindow::removeAll);
    connect(showButton, &QPushButton::clicked, this, [this] { showRow(selectedRow()); });
    connect(importButton, &QPushButton::clicked, this, &PositionListWindow::askImport);
    connect(exportButton, &QPushButton::clicked, this, &PositionListWindow::askExport);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

// Markers may have changed while the window was hidden, so the list is read anew whenever it is
// shown.
void PositionListWindow::showEvent(QShowEvent* event) {
    statusBar_->clearMessage();
    refresh();
    QWidget::showEvent(event);
}

void PositionListWindow::refresh() {
    // Taken before the rows are rebuilt, because a shrinking grid can move the current row.
    const int current = grid_->currentRow();
    const std::vector<PositionMarker> markers =
        store_ ? positionMarkers(*store_, MarkerOrder::ByName) : std::vector<PositionMarker>{};
    // Keys and cells are cleared and refilled together. If one were left over, a row would act on
    // the wrong marker.
    keys_.clear();
    grid_->clearContents();
    // An empty list keeps one blank row, as the grid always shows a row.
    grid_->setRowCount(qMax(int(markers.size()), 1));
    for (int row = 0; row < int(markers.size()); ++row) {
        const PositionMarker& marker = markers[row];
        const PositionMarkerStyle& style = marker.style;
        grid_->setItem(row, NameColumn, cell(marker.key.name, Qt::AlignLeft));
        grid_->setItem(row, FontColumn, fontCell(style));
        grid_->setItem(row, FontSizeColumn, cell(QString::number(style.fontSize), Qt::AlignRight));
        grid_->setItem(row, PointerSizeColumn,
                       cell(QString::number(style.pointerSize), Qt::AlignRight));
        QTableWidgetItem* color = cell(QString(), Qt::AlignCenter);
        color->setBackground(colorOf(style.pointerColor));
        grid_->setItem(row, ColorColumn, color);
        grid_->setItem(row, ShapeColumn, cell(shapeText(style.shape), Qt::AlignHCenter));
        grid_->setItem(
            row, FillColumn,
            cell(style.filled ? QStringLiteral("有") : QStringLiteral("無"), Qt::AlignHCenter));
        // Pushed once per row in row order, which makes keys_[row] the marker shown in that row.
        keys_.push_back(marker.key);
    }
    // A selection is kept by row number, not by marker. With the last of 5 rows chosen and
    // removed, current is 4 and 4 keys remain, so it is cleared; the blank row of an empty list is
    // treated likewise.
    if (current >= int(keys_.size()))
        grid_->clearSelection();
}

void PositionListWindow::editRow(int row) {
    statusBar_->clearMessage();
    // hasMarkers shows its own message for an empty list, so the request below to choose a marker
    // appears only when there is something to choose.
    if (!store_ || !markerWindow_ || !hasMarkers())
        return;
    if (row < 0 || row >= int(keys_.size())) {
        showUserMessage(MessageKind::Information,
                        QStringLiteral("編集する位置データを選択してください"));
        return;
    }
    // The marker is loaded afresh, because the list was read without items and the form needs the
    // whole marker.
    const std::optional<PositionMarker> marker = loadPositionMarker(*store_, keys_[row]);
    if (!marker) { // removed from the map meanwhile
        refresh();
        return;
    }
    markerWindow_->clearForm();
    markerWindow_->loadMarker(*marker);
    markerWindow_->setMode(MarkerWindowMode::EditFromList);
    if (runMarkerWindow(*markerWindow_) == QDialog::Accepted) {
        // The key as loaded goes in beside the edited marker, so that the save knows which stored
        // marker the edit belongs to.
        const WriteResult saved =
            savePositionMarker(*store_, markerWindow_->loadedKey(), markerWindow_->marker());
        if (!saved)
            showUserMessage(MessageKind::Error,
                            saved.error.isEmpty() ? store_->lastError() : saved.error);
        else
            emit markersChanged();
    }
    // Done after a cancelled or failed edit as well, so the grid shows what the store holds.
    refresh();
}

// With no row chosen nothing happens and no message appears; only an empty list is reported, by
// hasMarkers.
void PositionListWindow::removeRow(int row) {
    statusBar_->clearMessage();
    if (!store_ || !hasMarkers() || row < 0 || row >= int(keys_.size()))
        return;
    // A copy, not a reference: refresh clears keys_ before the name is used in the status text.
    const PositionMarkerKey key = keys_[row];
    if (!showUserMessage(
            MessageKind::Question,
            QStringLiteral("位置名：%1 を削除します。\r\nよろしいですか？").arg(key.name)))
        return;
    const WriteResult removed = removePositionMarker(*store_, key);
    // Runs before the result is tested, so the list matches the store even behind an error
    // message.
    refresh();
    if (!removed) {
        reportFailure(store_->lastError());
        return;
    }
    statusBar_->showMessage(QStringLiteral("%1 を削除しました。").arg(key.name));
    emit markersChanged();
}

void PositionListWindow::removeAll() {
    statusBar_->clearMessage();
    if (!store_ || !hasMarkers())
        return;
    // The question comes before the store is touched; anything but a yes leaves every marker in
    // place.
    if (!showUserMessage(MessageKind::Question,
                         QStringLiteral("位置データを全て削除します。\r\n本当によろしいですか？")))
        return;
    const WriteResult removed = removeAllPositionMarkers(*store_);
    refresh();
    if (!removed) {
        reportFailure(store_->lastError());
        return;
    }
    statusBar_->showMessage(QStringLiteral("全て削除しました。"));
    emit markersChanged();
}

// Stores nothing and shows no message; a row without a key, such as -1 from selectedRow, is
// ignored.
void PositionListWindow::showRow(int row) {
    if (row >= 0 && row < int(keys_.size()))
        emit showMarkerRequested(keys_[row]);
}

void PositionListWindow::askImport() {
    statusBar_->clearMessage();
    if (!store_ || !markerWindow_)
        return;
    const QString path = chooseCsvFileToRead(this);
    if (path.isEmpty())
        return;
    // The registration window may stand open on a marker picked on the map.
    markerWindow_->close();
    markerWindow_->setMode(MarkerWindowMode::ImportStyle);
    markerWindow_->clearForm();
    // Centres the marker window on the screen this window is on, leaving out areas such as the
    // taskbar.
    if (const QScreen* screen = this->screen()) {
        QRect frame = markerWindow_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        markerWindow_->move(frame.topLeft());
    }
    // The window only collects the settings; nothing has been read from the file yet, so leaving
    // it here changes nothing.
    if (runMarkerWindow(*markerWindow_) != QDialog::Accepted)
        return;
    // The values fill PositionImportOptions by position: styles in the file, world datum, style.
    // The first two are both bool, so a swap would go unnoticed by the compiler.
    importFile(path, {markerWindow_->useFileStyle(), markerWindow_->fileInWorldDatum(),
                      markerWindow_->style()});
}

void PositionListWindow::importFile(const QString& path, const PositionImportOptions& options) {
    statusBar_->clearMessage();
    if (!store_ || !checkInputNotInUse(path))
        return;
    // Must come before the import, since the progress function processes events: with the window
    // enabled, a click could start a second operation in the middle of the transaction.
    setBusy(true);
    const DatumTable noDatum; // positions then stay as read
    const PositionImportResult result = importPositionMarkers(
        *store_, path, options, datum_ ? *datum_ : noDatum, [this](int lines) {
            // Runs every 200 lines and always returns true, so an import started here is not
            // stopped part way.
            statusBar_->showMessage(importProgressText(lines));
            QApplication::processEvents();
            return true;
        });
    setBusy(false);
    const ImportCounts& counts = result.errors.counts;
    statusBar_->showMessage(positionImportSummary(counts));
    // Follows the import whether or not it succeeded; the status text set above stays, as refresh
    // does not touch it.
    refresh();
    // A failure stored nothing, so it ends here without the signal or the list of rejected lines;
    // reportFailure also takes the summary off the status bar.
    if (!result.failure.isEmpty()) {
        reportFailure(result.failure);
        return;
    }
    // When each line was rejected the store is unchanged, and no one needs to redraw.
    if (counts.added + counts.updated > 0)
        emit markersChanged();
    // Rejected lines open the error list, and the summary then stands only in the status bar.
    // Without any, the same summary is shown as a message.
    if (counts.errors > 0) {
        if (showErrors)
            showErrors(result.errors);
    } else {
        showUserMessage(MessageKind::Information, positionImportSummary(counts));
    }
}

void PositionListWindow::askExport() {
    statusBar_->clearMessage();
    if (!store_ || !hasMarkers())
        return;
    const QString path = chooseCsvFile(this, QStringLiteral("位置データ.csv"));
    // A cancelled choice gives an empty path and must be sorted out first; the test for a file in
    // use needs a real one.
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    exportFile(path);
}

void PositionListWindow::exportFile(const QString& path) {
    if (!store_)
        return;
    setBusy(true);
    const QString progressText = QStringLiteral("%1 / %2 処理済");
    // The first progress call comes only after 2000 markers, so "0 / n" is put up beforehand with
    // the row count of the marker table.
    statusBar_->showMessage(progressText.arg(0).arg(store_->rowCount(QStringLiteral("TBProt"))));
    const PositionExportResult result =
        exportPositionMarkers(*store_, path, [&](int written, int total) {
            // The events processed here let the text be painted; setBusy keeps this window from
            // taking clicks meanwhile.
            statusBar_->showMessage(progressText.arg(written).arg(total));
            QApplication::processEvents();
            return true;
        });
    setBusy(false);
    if (!result.failure.isEmpty()) {
        reportFailure(result.failure);
        return;
    }
    // The two numbers differ when a marker disappeared between the listing and its turn to be
    // written.
    statusBar_->showMessage(
        QStringLiteral("%1 / %2 出力しました。").arg(result.written).arg(result.total));
    showUserMessage(MessageKind::Information, QStringLiteral("出力が終了しました。"));
}

int PositionListWindow::selectedRow() const {
    // The grid can keep a current row after its selection was cleared, so the row must also be
    // selected to count. The key test rules out the blank row.
    const int row = grid_->currentRow();
    if (row < 0 || row >= int(keys_.size()) || !grid_->selectionModel()->isRowSelected(row, {}))
        return -1;
    return row;
}

// Judges by the keys of the last refresh, not by the store, and shows the message itself; callers
// just return on false.
bool PositionListWindow::hasMarkers() {
    if (!keys_.empty())
        return true;
    showUserMessage(MessageKind::Information, kNoMarkers);
    return false;
}

// Calls must come in pairs: leaving between true and false would keep the window disabled and
// listeners of busyChanged waiting.
void PositionListWindow::setBusy(bool busy) {
    setEnabled(!busy);
    emit busyChanged(busy);
}

void PositionListWindow::reportFailure(const QString& failure) {
    // Removes a progress or summary text that would otherwise stand beside the error as if the
    // work had gone through.
    statusBar_->clearMessage();
    showUserMessage(MessageKind::Error, failure);
}

} // namespace m27
