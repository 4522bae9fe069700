/*
 * Builds a grid of numbered, typed and coloured cells and turns Qt's item and mouse events into
 * cellEdited and colorCellClicked. Enter arrives by two paths, keyPressEvent when no editor is
 * open and closeEditor when one is, and both lead through moveOn to the deriving grid's advance. A
 * deriving grid writes cells between beginFilling and endFilling, so that its own writes are not
 * taken for edits.
 */
#include "rank/class_grid_table.h"

#include "map/draw_style.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <utility>

namespace m27 {

namespace {

// Cell editors that take no more characters than their column holds.
class LimitedCellDelegate : public QStyledItemDelegate {
public:
    LimitedCellDelegate(std::vector<int> limits, QObject* parent)
        : QStyledItemDelegate(parent), limits_(std::move(limits)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int column = index.column();
            // A column beyond the list, or a limit of 0, leaves the editor unlimited.
            if (column >= 0 && column < int(limits_.size()) && limits_[std::size_t(column)] > 0)
                line->setMaxLength(limits_[std::size_t(column)]);
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return editor;
    }

private:
    std::vector<int> limits_;
};

} // namespace

ClassGridTable::ClassGridTable(int rowCount, const std::vector<ClassGridColumn>& columns,
                               QWidget* parent)
    : QTableWidget(rowCount, int(columns.size()), parent), columns_(columns) {
    // The constructor's parameter hides the method, hence this->; the method gives the row count
    // at the time of the call.
    shownRows = [this] { return this->rowCount(); };
    QStringList headings;
    std::vector<int> limits;
    int width = 0;
    for (const ClassGridColumn& c : columns_) {
        headings << c.heading;
        limits.push_back(c.kind == ClassGridColumn::Kind::Text ? c.maxLength : 0);
        width += c.width;
    }
    setHorizontalHeaderLabels(headings);
    QFont headerFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    headerFont.setBold(true);
    horizontalHeader()->setFont(headerFont);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->hide();
    for (int c = 0; c < int(columns_.size()); ++c)
        setColumnWidth(c, columns_[std::size_t(c)].width);
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegate(new LimitedCellDelegate(limits, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Column widths of 40, 80 and 80 with a 1 pixel frame give 200 + 2 + 20 = 222.
    setFixedWidth(width + 2 * frameWidth() + 20);
    setMinimumHeight(220);

    // Qt sends itemChanged for items set by code as well as for typed text, hence the flag.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_)
            emit cellEdited(item->row(), item->column(), item->text());
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column >= 0 && column < int(columns_.size()) &&
            columns_[std::size_t(column)].kind == ClassGridColumn::Kind::Color) {
            // The press has already made the colour cell current, so the earlier cell is restored
            // before the signal and its receivers find the old position. A saved -1 means no cell
            // was current.
            if (rowBeforeClick_ >= 0 && columnBeforeClick_ >= 0)
                setCurrentCell(rowBeforeClick_, columnBeforeClick_);
            emit colorCellClicked(row, column);
        }
    });
}

void ClassGridTable::setNumberCell(int row) {
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    // Enabled but neither selectable nor editable. The item is styled before setItem, since
    // changing an item already in the table sends itemChanged.
    number->setFlags(Qt::ItemIsEnabled);
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);
    number->setTextAlignment(Qt::AlignCenter);
    setItem(row, 0, number);
}

void ClassGridTable::setTextCell(int row, int column, const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(row, column, cell);
}

void ClassGridTable::setColorCell(int row, int column, StoredColor color) {
    auto* cell = new QTableWidgetItem;
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setBackground(colorOf(color));
    setItem(row, column, cell);
}

QString ClassGridTable::cellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void ClassGridTable::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        moveOn();
    else
        QTableWidget::keyPressEvent(event);
}

void ClassGridTable::mousePressEvent(QMouseEvent* event) {
    // Saved before the base class handles the press, which moves the current cell.
    rowBeforeClick_ = currentRow();
    columnBeforeClick_ = currentColumn();
    QTableWidget::mousePressEvent(event);
}

// Enter in a cell editor commits the text and closes the editor with this
// hint.
void ClassGridTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Qt would act on some hints itself, for instance open the next cell after Tab; NoHint stops
    // that, and only Enter's hint is handled below.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveOn();
}

void ClassGridTable::moveOn() {
    if (movingOn_)
        return;
    movingOn_ = true;
    advance();
    movingOn_ = false;
}

} // namespace m27
