/*
 * Searches one census item by one or two conditions, lists the hits, and lets the user locate a
 * listed section or write the list to CSV. search() turns the controls into a DataSearchRequest,
 * hands it to searchSurveyData() and puts the rows into model_, which grid_ shows. searchedItem_
 * links the methods: it is filled only by a search with hits, and while it is empty nothing can be
 * located or written. search() does nothing until both the store and the parameter table are set.
 */
#include "search/survey_data_window.h"

#include "core/cp932_codec.h"
#include "core/file_in_use.h"
#include "core/parameter_file.h"
#include "core/user_message.h"
#include "export/csv_save_dialog.h"
#include "views/row_list_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace m27 {

namespace {

constexpr int kItemColumn = 3;
// At a window width of 420 the item column gets 420 - 230 = 190 px. The three fixed columns take
// 100 + 32 + 40 = 172 of the 230, so new widths in search() need a new margin here.
constexpr int kItemColumnMargin = 230; // [px] the window's width less the item column's

} // namespace

SurveyDataWindow::SurveyDataWindow(QWidget* parent)
    : PlacedWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("調査データ検索"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);

    conditions_ = new QWidget;
    auto* grid = new QGridLayout(conditions_);
    grid->setContentsMargins(0, 0, 0, 0);
    item_ = new QComboBox;
    firstComparison_ = new QComboBox;
    secondComparison_ = new QComboBox;
    firstComparison_->addItems(comparisonTexts());
    secondComparison_->addItems(comparisonTexts());
    firstComparison_->setCurrentIndex(0);
    secondComparison_->setCurrentIndex(-1);
    firstValue_ = new QLineEdit;
    secondValue_ = new QLineEdit;
    join_ = new QComboBox;
    join_->addItems({QString(), QStringLiteral("and"), QStringLiteral("or")});
    grid->addWidget(new QLabel(QStringLiteral("検索項目")), 0, 0);
    grid->addWidget(item_, 0, 1, 1, 3);
    grid->addWidget(firstComparison_, 1, 1);
    grid->addWidget(firstValue_, 1, 2);
    grid->addWidget(join_, 1, 3);
    grid->addWidget(secondComparison_, 2, 1);
    grid->addWidget(secondValue_, 2, 2);
    grid->setColumnStretch(2, 1);
    layout->addWidget(conditions_);

    buttons_ = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons_);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto* searchButton = new QPushButton(QStringLiteral("< データ検索 >"));
    auto* locate = new QPushButton(QStringLiteral("<< 検索"));
    auto* output = new QPushButton(QStringLiteral("データ出力 >>"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    buttonRow->addWidget(searchButton);
    buttonRow->addWidget(locate);
    buttonRow->addWidget(output);
    buttonRow->addStretch();
    buttonRow->addWidget(cancel);
    layout->addWidget(buttons_);

    grid_ = newRowListGrid(&model_, QAbstractItemView::SingleSelection);
    layout->addWidget(grid_, 1);
    status_ = new QStatusBar;
    status_->setSizeGripEnabled(false);
    layout->addWidget(status_);

    connect(searchButton, &QPushButton::clicked, this, &SurveyDataWindow::search);
    connect(locate, &QPushButton::clicked, this, &SurveyDataWindow::locateCurrent);
    connect(output, &QPushButton::clicked, this, &SurveyDataWindow::writeOutput);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(grid_, &QTableView::doubleClicked, this, &SurveyDataWindow::locateCurrent);
    connect(firstValue_, &QLineEdit::returnPressed, this, &SurveyDataWindow::search);
    connect(secondValue_, &QLineEdit::returnPressed, this, &SurveyDataWindow::search);
    connect(item_, &QComboBox::currentIndexChanged, this, &SurveyDataWindow::itemChosen);
    chooseOutputFile = [this](const QString& proposed) { return chooseCsvFile(this, proposed); };
    // Opens in the middle of the screen.
    applyPlacement(420, 460, std::nullopt, std::nullopt);
}

// Entry indexes double as DataSearchRequest::parameterRow: the empty entry is 0, for no item, and
// the table's second row is entry 2. Sorting or filtering the list would search the wrong item.
// The pointer is kept, so the table must outlive its use here.
void SurveyDataWindow::setParameters(const ParameterTable* parameters) {
    parameters_ = parameters;
    item_->clear();
    item_->addItem(QString());
    if (parameters)
        for (const ParameterRow& row : parameters->rows)
            item_->addItem(row.itemName);
    item_->setCurrentIndex(0);
}

QString SurveyDataWindow::statusText() const {
    return status_->currentMessage();
}

// Also runs while setParameters() fills the list, since that changes the current index; the
// start-up flag holds it back until then. Hiding an operator list keeps its chosen entry, which is
// back when an item with comparison is chosen.
void SurveyDataWindow::itemChosen() {
    if (!startUpComplete_ || !parameters_)
        return;
    // A text item is searched by part of its text: no operator.
    const bool comparison = itemUsesComparison(*parameters_, item_->currentIndex());
    firstComparison_->setVisible(comparison);
    secondComparison_->setVisible(comparison);
}

void SurveyDataWindow::search() {
    if (!store_ || !parameters_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    status_->showMessage(QStringLiteral("検索中です。"));
    // Cleared first, so that bad conditions or a search without hits leave no earlier result to
    // locate or write.
    searchedItem_.clear();
    DataSearchRequest request;
    request.parameterRow = item_->currentIndex();
    // Hidden operator lists (a text item searched by part) give no operator.
    request.first = {firstComparison_->isHidden() ? -1 : firstComparison_->currentIndex(),
                     firstValue_->text()};
    // The join is read from its text, so "and" and "or" must match the entries added in the
    // constructor; the empty entry gives None.
    const QString join = join_->currentText();
    request.join = join == QStringLiteral("and")  ? ConditionJoin::And
                   : join == QStringLiteral("or") ? ConditionJoin::Or
                                                  : ConditionJoin::None;
    // isHidden() tells whether the list itself was hidden; isVisible() would also be false while
    // the whole window is not shown, and the operator would be lost.
    request.second = {secondComparison_->isHidden() ? -1 : secondComparison_->currentIndex(),
                      secondValue_->text()};
    const DataSearchResult result = searchSurveyData(*store_, *parameters_, request);
    status_->clearMessage();
    // Restored before the outcome is looked at, so that no message box opens under the wait cursor
    // and the early returns below leave no override behind.
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        model_.clear();
        showUserMessage(MessageKind::Information, kBadConditionsMessage);
        return;
    }
    const int count = int(result.rows.size());
    model_.setContents({QStringLiteral("基本区間番号"), QStringLiteral("道種"),
                        QStringLiteral("路線"), result.itemName},
                       std::move(result.rows),
                       {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft});
    grid_->setColumnWidth(0, 100);
    grid_->setColumnWidth(1, 32);
    grid_->setColumnWidth(2, 40);
    if (count == 0) {
        showUserMessage(MessageKind::Information, kNoMatchMessage);
        return;
    }
    // Kept apart from the item list, which the user can change while these rows stay. It must be
    // set before fitItemColumn(), which does nothing while it is empty.
    searchedItem_ = item_->currentText();
    fitItemColumn();
    status_->showMessage(QStringLiteral("%1 区間ヒットしました。").arg(count));
    grid_->selectRow(0);
}

// The item column never gets less than 40 px: a window 250 px wide would leave it 20, so 40 is
// used.
void SurveyDataWindow::fitItemColumn() {
    if (!searchedItem_.isEmpty())
        grid_->setColumnWidth(kItemColumn, qMax(40, width() - kItemColumnMargin));
}

void SurveyDataWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitItemColumn();
}

