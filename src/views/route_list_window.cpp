/*
 * Shows the census routes in a grid and turns the user's moves in it into signals carrying a
 * route's prefecture, road kind and number. The filter fields play two parts: with the narrowing
 * box ticked they decide which rows the model holds, and in either state they decide which row
 * becomes current. A change in them runs through filterChanged to rebuild, if needed, and then
 * follow. Nothing reacts to the fields until startUp has run, and rebuild needs a store. The flag
 * following_ marks selection changes made by the code, so that only the user's own are reported as
 * picks.
 */
#include "views/route_list_window.h"

#include "core/text_number.h"
#include "views/route_filter_fields.h"
#include "views/row_list_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace m27 {

namespace {

constexpr int kNameColumn = 3;
// The route name column takes what the three narrow columns leave [px].
constexpr int kNameColumnMargin = 133;

QFont gridFont(bool bold) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    font.setBold(bold);
    return font;
}

} // namespace

RouteListWindow::RouteListWindow(QWidget* parent) : PlacedWindow(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("路線リスト"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    filters_ = new RouteFilterFields(QStringLiteral("0000"));
    narrow_ = new QCheckBox(QStringLiteral("絞り込む"));
    filters_->addBesideRoute(narrow_);
    layout->addWidget(filters_);

    grid_ = newRowListGrid(&model_, QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setFont(gridFont(true));
    grid_->setFont(gridFont(false));
    // The narrow columns are as wide as the list is laid out, or as their
    // widest text where the font draws wider than that.
    const QFontMetrics metrics(grid_->font());
    const int padding = 8; // [px] cell margins
    // The larger of the laid-out width and the text's width wins: if "88" draws 30 px wide, column
    // 0 gets 38 instead of 26.
    grid_->setColumnWidth(0, qMax(26, metrics.horizontalAdvance(QStringLiteral("88")) + padding));
    grid_->setColumnWidth(1, qMax(34, metrics.horizontalAdvance(QStringLiteral("88")) + padding));
    grid_->setColumnWidth(2, qMax(34, metrics.horizontalAdvance(QStringLiteral("8888")) + padding));
    grid_->setColumnWidth(kNameColumn, 140);
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"));
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(filters_, &RouteFilterFields::choiceMade, this, &RouteListWindow::filterChanged);
    connect(filters_, &RouteFilterFields::routeLeft, this, &RouteListWindow::routeFieldLeft);
    connect(narrow_, &QCheckBox::clicked, this, &RouteListWindow::filterChanged);
    // The selection model belongs to the model the grid has now; giving the grid another model
    // would replace it and lose this connection.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RouteListWindow::rowPicked);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || index.row() >= int(model_.rows().size()))
            return;
        const RouteRow& row = model_.rows()[size_t(index.row())];
        // A row with prefecture 0 stays silent on a double click.
        if (row.prefecture != 0)
            emit routeDoubleClicked(row.prefecture, row.roadKind, row.route);
    });
    resize(317, 500);
}

QComboBox& RouteListWindow::prefectureChoice() {
    return filters_->prefecture();
}
QComboBox& RouteListWindow::roadKindChoice() {
    return filters_->roadKind();
}
QLineEdit& RouteListWindow::routeField() {
    return filters_->route();
}

void RouteListWindow::setChoices(const QStringList& prefectures, const QStringList& roadKinds) {
    filters_->setChoices(prefectures, roadKinds);
}

void RouteListWindow::applySettings(const RouteListSettings& settings) {
    applyPlacement(settings.width, settings.height, settings.top, settings.left);
    // setChecked does not raise clicked, so restoring the tick does not reach filterChanged.
    narrow_->setChecked(settings.narrowToFilter);
    filters_->restore(settings.prefectureIndex, settings.roadKindIndex, settings.routeNumber);
}

void RouteListWindow::storeSettings(RouteListSettings& settings) const {
    storePlacement(settings.width, settings.height, settings.top, settings.left);
    settings.narrowToFilter = narrow_->isChecked();
    settings.prefectureIndex = filters_->prefecture().currentIndex();
    settings.roadKindIndex = filters_->roadKind().currentIndex();
    settings.routeNumber = filters_->route().text();
}

void RouteListWindow::startUp() {
    started_ = true;
    rebuild();
    const RouteFilter f = filter();
    follow(f.prefecture, f.roadKind, f.route);
}

// A choice without a current entry reports -1, which becomes 0 and so means every value. The three
// key fields are filled even when narrowing is off, because follow uses them too.
RouteFilter RouteListWindow::filter() const {
    // The choices list the codes in order without gaps, "all" first: the
    // position is the code.
    return {narrow_->isChecked(), qMax(0, filters_->prefecture().currentIndex()),
            qMax(0, filters_->roadKind().currentIndex()),
            qint32(readInt(filters_->route().text()))};
}

void RouteListWindow::rebuild() {
    if (!store_)
        return;
    // Replacing the rows can disturb the current row, and without the flag that would go out as a
    // pick.
    following_ = true;
    model_.setRows(routeRows(*store_, filter()));
    following_ = false;
}

// Moves to the first row not below the key, so route 0 lands on the first route of the given
// prefecture and road kind, or on the next one in order if there is none. When every row is below
// the key, the current row stays.
void RouteListWindow::follow(qint32 prefecture, qint32 roadKind, qint32 route) {
    const int row = routeRowToFollow(model_.rows(), prefecture, roadKind, route);
    if (row < 0)
        return;
    following_ = true;
    const QModelIndex index = model_.index(row, 0);
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    grid_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    following_ = false;
}

std::optional<RouteRow> RouteListWindow::selectedRoute() const {
    const QModelIndex current = grid_->selectionModel()->currentIndex();
    if (!current.isValid() || current.row() >= int(model_.rows().size()))
        return std::nullopt;
    return model_.rows()[size_t(current.row())];
}

void RouteListWindow::filterChanged() {
    if (!started_)
        return;
    // Unticking the box must rebuild as well, to bring back the rows it had hidden; hence the test
    // of the sender. With the box off, a changed field only moves the current row.
    if (narrow_->isChecked() || sender() == narrow_)
        rebuild();
    const RouteFilter f = filter();
    follow(f.prefecture, f.roadKind, f.route);
}

void RouteListWindow::routeFieldLeft() {
    // The text is normalised before the filter reads it. Leaving the field unchanged still moves
    // the list back to the row its filters point to.
    filters_->route().setText(routeNumberText(filters_->route().text()));
    filterChanged();
}

void RouteListWindow::rowPicked() {
    if (following_)
        return;
    // Works on a copy of the row, which stays valid even if a receiver of the signal causes the
    // rows to be replaced.
    if (const std::optional<RouteRow> row = selectedRoute())
        emit routePicked(row->prefecture, row->roadKind, row->route);
}

void RouteListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int narrow = grid_->columnWidth(0) + grid_->columnWidth(1) + grid_->columnWidth(2);
    // 94 is the sum of the narrow columns' minimum widths (26 + 34 + 34), already contained in the
    // margin, so only their excess is taken off. At a width of 317 the name column gets 184, or
    // 178 if the narrow ones take 100; it never drops below 40.
    grid_->setColumnWidth(kNameColumn, qMax(40, width() - kNameColumnMargin - (narrow - 94)));
}

} // namespace m27
