/*
 * A tool window with an entry grid for the values of one section beside a read-only list of stored
 * values. Saving, importing and deleting go through the functions of section_user_data.h; on
 * success afterChange reloads both panels, emits userItemsChanged and shows the status text. A
 * store has to be set with setStore first, as these actions do nothing without one. Import and
 * export run on the calling thread, with the window disabled by setBusy while their progress
 * callbacks process events.
 */
#include "export/section_user_data_window.h"

#include "core/file_in_use.h"
#include "core/user_message.h"
#include "data/list_builders.h"
#include "export/csv_open_dialog.h"
#include "export/csv_save_dialog.h"
#include "export/import_error_window.h"
#include "export/section_user_data.h"
#include "export/user_value_table_model.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace m27 {

namespace {

constexpr int kItemColumn = 0;
constexpr int kValueColumn = 1;

// Cuts what is typed into the entry grid at the stored field's length.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The base class creates the editor, and only a line edit gets a length limit.
        // saveSectionUserValues does not test lengths, so this is where the limits apply to typed
        // text.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setMaxLength(index.column() == kItemColumn ? kMostUserItemNameLength
                                                             : kMostUserItemValueLength);
        }
        return editor;
    }
};

Qt::Alignment entryAlignment(int column) {
    return Qt::AlignVCenter | (column == kValueColumn ? Qt::AlignRight : Qt::AlignLeft);
}

QTableWidgetItem* entryCell(int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(entryAlignment(column));
    return item;
}