void SurveyDataWindow::locateCurrent() {
    if (searchedItem_.isEmpty()) {
        showUserMessage(MessageKind::Information, kNotSearchedMessage);
        return;
    }
    // With no current row the first one is taken. The first cell of a row is `A01`, the basic
    // section number.
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
    if (row < int(model_.rows().size()))
        emit locateRequested(model_.rows()[size_t(row)].front());
}

void SurveyDataWindow::writeOutput() {
    if (searchedItem_.isEmpty()) {
        showUserMessage(MessageKind::Information, kNotSearchedMessage);
        return;
    }
    const QString path = chooseOutputFile(searchedItem_ + QStringLiteral(".csv"));
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    status_->showMessage(QStringLiteral("出力中です。"));
    conditions_->setEnabled(false);
    buttons_->setEnabled(false);
    // The column title comes from the model, so it fits the listed rows even when another item has
    // been chosen since the search.
    const cp932::WriteResult written =
        cp932::writeText(path, surveyDataCsv(model_.titles().value(kItemColumn), model_.rows()));
    // Enabled again before the result is looked at, so that a failed write also leaves the window
    // usable.
    conditions_->setEnabled(true);
    buttons_->setEnabled(true);
    status_->clearMessage();
    if (!written.ok) {
        showUserMessage(MessageKind::Error, written.error);
        return;
    }
    showUserMessage(MessageKind::Information, QStringLiteral("出力が終了しました。"));
}

} // namespace m27
