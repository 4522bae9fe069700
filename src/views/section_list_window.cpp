#include "views/section_list_window.h"

#include "core/cp932_codec.h"
#include "core/file_in_use.h"
#include "core/text_number.h"
#include "core/user_message.h"
#include "export/csv_save_dialog.h"
#include "export/section_csv.h"
#include "views/route_filter_fields.h"
#include "views/row_list_grid.h"
#include "views/section_detail_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace m27 {

namespace {

// Keys that can move the current row. Left and Right are included although they may stay in the
// row; keyboardSelectionDone() drops such a move.
bool isNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

SectionListWindow::SectionListWindow(QWidget* parent) : PlacedWindow(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("基本区間リスト"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    filters_ = new RouteFilterFields(QStringLiteral("8888"));
    layout->addWidget(filters_);
    confirmMove_ = new QCheckBox(QStringLiteral("表示範囲外区間への移動確認"));
    layout->addWidget(confirmMove_);

    grid_ = newRowListGrid(&model_, QAbstractItemView::ExtendedSelection);
    grid_->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* itemChoice = new QPushButton(QStringLiteral("< 表示項目設定 >"));
    auto* output = new QPushButton(QStringLiteral("データ出力 >>"));
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"));
    buttons->addWidget(itemChoice);
    buttons->addWidget(output);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(itemChoice, &QPushButton::clicked, this, &SectionListWindow::itemChoiceRequested);
    connect(output, &QPushButton::clicked, this, &SectionListWindow::writeOutput);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(filters_, &RouteFilterFields::choiceMade, this, &SectionListWindow::filterChanged);
    connect(filters_, &RouteFilterFields::routeLeft, this, &SectionListWindow::routeFieldLeft);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const QString section = model_.sectionAt(index.row());
        if (!section.isEmpty() && readInt(section) != 0)
            emit locateRequested(section);
    });

    chooseOutputFile = [this](const QString& proposed) { return chooseCsvFile(this, proposed); };
    resize(317, 500);
}

QComboBox& SectionListWindow::prefectureChoice() {
    return filters_->prefecture();
}
QComboBox& SectionListWindow::roadKindChoice() {
    return filters_->roadKind();
}
QLineEdit& SectionListWindow::routeField() {
    return filters_->route();
}

void SectionListWindow::setChoices(const QStringList& prefectures, const QStringList& roadKinds) {
    filters_->setChoices(prefectures, roadKinds);
}

void SectionListWindow::applySettings(const SectionListSettings& settings) {
    applyPlacement(settings.width, settings.height, settings.top, settings.left);
    filters_->restore(settings.prefectureIndex, settings.roadKindIndex, settings.routeNumber);
    confirmMove_->setChecked(settings.confirmMoveOutsideView);
}

void SectionListWindow::storeSettings(SectionListSettings& settings) const {
    storePlacement(settings.width, settings.height, settings.top, settings.left);
    settings.prefectureIndex = filters_->prefecture().currentIndex();
    settings.roadKindIndex = filters_->roadKind().currentIndex();
    settings.routeNumber = filters_->route().text();
    settings.confirmMoveOutsideView = confirmMove_->isChecked();
}

bool SectionListWindow::asksBeforeMovingOutsideView() const {
    return confirmMove_->isChecked();
}

// The flag is set before the first load, so from here on changes to the filter fields reload the
// grid too.
void SectionListWindow::startUp() {
    started_ = true;
    refill();
}

// Must force the load: the values passed come from the fields themselves, so showRoute() would
// otherwise find them unchanged and return. Road kinds count from 1 and entries from 0, so entry 2
// means kind 3.
void SectionListWindow::refill() {
    showRoute(qint32(readInt(filters_->prefecture().currentText().left(2))),
              filters_->roadKind().currentIndex() + 1, qint32(readInt(filters_->route().text())),
              true);
}

void SectionListWindow::showRoute(qint32 prefecture, qint32 roadKind, qint32 route, bool force) {
    QComboBox* prefectureChoice = &filters_->prefecture();
    QComboBox* roadKindChoice = &filters_->roadKind();
    QLineEdit* routeField = &filters_->route();
    // Returning early keeps the grid's selection and scroll position when the route is already
    // shown. The fields are compared as numbers, so leading zeros in the route make no difference.
    if (!force && readInt(prefectureChoice->currentText().left(2)) == prefecture &&
        roadKindChoice->currentIndex() + 1 == roadKind && readInt(routeField->text()) == route)
        return;
    // A prefecture that is not among the entries leaves the first entry chosen.
    int prefectureEntry = 0;
    for (int i = 0; i < prefectureChoice->count(); ++i) {
        if (readInt(prefectureChoice->itemText(i).left(2)) == prefecture) {
            prefectureEntry = i;
            break;
        }
    }
    prefectureChoice->setCurrentIndex(prefectureEntry);
    roadKindChoice->setCurrentIndex(roadKind - 1);
    routeField->setText(QString::number(route));

    QVector<SectionListColumnItem> columns =
        parameters_ ? sectionListLayout(*parameters_) : QVector<SectionListColumnItem>{};
    // Without parameters, or with a layout of no columns, the list still shows the section numbers
    // in a single column.
    if (columns.isEmpty()) {
        columns.resize(1);
        columns[0].header = QStringLiteral("基本区間番号");
        columns[0].width = 86;
    }
    std::vector<QStringList> rows;
    if (store_)
        rows = sectionListRows(*store_, columns, prefecture, roadKind, route);
    // The rows have to be read before this, as the query needs the columns that are moved away
    // here.
    model_.setContents(std::move(columns), std::move(rows));
    // Widths come after the contents, because they are read from the model's columns and the grid
    // has those columns only after the reset.
    applyColumnWidths();
}

