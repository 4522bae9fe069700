/*
 * Lays out the entry fields, buttons and grid and ties them to the table operations. The fields
 * are filled by typing, by a click on a row or by setPoint(), and the register button passes their
 * text on unchanged. When an operation reports a change, refresh() loads rows_ and the grid again
 * from the store. The click handlers look up rows_ by grid row, so the two must keep the same
 * order and length. With no store set, the buttons do nothing and the grid stays empty.
 */
#include "views/unplaced_positions_window.h"

#include "core/user_message.h"
#include "data/table_store.h"
#include "export/csv_save_dialog.h"
#include "views/code_field.h"
#include "views/screen_placement.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace m27 {

namespace {

QTableWidgetItem* gridItem(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    // The call replaces the whole alignment, so vertical centring has to be given again with the
    // horizontal flag.
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

UnplacedPositionsWindow::UnplacedPositionsWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("未設定区間の位置登録"));

    section_ = newCodeField(kUnplacedSectionLength);
    mesh_ = newCodeField(kUnplacedMeshLength);
    x_ = newCodeField(kUnplacedCoordinateLength, Qt::AlignRight);
    y_ = newCodeField(kUnplacedCoordinateLength, Qt::AlignRight);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("基本区間番号")), 0, 0);
    fields->addWidget(section_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("２次メッシュ")), 1, 0);
    fields->addWidget(mesh_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Ｘ座標")), 2, 0);
    fields->addWidget(x_, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Ｙ座標")), 3, 0);
    fields->addWidget(y_, 3, 1);

    register_ = new QPushButton(QStringLiteral("登　録"));
    delete_ = new QPushButton(QStringLiteral("削　除"));
    deleteAll_ = new QPushButton(QStringLiteral("全削除"));
    output_ = new QPushButton(QStringLiteral("出　力"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {register_, delete_, deleteAll_, output_})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addLayout(buttons);

    // The four columns follow the order in which refresh() sets the items: section, mesh, X, Y.
    grid_ = new QTableWidget(0, 4);
    grid_->setHorizontalHeaderLabels({QStringLiteral("SCT_NO"), QStringLiteral("M2_CODE"),
                                      QStringLiteral("SV_X"), QStringLiteral("SV_Y")});
    // Cells cannot be edited in place; a record changes through the fields and the register
    // button.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    grid_->setColumnWidth(0, 100);
    grid_->setColumnWidth(1, 70);
    grid_->setColumnWidth(2, 60);
    grid_->setColumnWidth(3, 60);

    count_ = new QLabel;

    // The widgets were created without a parent. Putting the outer layout on this window makes it
    // the parent of those in the nested layouts too, so it deletes them with itself.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(count_);

    connect(register_, &QPushButton::clicked, this, &UnplacedPositionsWindow::registerPosition);
    connect(delete_, &QPushButton::clicked, this, &UnplacedPositionsWindow::deletePosition);
    connect(deleteAll_, &QPushButton::clicked, this, &UnplacedPositionsWindow::deleteAll);
    connect(output_, &QPushButton::clicked, this, &UnplacedPositionsWindow::writeOutput);
    // Qt reports a click before the double click, so double-clicking a row also fills the fields.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { rowDoubleClicked(row); });

    // Both functions get a default here because calling an empty std::function throws.
    chooseOutputFile = [this](const QString& proposed) { return chooseCsvFile(this, proposed); };
    openOutputFile = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    resize(360, 420);
}

void UnplacedPositionsWindow::setStore(TableStore* store) {
    // The store is borrowed: the window keeps the pointer and never deletes it, so the store must
    // outlive its use here. Null is allowed and empties the grid.
    store_ = store;
    refresh();
}

void UnplacedPositionsWindow::setPoint(const QString& meshCode, qint64 x, qint64 y) {
    // The section field keeps its text, so the number may be entered before or after the map point
    // is picked. Nothing is stored until the user registers it.
    mesh_->setText(meshCode);
    x_->setText(QString::number(x));
    y_->setText(QString::number(y));
}

void UnplacedPositionsWindow::refresh() {
    // Having no store counts as a successful read of nothing and shows a count of 0; only a failed
    // read leaves the optional empty.
    const std::optional<std::vector<UnplacedPosition>> read =
        store_ ? unplacedPositions(*store_) : std::vector<UnplacedPosition>();
    // A failed read empties rows_ as well, so no earlier record stays clickable beside the failure
    // text.
    rows_ = read.value_or(std::vector<UnplacedPosition>());
    // The rows must exist before setItem() fills them. The grid owns its items and deletes the old
    // one when a cell is set again.
    grid_->setRowCount(int(rows_.size()));
    for (int row = 0; row < int(rows_.size()); ++row) {
        const UnplacedPosition& position = rows_[size_t(row)];
        grid_->setItem(row, 0, gridItem(position.sectionNo));
        grid_->setItem(row, 1, gridItem(position.meshCode));
        grid_->setItem(row, 2, gridItem(QString::number(position.x), Qt::AlignRight));
        grid_->setItem(row, 3, gridItem(QString::number(position.y), Qt::AlignRight));
    }
    // A table that cannot be read says so where the count stands.
    count_->setText(read ? unplacedCountText(qint64(rows_.size())) : kUnplacedReadFailure);
}

void UnplacedPositionsWindow::registerPosition() {
    if (!store_)
        return;
    // False means that the user declined or the operation failed, and the grid is then left as it
    // is.
    if (registerUnplacedPosition(*store_, section_->text(), mesh_->text(), x_->text(), y_->text()))
        refresh();
}

void UnplacedPositionsWindow::deletePosition() {
    if (!store_)
        return;
    // The record to delete comes from the section field, not from the selected row; the two agree
    // after a click until the field is edited.
    if (deleteUnplacedPosition(*store_, section_->text()))
        refresh();
}

void UnplacedPositionsWindow::deleteAll() {
    if (!store_)
        return;
    if (deleteAllUnplacedPositions(*store_))
        refresh();
}

void UnplacedPositionsWindow::writeOutput() {
    if (!store_)
        return;
    const QString path = chooseOutputFile(kUnplacedOutputFileName);
    // An empty path means that no file was chosen. A failed write has already been reported by the
    // function itself, so both cases end quietly.
    if (path.isEmpty() || !writeUnplacedPositionsFile(*store_, path))
        return;
    if (showUserMessage(MessageKind::Question, kShowOutputQuestion))
        openOutputFile(path);
}

void UnplacedPositionsWindow::rowClicked(int row) {
    if (row < 0 || row >= int(rows_.size()))
        return;
    const UnplacedPosition& position = rows_[size_t(row)];
    // The values come from the stored record, not from the cell texts. Filling all four fields
    // readies the row for correction or deletion.
    section_->setText(position.sectionNo);
    mesh_->setText(position.meshCode);
    x_->setText(QString::number(position.x));
    y_->setText(QString::number(position.y));
}

void UnplacedPositionsWindow::rowDoubleClicked(int row) {
    if (row < 0 || row >= int(rows_.size()))
        return;
    const UnplacedPosition& position = rows_[size_t(row)];
    // The record holds mesh-local values, while the signal carries world ones. A mesh code that
    // gives no world point sends no signal.
    if (const std::optional<WorldPoint> world = unplacedWorldPoint(position))
        emit locateRequested(position.meshCode, world->x, world->y);
}

void UnplacedPositionsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The table is read at each show, so changes made while the window was hidden appear.
    refresh();
    // Placed on the first show only; later shows leave the window where the user moved it.
    if (!placed_) {
        placed_ = true;
        placeOnScreen(*this, std::nullopt);
    }
}

} // namespace m27