QString cellText(const QTableWidget& grid, int row, int column) {
    // A grid cell that was never filled has no item at all; it reads as empty text, so save can
    // treat it like a cleared cell.
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

SectionUserDataWindow::SectionUserDataWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("区間単位データ入力"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    QFont headingFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    headingFont.setBold(true);

    // Widgets created without a parent get one when their layout is installed on a group box or on
    // this window, and Qt then deletes them with it.
    sectionLabel_ = new QLabel;
    entryGrid_ = new QTableWidget(1, 2);
    entryGrid_->setHorizontalHeaderLabels({QStringLiteral("項目名"), QStringLiteral("データ")});
    entryGrid_->horizontalHeader()->setFont(headingFont);
    entryGrid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    entryGrid_->setColumnWidth(kItemColumn, 229);
    entryGrid_->setColumnWidth(kValueColumn, 80);
    entryGrid_->verticalHeader()->setDefaultSectionSize(18);
    entryGrid_->setItemDelegate(new EntryDelegate(entryGrid_));
    // Any trigger opens the editor, including a cell becoming current, so the user can type
    // without a double click.
    entryGrid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Room for both columns and 50 pixels more, 359 in all; keep it in step with the column widths
    // above.
    entryGrid_->setMinimumWidth(229 + 80 + 50);
    // Lets eventFilter see the Enter key before the grid handles it.
    entryGrid_->installEventFilter(this);
    auto* saveButton = new QPushButton(QStringLiteral("< 保存 >"));

    auto* entryBox = new QGroupBox(QStringLiteral("区間単位データ"));
    auto* entryLayout = new QVBoxLayout(entryBox);
    auto* sectionRow = new QHBoxLayout;
    sectionRow->addWidget(new QLabel(QStringLiteral("基本区間番号：")));
    sectionRow->addWidget(sectionLabel_, 1);
    entryLayout->addLayout(sectionRow);
    entryLayout->addWidget(entryGrid_);
    entryLayout->addWidget(saveButton);

    // The model belongs to the window, as a view does not take ownership of the model set on it.
    values_ = new UserValueTableModel(this);
    dataGrid_ = new QTableView;
    dataGrid_->setModel(values_);
    dataGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dataGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    dataGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dataGrid_->verticalHeader()->hide();
    dataGrid_->verticalHeader()->setDefaultSectionSize(18);
    dataGrid_->horizontalHeader()->setFont(headingFont);
    dataGrid_->setColumnWidth(0, 90);
    dataGrid_->setColumnWidth(1, 150);
    dataGrid_->horizontalHeader()->setStretchLastSection(true);

    auto* locateButton = new QPushButton(QStringLiteral("<< 検　索"));
    auto* importButton = new QPushButton(QStringLiteral("< データ取込 >"));
    auto* exportButton = new QPushButton(QStringLiteral("データ出力 >>"));
    auto* removeButton = new QPushButton(QStringLiteral("削除 >>"));
    auto* removeAllButton = new QPushButton(QStringLiteral("全削除 >>"));
    auto* closeButton = new QPushButton(QStringLiteral("閉じる(&C)"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {locateButton, importButton, exportButton, removeButton, removeAllButton})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto* dataBox = new QGroupBox(QStringLiteral("入力済みデータ"));
    auto* dataLayout = new QHBoxLayout(dataBox);
    dataLayout->addWidget(dataGrid_, 1);
    dataLayout->addLayout(buttons);

    statusBar_ = new QStatusBar;
    statusBar_->setSizeGripEnabled(false);
    auto* panels = new QHBoxLayout;
    panels->addWidget(entryBox);
    panels->addWidget(dataBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels, 1);
    layout->addWidget(statusBar_);
    resize(900, 420);

    // Kept as a callable so that the error display can be replaced; importFile shows no list when
    // it is empty.
    showErrors = [this](const ImportErrorList& list) { showImportErrors(this, list); };

    connect(saveButton, &QPushButton::clicked, this, &SectionUserDataWindow::save);
    connect(locateButton, &QPushButton::clicked, this, &SectionUserDataWindow::locateCurrent);
    connect(dataGrid_, &QTableView::doubleClicked, this, &SectionUserDataWindow::locateCurrent);
    connect(importButton, &QPushButton::clicked, this, &SectionUserDataWindow::askImport);
    connect(exportButton, &QPushButton::clicked, this, &SectionUserDataWindow::askExport);
    connect(removeButton, &QPushButton::clicked, this, &SectionUserDataWindow::removeCurrent);
    connect(removeAllButton, &QPushButton::clicked, this, &SectionUserDataWindow::removeAll);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Cells the user fills in a new row are made by the grid and not by entryCell, so they get
    // their alignment here. Setting it emits itemChanged again; the comparison ends that
    // recursion, because the second call finds the wanted alignment in place.
    connect(entryGrid_, &QTableWidget::itemChanged, this, [](QTableWidgetItem* item) {
        const Qt::Alignment wanted = entryAlignment(item->column());
        if (item->textAlignment() != int(wanted))
            item->setTextAlignment(wanted);
    });
}

// The model is refreshed before the section is shown, because showSection looks up the section's
// row in it. A null store leaves the entry grid with just its empty row.
void SectionUserDataWindow::setStore(TableStore* store) {
    store_ = store;
    values_->refresh(store_);
    showSection(section_);
}

// Rebuilds the entry grid from the store, so typed text that was not saved is lost. Call it only
// when the model is up to date, since the selection in the list comes from there.
void SectionUserDataWindow::showSection(const QString& sectionNumber) {
    section_ = sectionNumber;
    sectionLabel_->setText(sectionNumber);
    const std::vector<UserItemValue> values =
        store_ ? sectionUserValues(*store_, sectionNumber) : std::vector<UserItemValue>{};
    entryGrid_->clearContents();
    // A section with three values gets four rows. The extra row also means the grid is never
    // without a row, which moveAfterEnter relies on.
    entryGrid_->setRowCount(int(values.size()) + 1); // one empty row to type into
    for (int row = 0; row < int(values.size()); ++row) {
        entryGrid_->setItem(row, kItemColumn, entryCell(kItemColumn, values[row].item));
        entryGrid_->setItem(row, kValueColumn, entryCell(kValueColumn, values[row].value));
    }
    const int first = values_->firstRowOf(sectionNumber);
    // A section without stored values leaves the selection in the list as it was.
    if (first >= 0) {
        dataGrid_->selectRow(first);
        dataGrid_->scrollTo(values_->index(first, 0));
    }
}

bool SectionUserDataWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a cell at rest, or the Enter that ended an edit: the editor
    // leaves it to the grid.
    if (watched == entryGrid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            moveAfterEnter();
            // Consumes the key; otherwise the grid would handle the same Enter as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SectionUserDataWindow::moveAfterEnter() {
    // Without a current cell the grid reports row -1, which is raised to 0.
    int row = qMax(entryGrid_->currentRow(), 0);
    int column = entryGrid_->currentColumn();
    if (column == kItemColumn) {
        column = kValueColumn;
    } else {
        // From the name cell Enter goes to the value beside it, from the value to the name in the
        // next row. On the last row a new one is added first: in a grid of one row, Enter on the
        // value of row 0 inserts row 1 and moves to its name.
        if (row == entryGrid_->rowCount() - 1)
            entryGrid_->insertRow(entryGrid_->rowCount());
        ++row;
        column = kItemColumn;
    }
    entryGrid_->setCurrentCell(row, column);
    // Opens the editor at once so that typing can go on without another key or click.
    entryGrid_->edit(entryGrid_->currentIndex());
}

void SectionUserDataWindow::save() {
    statusBar_->clearMessage();
    if (!store_)
        return;
    std::vector<UserItemValue> rows;
    // All rows are passed on, the empty last one included; saveSectionUserValues skips rows with
    // neither name nor value.
    for (int row = 0; row < entryGrid_->rowCount(); ++row)
        rows.push_back(
            {cellText(*entryGrid_, row, kItemColumn), cellText(*entryGrid_, row, kValueColumn)});
    const UserDataChange change = saveSectionUserValues(*store_, section_, rows, catalogueNames_);
    // Input was refused and nothing stored. Returning without a reload keeps the typed rows in the
    // grid for correction.
    if (!change.errorText.isEmpty()) {
        showUserMessage(MessageKind::Information, change.errorText);
        return;
    }
    applyChange(change);
}

void SectionUserDataWindow::askImport() {
    statusBar_->clearMessage();
    const QString path = chooseCsvFileToRead(this);
    if (!path.isEmpty())
        importFile(path);
}

void SectionUserDataWindow::importFile(const QString& path) {
    statusBar_->clearMessage();
    if (!store_ || !checkInputNotInUse(path))
        return;
    // The window must be disabled before the import starts, because the callback processes events
    // while the transaction is open and a click could otherwise start a second action.
    setBusy(true);
    statusBar_->showMessage(importProgressText(0));
    const UserDataImportResult result =
        importSectionUserData(*store_, path, catalogueNames_, [this](int lines) {
            statusBar_->showMessage(importProgressText(lines));
            QApplication::processEvents();
            // The import is never stopped from here, so result.stopped needs no test below.
            return true;
        });
    setBusy(false);
    if (!result.failure.isEmpty()) {
        statusBar_->clearMessage();
        showUserMessage(MessageKind::Error, result.failure);
        return;
    }
    const ImportCounts& counts = result.errors.counts;
    // Runs even if every line was rejected. The panels are reloaded before the error list opens,
    // so they already show the stored lines.
    afterChange(importStatusText(counts));
    if (counts.errors > 0 && showErrors)
        showErrors(result.errors);
}

void SectionUserDataWindow::askExport() {
    statusBar_->clearMessage();
    if (!store_ || !hasRows(QStringLiteral("入力済みデータがありません。")))
        return;
    QInputDialog choice(this);
    choice.setWindowTitle(QStringLiteral("出力項目指定"));
    choice.setLabelText(QStringLiteral("出力項目名指定"));
    // The choice for all items is put after the names in use, and exportItem passes it on like a
    // name.
    choice.setComboBoxItems(userItemNames(*store_) << kAllUserItems);
    choice.setComboBoxEditable(false);
    if (choice.exec() != QDialog::Accepted)
        return;
    if (choice.textValue().isEmpty()) {
        showUserMessage(MessageKind::Information, QStringLiteral("登録名が入力されていません。"));
        return;
    }
    const QString path = chooseCsvFile(this, QStringLiteral("入力済み区間データ.csv"));
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    exportItem(choice.textValue(), path);
}

void SectionUserDataWindow::exportItem(const QString& item, const QString& path) {
    if (!store_)
        return;
    setBusy(true);
    const QString progressText = QStringLiteral("%1 / %2 出力済");
    statusBar_->showMessage(
        QStringLiteral("%1 / %2 処理済").arg(0).arg(store_->rowCount(QStringLiteral("TBKKNDat"))));
    const UserDataExportResult result =
        exportSectionUserData(*store_, item, path, [&](int written, int total) {
            // arg returns a new string, so progressText keeps its placeholders for the next call.
            statusBar_->showMessage(progressText.arg(written).arg(total));
            QApplication::processEvents();
            return true;
        });
    setBusy(false);
    if (!result.failure.isEmpty()) {
        statusBar_->clearMessage();
        showUserMessage(MessageKind::Error, result.failure);
        return;
    }
    // The second number is the whole table, not the rows of the chosen item: an item with 3 of 120
    // rows ends with "3 / 120".
    statusBar_->showMessage(
        QStringLiteral("%1 / %2 出力しました。").arg(result.written).arg(result.total));
    showUserMessage(MessageKind::Information, QStringLiteral("出力が終了しました。"));
}

void SectionUserDataWindow::removeCurrent() {
    statusBar_->clearMessage();
    if (!store_ ||
        !hasRows(QStringLiteral("データが登録されていないため、\r\n削除する必要はありません。")))
        return;
    // Without a current row this is the first one, which exists because hasRows has just passed.
    // The row is held as a copy, so the question and the deletion name the same entry.
    const UserValueTableModel::Row row = values_->row(currentDataRow());
    if (!showUserMessage(MessageKind::Question,
                         QStringLiteral("基本区間番号：%1\r\n項目名：%2 を削除します。\r\n"
                                        "よろしいですか？")
                             .arg(row.section, row.item)))
        return;
    const UserDataChange change = removeSectionUserValue(*store_, row.section, row.item);
    applyChange(change);
}

void SectionUserDataWindow::removeAll() {
    statusBar_->clearMessage();
    if (!store_ ||
        !hasRows(QStringLiteral("データが登録されていないため、\r\n削除する必要はありません。")))
        return;
    if (!showUserMessage(MessageKind::Question,
                         QStringLiteral("入力データを全て削除します。\r\n本当によろしいですか？")))
        return;
    const UserDataChange change = removeAllSectionUserValues(*store_);
    applyChange(change);
}

// Needs no store, only a filled list. The window just emits the section number; showing it is left
// to whoever is connected.
void SectionUserDataWindow::locateCurrent() {
    if (hasRows(QStringLiteral("入力済みデータがありません。")))
        emit locateRequested(values_->row(currentDataRow()).section);
}

void SectionUserDataWindow::applyChange(const UserDataChange& change) {
    // For a failed write, statusText holds the error text. Nothing is reloaded, so the grid keeps
    // what was typed.
    if (!change.changed) {
        showUserMessage(MessageKind::Error, change.statusText);
        return;
    }
    afterChange(change.statusText);
}

// The order is fixed: showSection searches the refreshed model, and listeners are told only when
// both panels match the store. The status comes last, so that it is the text left standing.
void SectionUserDataWindow::afterChange(const QString& status) {
    values_->refresh(store_);
    showSection(section_);
    emit userItemsChanged();
    statusBar_->showMessage(status);
}

void SectionUserDataWindow::setBusy(bool busy) {
    // Disabling the window also disables its grids and buttons; the signal lets other parts of the
    // program follow. Each call with true needs one with false, or the window stays locked.
    setEnabled(!busy);
    emit busyChanged(busy);
}

bool SectionUserDataWindow::hasRows(const QString& emptyMessage) {
    // Tests the rows loaded in the model, not the store, so it depends on refresh having run after
    // the last change.
    if (values_->rowCount() > 0)
        return true;
    showUserMessage(MessageKind::Information, emptyMessage);
    return false;
}

int SectionUserDataWindow::currentDataRow() const {
    // An invalid index has row -1, and both that and a row past the end fall back to 0. The result
    // is a real row only if the list is not empty, so callers check hasRows first.
    const int row = dataGrid_->currentIndex().row();
    return row >= 0 && row < values_->rowCount() ? row : 0;
}

} // namespace m27
