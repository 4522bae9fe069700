/*
 * Lists the stored markers, one per row, and carries out the list's edit, removal, import and
 * export on the store. keys_ ties rows to markers: refresh() rebuilds it together with the rows
 * and the row methods index it, so a write to the store is followed by refresh(). Edits and the
 * import's style are entered in the registration window, which runMarkerWindow runs, but the
 * saving is done here. markersChanged() is sent only after a change has gone through, so that the
 * map can be drawn again.
 */
#include "overlay/position_list_window.h"

#include "core/font_entry.h"
#include "core/user_message.h"
#include "export/csv_open_dialog.h"
#include "map/draw_style.h"
#include "overlay/position_marker_window.h"

#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>

namespace m27 {

namespace {

// The values are the grid's column numbers. positionListFrame() gives its headings and widths in
// this same order and its heading groups as ranges of these values, so a column added here needs
// an entry there too: FontColumn is 1 and gets "名" and width 100.
enum Column {
    NameColumn,
    FontColumn,
    FontSizeColumn,
    PointerSizeColumn,
    ColorColumn,
    ShapeColumn,
    FillColumn,
};

OverlayListFrame positionListFrame() {
    return {QStringLiteral("位置データ一覧"),
            {{NameColumn, NameColumn, QStringLiteral("位置名"), true},
             {FontColumn, FontSizeColumn, QStringLiteral("位置フォント"), false},
             {PointerSizeColumn, FillColumn, QStringLiteral("ポインタ"), false}},
            {QStringLiteral("位置名"), QStringLiteral("名"), QStringLiteral("ｻｲｽﾞ"),
             QStringLiteral("ｻｲｽﾞ"), QStringLiteral("色"), QStringLiteral("形状"),
             QStringLiteral("塗潰")},
            {200, 100, 38, 38, 35, 35, 35},
            QStringLiteral("登録済みの位置データがありません。"),
            QStringLiteral("位置データ.csv")};
}

// A number outside the three shapes gives an empty text, so such a marker is still listed, with a
// blank shape cell.
QString shapeText(int shape) {
    switch (shape) {
    case int(MarkerShape::Circle):
        return QStringLiteral("丸");
    case int(MarkerShape::Triangle):
        return QStringLiteral("三角");
    case int(MarkerShape::Square):
        return QStringLiteral("四角");
    }
    return {};
}

// The grid's own face at 10 points with the style flags of the label font.
QFont listedFontOf(const PositionMarkerStyle& style, const QString& gridFace) {
    // The label's own face and size are not applied to the cell; they are readable as text in the
    // font columns.
    FontEntry font;
    font.face = gridFace;
    font.size = 10;
    applyFontStyleText(font, style.fontStyle);
    return fontOf(font);
}

} // namespace

PositionListWindow::PositionListWindow(QWidget* parent)
    : OverlayListWindow(positionListFrame(), parent) {
    resize(680, 420);
    // Both users of this function compare the result with QDialog::Accepted, so a replacement must
    // return a dialog result too.
    runMarkerWindow = [](PositionMarkerWindow& window) { return window.exec(); };
}

void PositionListWindow::refresh() {
    const std::vector<PositionMarker> markers =
        store() ? positionMarkers(*store(), MarkerOrder::ByName) : std::vector<PositionMarker>{};
    // Keys follow the order of `markers`, which is also the row order: grid row 2 is markers[2]
    // and keys_[2]. They are complete before showRows() runs because listedRows() answers with
    // their number.
    keys_.clear();
    for (const PositionMarker& marker : markers)
        keys_.push_back(marker.key);
    // The function refers to the local `markers`, so it may be used only during this call.
    showRows(int(markers.size()), [&](int row) {
        const PositionMarkerStyle& style = markers[row].style;
        // The label font's face written in the label's own colour and style.
        QTableWidgetItem* face = textCell(style.fontName, Qt::AlignLeft);
        face->setFont(listedFontOf(style, gridFace()));
        face->setForeground(colorOf(style.fontColor));

        // setItem() hands each cell over to the table, which deletes it when it is replaced.
        QTableWidget* table = grid();
        table->setItem(row, NameColumn, textCell(markers[row].key.name, Qt::AlignLeft));
        table->setItem(row, FontColumn, face);
        table->setItem(row, FontSizeColumn,
                       textCell(QString::number(style.fontSize), Qt::AlignRight));
        table->setItem(row, PointerSizeColumn,
                       textCell(QString::number(style.pointerSize), Qt::AlignRight));
        table->setItem(row, ColorColumn, colorCell(style.pointerColor));
        table->setItem(row, ShapeColumn, textCell(shapeText(style.shape), Qt::AlignHCenter));
        table->setItem(
            row, FillColumn,
            textCell(style.filled ? QStringLiteral("有") : QStringLiteral("無"), Qt::AlignHCenter));
    });
}

void PositionListWindow::editRow(int row) {
    if (!markerWindow_) { // a marker is edited in the registration window only
        statusBar()->clearMessage();
        return;
    }
    // A refusal has to end here, before `row` is used as an index into keys_.
    if (!checkRowToEdit(row, QStringLiteral("編集する位置データを選択してください")))
        return;
    // Only keys are kept for the rows, so the marker is read from the store, which also picks up
    // changes made since the last refresh().
    const std::optional<PositionMarker> marker = loadPositionMarker(*store(), keys_[row]);
    if (!marker) { // removed from the map meanwhile
        refresh();
        return;
    }
    // Clearing comes first because loadMarker() leaves the shape choice alone when the stored
    // shape has no button; the default circle is then what stays checked.
    markerWindow_->clearForm();
    markerWindow_->loadMarker(*marker);
    markerWindow_->setMode(MarkerWindowMode::EditFromList);
    if (runMarkerWindow(*markerWindow_) == QDialog::Accepted) {
        // The loaded key names the marker to replace, while marker() carries the key to write;
        // after a renaming the two differ.
        const WriteResult saved =
            savePositionMarker(*store(), markerWindow_->loadedKey(), markerWindow_->marker());
        if (!saved)
            showUserMessage(MessageKind::Error, store()->errorOf(saved));
        else
            emit markersChanged();
    }
    // Runs after a cancelled or failed edit as well, so the rows show what the store holds.
    refresh();
}

void PositionListWindow::removeRow(int row) {
    if (!checkRowToRemove(row))
        return;
    // A copy, not a reference: refresh() rebuilds keys_ before the name is used in the report.
    const PositionMarkerKey key = keys_[row];
    if (!showUserMessage(
            MessageKind::Question,
            QStringLiteral("位置名：%1 を削除します。\r\nよろしいですか？").arg(key.name)))
        return;
    const WriteResult removed = removePositionMarker(*store(), key);
    refresh();
    if (reportRemoval(removed, store()->lastError(),
                      QStringLiteral("%1 を削除しました。").arg(key.name)))
        emit markersChanged();
}

void PositionListWindow::removeAll() {
    if (!checkRowsToRemove())
        return;
    if (!showUserMessage(MessageKind::Question,
                         QStringLiteral("位置データを全て削除します。\r\n本当によろしいですか？")))
        return;
    const WriteResult removed = removeAllPositionMarkers(*store());
    refresh();
    if (reportRemoval(removed, store()->lastError(), QStringLiteral("全て削除しました。")))
        emit markersChanged();
}

void PositionListWindow::showRow(int row) {
    // A row out of range, such as -1 for no selection, is ignored without a message.
    if (row >= 0 && row < int(keys_.size()))
        emit showMarkerRequested(keys_[row]);
}

void PositionListWindow::askImport() {
    statusBar()->clearMessage();
    if (!store() || !markerWindow_)
        return;
    // The file is chosen first, so cancelling here leaves the registration window as it was.
    const QString path = chooseCsvFileToRead(this);
    if (path.isEmpty())
        return;
    // The registration window may stand open on a marker picked on the map.
    markerWindow_->close();
    markerWindow_->setMode(MarkerWindowMode::ImportStyle);
    markerWindow_->clearForm();
    if (const QScreen* screen = this->screen()) {
        QRect frame = markerWindow_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        markerWindow_->move(frame.topLeft());
    }
    if (runMarkerWindow(*markerWindow_) != QDialog::Accepted)
        return;
    // The values stand in the member order of PositionImportOptions: file has styles, world datum,
    // style.
    importFile(path, {markerWindow_->useFileStyle(), markerWindow_->fileInWorldDatum(),
                      markerWindow_->style()});
}

void PositionListWindow::importFile(const QString& path, const PositionImportOptions& options) {
    if (!checkFileToImport(path))
        return;
    setBusy(true);
    const PositionImportResult result =
        importPositionMarkers(*store(), path, options, datumTable(), [this](int lines) {
            return showProgress(importProgressText(lines));
        });
    setBusy(false);
    const ImportCounts& counts = result.errors.counts;
    statusBar()->showMessage(positionImportSummary(counts));
    refresh();
    // A failed import has left both tables unchanged, so the map is not told to redraw.
    if (!result.failure.isEmpty()) {
        reportFailure(result.failure);
        return;
    }
    if (counts.added + counts.updated > 0)
        emit markersChanged();
    // With 7 lines added, 2 updated and 1 rejected, markersChanged() is sent and the error list
    // replaces the closing message.
    if (counts.errors > 0) {
        if (showErrors)
            showErrors(result.errors);
    } else {
        showUserMessage(MessageKind::Information, positionImportSummary(counts));
    }
}

void PositionListWindow::exportFile(const QString& path) {
    if (!store())
        return;
    setBusy(true);
    const QString progressText = QStringLiteral("%1 / %2 処理済");
    // Gives the status a text at once, since the first progress call comes only after a batch of
    // markers.
    statusBar()->showMessage(progressText.arg(0).arg(store()->rowCount(QStringLiteral("TBProt"))));
    const PositionExportResult result =
        exportPositionMarkers(*store(), path, [&](int written, int total) {
            return showProgress(progressText.arg(written).arg(total));
        });
    finishExport(result.failure,
                 QStringLiteral("%1 / %2 出力しました。").arg(result.written).arg(result.total));
}

} // namespace m27