void SectionListWindow::applyColumnWidths() {
    for (int c = 0; c < model_.columns().size(); ++c)
        grid_->setColumnWidth(c, model_.columns()[c].width);
}

// Moves the grid to a section without emitting any of the window's selection signals, since these
// come from the event filter and not from the selection model. A section missing from the list
// leaves the selection as it is.
void SectionListWindow::selectSection(const QString& sectionNo) {
    const int row = model_.rowOfSection(sectionNo);
    if (row < 0)
        return;
    const QModelIndex index = model_.index(row, 0);
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    grid_->scrollTo(index, QAbstractItemView::EnsureVisible);
}

// Takes the widths from the grid, so columns the user has dragged are included. The section number
// column is left out because its width is fixed by the layout.
QVector<std::pair<QString, int>> SectionListWindow::itemColumnWidths() const {
    QVector<std::pair<QString, int>> widths;
    for (int c = 1; c < model_.columns().size(); ++c)
        widths.push_back({model_.columns()[c].header, grid_->columnWidth(c)});
    return widths;
}

void SectionListWindow::filterChanged() {
    if (started_)
        refill();
}

// Leaving the field reloads the grid even when its text has not changed, because refill() forces
// the load.
void SectionListWindow::routeFieldLeft() {
    filters_->route().setText(zeroPadNumberText(filters_->route().text(), 4));
    filterChanged();
}

QList<int> SectionListWindow::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model gives no promise of row order; sorting makes the signals carry the
    // sections from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList SectionListWindow::sectionsOfRows(const QList<int>& rows) const {
    QStringList sections;
    for (int row : rows) {
        const QString section = model_.sectionAt(row);
        if (!section.isEmpty())
            sections << section;
    }
    return sections;
}

// Reports the selection at the release of the left button. A single row is picked in normal mode
// and toggled in multiple selection mode. After a wheel turn the toggle becomes a mere showing,
// and the check for a section outside the view is left out in both modes.
void SectionListWindow::mouseSelectionDone() {
    const QStringList sections = sectionsOfRows(selectedRows());
    // Copied and then cleared, so a wheel turn affects just the next release, even one that
    // reports nothing.
    const bool afterWheel = wheelScrolled_;
    wheelScrolled_ = false;
    if (sections.size() == 1) {
        const QString& section = sections.front();
        if (!multipleSelection_)
            emit sectionPicked(section);
        else if (afterWheel)
            emit sectionShown(section);
        else
            emit sectionToggled(section);
        if (!afterWheel)
            emit outsideViewCheck(section);
    } else if (sections.size() > 1) {
        // A drag over rows gives each of them to the selection in turn.
        if (multipleSelection_)
            emit sectionsToggled(sections);
        else
            emit sectionsPicked(sections);
    }
}

// Reports once per key hold, for the row where the move ended. Holding Down from row 2 to row 6
// leaves rowBeforeKey_ at 2 and reports row 6, not the rows between.
void SectionListWindow::keyboardSelectionDone() {
    const int current = grid_->currentIndex().row();
    if (current < 0 || current == rowBeforeKey_)
        return; // the key did not move the selection (at the first or last row)
    const QString section = model_.sectionAt(current);
    if (section.isEmpty())
        return;
    // In multiple selection mode, moving through the rows only shows the section; Space is the key
    // that toggles it.
    if (multipleSelection_) {
        emit sectionShown(section);
        emit outsideViewCheck(section);
        return;
    }
    // More than one selected row, as when Shift extends the selection, is reported as a whole and
    // without the outside-view check.
    const QStringList sections = sectionsOfRows(selectedRows());
    if (sections.size() > 1) {
        emit sectionsPicked(sections);
        return;
    }
    emit sectionPicked(section);
    emit outsideViewCheck(section);
}

bool SectionListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport()) {
        // The wheel turn is remembered until the next reported release. A button release while a
        // navigation key is held is not reported, as the key's release will report the selection.
        if (event->type() == QEvent::Wheel)
            wheelScrolled_ = true;
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                 !keyboardSelecting_)
            mouseSelectionDone();
    } else if (watched == grid_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Only the first press of a hold records the starting row; auto-repeated presses find
            // the flag set and leave that row alone.
            if (isNavigationKey(key->key()) && !keyboardSelecting_) {
                keyboardSelecting_ = true;
                rowBeforeKey_ = grid_->currentIndex().row();
            } else if (key->key() == Qt::Key_Space && multipleSelection_) {
                const QString section = model_.sectionAt(grid_->currentIndex().row());
                if (!section.isEmpty())
                    emit sectionToggled(section);
                // Consuming the key keeps the grid from applying its own selection handling for
                // Space.
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat can send releases while the key is still down; taking those would report
            // each step of the hold.
            if (!key->isAutoRepeat() && keyboardSelecting_) {
                keyboardSelecting_ = false;
                keyboardSelectionDone();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SectionListWindow::writeOutput() {
    const QString path = chooseOutputFile(sectionCsvFileName(SectionCsvLayout::BasicSections));
    // A cancelled dialog or a failed in-use check ends here, before anything is written.
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    // Writes the rows as loaded, without a new query, so the file matches the grid's contents.
    const cp932::WriteResult written =
        cp932::writeText(path, sectionListCsv(model_.columns(), model_.rows()));
    if (!written.ok) {
        showUserMessage(MessageKind::Error, written.error);
        return;
    }
    showUserMessage(MessageKind::Information, kOutputFinishedMessage);
}

void SectionListWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Emitted for the close button as well, since that button goes through close() and so through
    // this event.
    emit closed();
}

} // namespace m27
