#include "rank/rank_class_grid.h"

#include "map/draw_style.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyledItemDelegate>

namespace m27 {

namespace {

constexpr int kColumnWidths[] = {30, 80, 80, 34, 34}; // [px]
constexpr int kCellLimits[] = {0, 10, 10, 2};         // [characters]

// Cell editors that take no more characters than the column holds.
class LimitedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int column = index.column();
            if (column > 0 && column < RankClassGrid::kColorColumn)
                line->setMaxLength(kCellLimits[column]);
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return editor;
    }
};

} // namespace

RankClassGrid::RankClassGrid(int rowCount, QWidget* parent) : QTableWidget(rowCount, 5, parent) {
    shownRows = [this] { return this->rowCount(); };
    setHorizontalHeaderLabels({QStringLiteral("ﾗﾝｸ"), QStringLiteral("範囲(以上)"),
                               QStringLiteral("範囲(未満)"), QStringLiteral("線幅"),
                               QStringLiteral("色")});
    QFont headerFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    headerFont.setBold(true);
    horizontalHeader()->setFont(headerFont);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->hide();
    for (int c = 0; c < 5; ++c)
        setColumnWidth(c, kColumnWidths[c]);
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegate(new LimitedCellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFixedWidth(30 + 80 + 80 + 34 + 34 + 2 * frameWidth() + 20);
    setMinimumHeight(220);

    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_)
            emit cellEdited(item->row(), item->column(), item->text());
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kColorColumn)
            emit colorCellClicked(row);
    });
}

void RankClassGrid::showRows(const std::vector<RankGridRow>& rows, int shownCount) {
    filling_ = true;
    for (int r = 0; r < int(rows.size()) && r < rowCount(); ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setFlags(Qt::ItemIsEnabled);
        QFont bold = number->font();
        bold.setBold(true);
        number->setFont(bold);
        number->setTextAlignment(Qt::AlignCenter);
        setItem(r, 0, number);
        const RankGridRow& row = rows[std::size_t(r)];
        const QString texts[] = {row.lowerText, row.upperText, row.widthText};
        for (int c = 1; c <= 3; ++c) {
            auto* cell = new QTableWidgetItem(texts[c - 1]);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, cell);
        }
        auto* color = new QTableWidgetItem;
        color->setFlags(Qt::ItemIsEnabled);
        color->setBackground(colorOf(row.color));
        setItem(r, kColorColumn, color);
        setRowHidden(r, r >= shownCount);
    }
    filling_ = false;
}

void RankClassGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        advance();
    else
        QTableWidget::keyPressEvent(event);
}

// Enter in a cell editor commits the text and closes the editor with this
// hint.
void RankClassGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        advance();
}

// From the width of a class to the lower bound of the next, filled with the
// upper bound above it; from a bound one cell to the right.
void RankClassGrid::advance() {
    const int row = currentRow();
    const int column = currentColumn();
    if (column == kWidthColumn && row + 1 < shownRows()) {
        const QString upper = item(row, 2) ? item(row, 2)->text() : QString();
        setCurrentCell(row + 1, 1);
        if (QTableWidgetItem* next = item(row + 1, 1))
            next->setText(upper);
    } else if (column >= 1 && column < kWidthColumn) {
        setCurrentCell(row, column + 1);
    }
}

std::optional<StoredColor> askRankColor(QWidget* parent, StoredColor color) {
    const QColor chosen =
        QColorDialog::getColor(colorOf(color), parent, QStringLiteral("色の設定"));
    if (!chosen.isValid())
        return std::nullopt;
    return storedColor(chosen.red(), chosen.green(), chosen.blue());
}

bool askClassColor(QWidget* parent, RankGridEditor& editor, int row) {
    if (row < 0 || row >= int(editor.rows().size()))
        return false;
    const std::optional<StoredColor> chosen =
        askRankColor(parent, editor.rows()[std::size_t(row)].color);
    if (chosen)
        editor.setColor(row, *chosen);
    return chosen.has_value();
}

bool askOthersColor(QWidget* parent, RankGridEditor& editor) {
    const std::optional<StoredColor> chosen = askRankColor(parent, editor.othersColor);
    if (chosen)
        editor.othersColor = *chosen;
    return chosen.has_value();
}

void showRankStatus(QStatusBar* bar, const QString& text) {
    if (text.isEmpty())
        bar->clearMessage();
    else
        bar->showMessage(text);
}

QPixmap rankSwatch(StoredColor color) {
    QPixmap pixmap(34, 16);
    pixmap.fill(colorOf(color));
    return pixmap;
}

} // namespace m27
