/*
 * Builds the shared list window and runs the common steps around each button, leaving the record
 * work to the virtual methods of the concrete list. A click takes the row from selectedRow and
 * hands it to that list, whose methods can call the check functions first and the report functions
 * last. Rows are read when the window is shown, not when it is built. The grid may show a blank
 * row that stands for no record, so row numbers are checked against listedRows and not the grid's
 * row count.
 */
#include "overlay/overlay_list_window.h"

#include "core/datum_table.h"
#include "core/file_in_use.h"
#include "core/user_message.h"
#include "export/csv_save_dialog.h"
#include "export/import_error_window.h"
#include "map/draw_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace m27 {

// Must not call refresh or listedRows: they are pure virtual and the derived list does not exist
// yet. The lambdas may name them, since they run later.
OverlayListWindow::OverlayListWindow(const OverlayListFrame& frame, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), noRowsMessage_(frame.noRowsMessage),
      exportFileName_(frame.exportFileName) {
    setWindowTitle(frame.title);
    setFont(QFont(gridFace(), 9));
    QFont headingFont(gridFace(), 10);
    headingFont.setBold(true);

    const int columns = int(frame.columnWidths.size());
    grid_ = new QTableWidget(1, columns);
    auto* header = new TwoRowHeaderView(grid_);
    header->setFont(headingFont);
    header->setGroups(frame.headingGroups, frame.headings);
    // Comes before the widths are set, because the header holds the column widths and a new header
    // would lose them.
    grid_->setHorizontalHeader(header);
    int totalWidth = 24; // the frame and a vertical scroll bar [px]
    for (int column = 0; column < columns; ++column) {
        grid_->setColumnWidth(column, frame.columnWidths[column]);
        // Widths of 40, 100 and 60 give a minimum of 224 pixels, enough to show each column
        // without scrolling sideways.
        totalWidth += frame.columnWidths[column];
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

    // A default that can be replaced from outside, for instance to collect the errors without
    // opening a window.
    showErrors = [this](const ImportErrorList& list) { showImportErrors(this, list); };

    connect(refreshButton, &QPushButton::clicked, this, &OverlayListWindow::refresh);
    connect(editButton, &QPushButton::clicked, this, [this] { editRow(selectedRow()); });
    // A double click on the blank row of an empty list is dropped here, without the message the
    // edit button would bring.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row < listedRows())
            editRow(row);
    });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeRow(selectedRow()); });
    connect(removeAllButton, &QPushButton::clicked, this, &OverlayListWindow::removeAll);
    connect(showButton, &QPushButton::clicked, this, [this] { showRow(selectedRow()); });
    connect(importButton, &QPushButton::clicked, this, &OverlayListWindow::askImport);
    connect(exportButton, &QPushButton::clicked, this, &OverlayListWindow::askExport);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void OverlayListWindow::showEvent(QShowEvent* event) {
    statusBar_->clearMessage();
    refresh();
    QWidget::showEvent(event);
}

// The static empty table lives until the program ends, so the reference returned stays valid when
// no table was given.
const DatumTable& OverlayListWindow::datumTable() const {
    static const DatumTable noDatum;
    return datum_ ? *datum_ : noDatum;
}

// The callback puts its items into rows that already exist, so the row count is set first. It is
// not called for an empty list, whose blank row has no items.
void OverlayListWindow::showRows(int count, const std::function<void(int row)>& fillRow) {
    const int current = grid_->currentRow();
    grid_->clearContents();
    grid_->setRowCount(qMax(count, 1));
    for (int row = 0; row < count; ++row)
        fillRow(row);
    // The selection goes by row number, not by record. From 3 rows to 2, a current row 1 stays
    // selected and may show another record, while a current row 2 is cleared so that no neighbour
    // is selected in its place.
    if (current >= count)
        grid_->clearSelection();
}

// The item belongs to the caller until it is set into the grid, which then deletes it.
QTableWidgetItem* OverlayListWindow::textCell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem* OverlayListWindow::colorCell(StoredColor color) {
    QTableWidgetItem* item = textCell(QString(), Qt::AlignCenter);
    item->setBackground(colorOf(color));
    return item;
}

QString OverlayListWindow::gridFace() {
    return QStringLiteral("ＭＳ Ｐゴシック");
}

// The order decides what the user sees: nothing without a store, the empty-list message next, and
// noChoice just when there are rows to choose from.
bool OverlayListWindow::checkRowToEdit(int row, const QString& noChoice) {
    statusBar_->clearMessage();
    if (!store_ || !hasRows())
        return false;
    if (row < 0 || row >= listedRows()) {
        showUserMessage(MessageKind::Information, noChoice);
        return false;
    }
    return true;
}

// The list check runs first, so an empty list is reported even when row is -1. With rows listed, a
// row out of range gives false without a message.
bool OverlayListWindow::checkRowToRemove(int row) {
    return checkRowsToRemove() && row >= 0 && row < listedRows();
}

bool OverlayListWindow::checkRowsToRemove() {
    statusBar_->clearMessage();
    return store_ && hasRows();
}

bool OverlayListWindow::reportRemoval(const WriteResult& removed, const QString& failure,
                                      const QString& done) {
    if (!removed) {
        reportFailure(failure);
        return false;
    }
    statusBar_->showMessage(done);
    return true;
}

bool OverlayListWindow::checkFileToImport(const QString& path) {
    statusBar_->clearMessage();
    // Without a store the file is not looked at.
    return store_ && checkInputNotInUse(path);
}

bool OverlayListWindow::showProgress(const QString& status) {
    statusBar_->showMessage(status);
    // Lets the status bar repaint during long work, but also delivers waiting clicks. Call
    // setBusy(true) beforehand so that this window does not start another action in the middle.
    QApplication::processEvents();
    return true;
}

void OverlayListWindow::askExport() {
    statusBar_->clearMessage();
    if (!store_ || !hasRows())
        return;
    const QString path = chooseCsvFile(this, exportFileName_);
    // A cancelled dialog gives an empty path and ends here quietly, before the check on the file.
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    exportFile(path);
}

void OverlayListWindow::finishExport(const QString& failure, const QString& status) {
    // Input comes back on success and failure alike, before a message waits for an answer. An
    // empty failure text means success.
    setBusy(false);
    if (!failure.isEmpty()) {
        reportFailure(failure);
        return;
    }
    statusBar_->showMessage(status);
    showUserMessage(MessageKind::Information, QStringLiteral("出力が終了しました。"));
}

int OverlayListWindow::selectedRow() const {
    const int row = grid_->currentRow();
    // The grid can keep a current row after its selection is cleared, so being current is not
    // enough. Without this test a button could act on a row that is not highlighted.
    if (row < 0 || row >= listedRows() || !grid_->selectionModel()->isRowSelected(row, {}))
        return -1;
    return row;
}

// Shows the message itself, so callers test the store first and add no message of their own.
bool OverlayListWindow::hasRows() {
    if (listedRows() > 0)
        return true;
    showUserMessage(MessageKind::Information, noRowsMessage_);
    return false;
}

// Not counted: a single setBusy(false) enables the window however many times it was made busy.
void OverlayListWindow::setBusy(bool busy) {
    setEnabled(!busy);
    emit busyChanged(busy);
}

void OverlayListWindow::reportFailure(const QString& failure) {
    // Removes a leftover progress text, which would otherwise stay below the error message.
    statusBar_->clearMessage();
    showUserMessage(MessageKind::Error, failure);
}

} // namespace m27
