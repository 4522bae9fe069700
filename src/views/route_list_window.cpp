#include "views/route_list_window.h"

#include "core/text_number.h"
#include "views/screen_placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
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

RouteListWindow::RouteListWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("路線リスト"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    auto* filters = new QGridLayout;
    prefecture_ = new QComboBox;
    roadKind_ = new QComboBox;
    route_ = new QLineEdit(QStringLiteral("0000"));
    route_->setMaxLength(4);
    route_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), route_));
    route_->setFixedWidth(48);
    narrow_ = new QCheckBox(QStringLiteral("絞り込む"));
    filters->addWidget(new QLabel(QStringLiteral("都道府県")), 0, 0);
    filters->addWidget(prefecture_, 0, 1, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("道路種別")), 1, 0);
    filters->addWidget(roadKind_, 1, 1, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("路線番号")), 2, 0);
    filters->addWidget(route_, 2, 1);
    filters->addWidget(narrow_, 2, 2);
    layout->addLayout(filters);

    grid_ = new QTableView;
    grid_->setModel(&model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->horizontalHeader()->setFont(gridFont(true));
    grid_->setFont(gridFont(false));
    // The narrow columns are as wide as the list is laid out, or as their
    // widest text where the font draws wider than that.
    const QFontMetrics metrics(grid_->font());
    const int padding = 8; // [px] cell margins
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
    connect(prefecture_, &QComboBox::activated, this, &RouteListWindow::filterChanged);
    connect(roadKind_, &QComboBox::activated, this, &RouteListWindow::filterChanged);
    connect(route_, &QLineEdit::editingFinished, this, &RouteListWindow::routeFieldLeft);
    connect(narrow_, &QCheckBox::clicked, this, &RouteListWindow::filterChanged);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RouteListWindow::rowPicked);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || index.row() >= int(model_.rows().size()))
            return;
        const RouteRow& row = model_.rows()[size_t(index.row())];
        if (row.prefecture != 0)
            emit routeDoubleClicked(row.prefecture, row.roadKind, row.route);
    });
    prefecture_->installEventFilter(this);
    roadKind_->installEventFilter(this);
    resize(317, 500);
}

void RouteListWindow::setChoices(const QStringList& prefectures, const QStringList& roadKinds) {
    const int p = prefecture_->currentIndex();
    const int k = roadKind_->currentIndex();
    prefecture_->clear();
    prefecture_->addItems(prefectures);
    roadKind_->clear();
    roadKind_->addItems(roadKinds);
    prefecture_->setCurrentIndex(qBound(0, p, prefecture_->count() - 1));
    roadKind_->setCurrentIndex(qBound(0, k, roadKind_->count() - 1));
}

void RouteListWindow::applySettings(const RouteListSettings& settings) {
    resize(settings.width, settings.height);
    if (settings.top && settings.left)
        storedPosition_ = QPoint(*settings.left, *settings.top);
    else
        storedPosition_.reset();
    placed_ = false;
    narrow_->setChecked(settings.narrowToFilter);
    if (settings.prefectureIndex >= 0 && settings.prefectureIndex < prefecture_->count())
        prefecture_->setCurrentIndex(settings.prefectureIndex);
    if (settings.roadKindIndex >= 0 && settings.roadKindIndex < roadKind_->count())
        roadKind_->setCurrentIndex(settings.roadKindIndex);
    route_->setText(settings.routeNumber.left(4));
}

void RouteListWindow::storeSettings(RouteListSettings& settings) const {
    settings.width = width();
    settings.height = height();
    if (placed_) {
        settings.left = pos().x();
        settings.top = pos().y();
    }
    settings.narrowToFilter = narrow_->isChecked();
    settings.prefectureIndex = prefecture_->currentIndex();
    settings.roadKindIndex = roadKind_->currentIndex();
    settings.routeNumber = route_->text();
}

void RouteListWindow::startUp() {
    started_ = true;
    rebuild();
    const RouteFilter f = filter();
    follow(f.prefecture, f.roadKind, f.route);
}

RouteFilter RouteListWindow::filter() const {
    // The choices list the codes in order without gaps, "all" first: the
    // position is the code.
    return {narrow_->isChecked(), qMax(0, prefecture_->currentIndex()),
            qMax(0, roadKind_->currentIndex()), qint32(readInt(route_->text()))};
}

void RouteListWindow::rebuild() {
    if (!store_)
        return;
    following_ = true;
    model_.setRows(routeRows(*store_, filter()));
    following_ = false;
}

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
    if (narrow_->isChecked() || sender() == narrow_)
        rebuild();
    const RouteFilter f = filter();
    follow(f.prefecture, f.roadKind, f.route);
}

void RouteListWindow::routeFieldLeft() {
    route_->setText(routeNumberText(route_->text()));
    filterChanged();
}

void RouteListWindow::rowPicked() {
    if (following_)
        return;
    if (const std::optional<RouteRow> row = selectedRoute())
        emit routePicked(row->prefecture, row->roadKind, row->route);
}

bool RouteListWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a choice moves on to the next field, as Tab does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == prefecture_)
                roadKind_->setFocus();
            else if (watched == roadKind_)
                route_->setFocus();
            return watched == prefecture_ || watched == roadKind_;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RouteListWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    placeOnScreen(*this, storedPosition_);
}

void RouteListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int narrow = grid_->columnWidth(0) + grid_->columnWidth(1) + grid_->columnWidth(2);
    grid_->setColumnWidth(kNameColumn, qMax(40, width() - kNameColumnMargin - (narrow - 94)));
}

} // namespace m27
