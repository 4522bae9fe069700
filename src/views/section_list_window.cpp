#include "views/section_list_window.h"

#include "core/cp932_codec.h"
#include "core/file_in_use.h"
#include "core/text_number.h"
#include "core/user_message.h"
#include "export/section_csv.h"
#include "views/screen_placement.h"
#include "views/section_detail_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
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

SectionListWindow::SectionListWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("基本区間リスト"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    auto* filters = new QGridLayout;
    prefecture_ = new QComboBox;
    roadKind_ = new QComboBox;
    route_ = new QLineEdit(QStringLiteral("8888"));
    route_->setMaxLength(4);
    route_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), route_));
    route_->setFixedWidth(48);
    filters->addWidget(new QLabel(QStringLiteral("都道府県")), 0, 0);
    filters->addWidget(prefecture_, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("道路種別")), 1, 0);
    filters->addWidget(roadKind_, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("路線番号")), 2, 0);
    filters->addWidget(route_, 2, 1, Qt::AlignLeft);
    layout->addLayout(filters);
    confirmMove_ = new QCheckBox(QStringLiteral("表示範囲外区間への移動確認"));
    layout->addWidget(confirmMove_);

    grid_ = new QTableView;
    grid_->setModel(&model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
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
    connect(prefecture_, &QComboBox::activated, this, &SectionListWindow::filterChanged);
    connect(roadKind_, &QComboBox::activated, this, &SectionListWindow::filterChanged);
    connect(route_, &QLineEdit::editingFinished, this, &SectionListWindow::routeFieldLeft);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const QString section = model_.sectionAt(index.row());
        if (!section.isEmpty() && readInt(section) != 0)
            emit locateRequested(section);
    });
    prefecture_->installEventFilter(this);
    roadKind_->installEventFilter(this);

    chooseOutputFile = [this](const QString& proposed) {
        QFileDialog dialog(this, QString(), proposed,
                           QStringLiteral("CSV(ｶﾝﾏ区切り)(*.csv);;全てのファイル(*.*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.selectFile(proposed);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front()
                   : QString();
    };
    resize(317, 500);
}

void SectionListWindow::setChoices(const QStringList& prefectures, const QStringList& roadKinds) {
    const int p = prefecture_->currentIndex();
    const int k = roadKind_->currentIndex();
    prefecture_->clear();
    prefecture_->addItems(prefectures);
    roadKind_->clear();
    roadKind_->addItems(roadKinds);
    prefecture_->setCurrentIndex(qBound(0, p, prefecture_->count() - 1));
    roadKind_->setCurrentIndex(qBound(0, k, roadKind_->count() - 1));
}

void SectionListWindow::applySettings(const SectionListSettings& settings) {
    resize(settings.width, settings.height);
    if (settings.top && settings.left)
        storedPosition_ = QPoint(*settings.left, *settings.top);
    else
        storedPosition_.reset();
    placed_ = false;
    if (settings.prefectureIndex >= 0 && settings.prefectureIndex < prefecture_->count())
        prefecture_->setCurrentIndex(settings.prefectureIndex);
    if (settings.roadKindIndex >= 0 && settings.roadKindIndex < roadKind_->count())
        roadKind_->setCurrentIndex(settings.roadKindIndex);
    route_->setText(settings.routeNumber.left(4));
    confirmMove_->setChecked(settings.confirmMoveOutsideView);
}

void SectionListWindow::storeSettings(SectionListSettings& settings) const {
    settings.width = width();
    settings.height = height();
    if (placed_) {
        settings.left = pos().x();
        settings.top = pos().y();
    }
    settings.prefectureIndex = prefecture_->currentIndex();
    settings.roadKindIndex = roadKind_->currentIndex();
    settings.routeNumber = route_->text();
    settings.confirmMoveOutsideView = confirmMove_->isChecked();
}

bool SectionListWindow::asksBeforeMovingOutsideView() const {
    return confirmMove_->isChecked();
}

void SectionListWindow::startUp() {
    started_ = true;
    refill();
}

void SectionListWindow::refill() {
    showRoute(qint32(readInt(prefecture_->currentText().left(2))), roadKind_->currentIndex() + 1,
              qint32(readInt(route_->text())), true);
}

void SectionListWindow::showRoute(qint32 prefecture, qint32 roadKind, qint32 route, bool force) {
    if (!force && readInt(prefecture_->currentText().left(2)) == prefecture &&
        roadKind_->currentIndex() + 1 == roadKind && readInt(route_->text()) == route)
        return;
    int prefectureEntry = 0;
    for (int i = 0; i < prefecture_->count(); ++i) {
        if (readInt(prefecture_->itemText(i).left(2)) == prefecture) {
            prefectureEntry = i;
            break;
        }
    }
    prefecture_->setCurrentIndex(prefectureEntry);
    roadKind_->setCurrentIndex(roadKind - 1);
    route_->setText(QString::number(route));

    QVector<SectionListColumnItem> columns =
        parameters_ ? sectionListLayout(*parameters_) : QVector<SectionListColumnItem>{};
    if (columns.isEmpty()) {
        columns.resize(1);
        columns[0].header = QStringLiteral("基本区間番号");
        columns[0].width = 86;
    }
    std::vector<QStringList> rows;
    if (store_)
        rows = sectionListRows(*store_, columns, prefecture, roadKind, route);
    model_.setContents(std::move(columns), std::move(rows));
    applyColumnWidths();
}

void SectionListWindow::applyColumnWidths() {
    for (int c = 0; c < model_.columns().size(); ++c)
        grid_->setColumnWidth(c, model_.columns()[c].width);
}

void SectionListWindow::selectSection(const QString& sectionNo) {
    const int row = model_.rowOfSection(sectionNo);
    if (row < 0)
        return;
    const QModelIndex index = model_.index(row, 0);
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    grid_->scrollTo(index, QAbstractItemView::EnsureVisible);
}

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

void SectionListWindow::routeFieldLeft() {
    route_->setText(zeroPadNumberText(route_->text(), 4));
    filterChanged();
}

QList<int> SectionListWindow::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
        rows << index.row();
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

void SectionListWindow::mouseSelectionDone() {
    const QStringList sections = sectionsOfRows(selectedRows());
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

void SectionListWindow::keyboardSelectionDone() {
    const int current = grid_->currentIndex().row();
    if (current < 0 || current == rowBeforeKey_)
        return; // the key did not move the selection (at the first or last row)
    const QString section = model_.sectionAt(current);
    if (section.isEmpty())
        return;
    if (multipleSelection_) {
        emit sectionShown(section);
        emit outsideViewCheck(section);
        return;
    }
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
        if (event->type() == QEvent::Wheel)
            wheelScrolled_ = true;
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                 !keyboardSelecting_)
            mouseSelectionDone();
    } else if (watched == grid_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isNavigationKey(key->key()) && !keyboardSelecting_) {
                keyboardSelecting_ = true;
                rowBeforeKey_ = grid_->currentIndex().row();
            } else if (key->key() == Qt::Key_Space && multipleSelection_) {
                const QString section = model_.sectionAt(grid_->currentIndex().row());
                if (!section.isEmpty())
                    emit sectionToggled(section);
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat() && keyboardSelecting_) {
                keyboardSelecting_ = false;
                keyboardSelectionDone();
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        // Enter in a choice moves on to the next field, as Tab does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == prefecture_)
                roadKind_->setFocus();
            else if (watched == roadKind_)
                route_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SectionListWindow::writeOutput() {
    const QString path = chooseOutputFile(sectionCsvFileName(SectionCsvLayout::BasicSections));
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    const cp932::WriteResult written =
        cp932::writeText(path, sectionListCsv(model_.columns(), model_.rows()));
    if (!written.ok) {
        showUserMessage(MessageKind::Error, written.error);
        return;
    }
    showUserMessage(MessageKind::Information, kOutputFinishedMessage);
}

void SectionListWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    placeOnScreen(*this, storedPosition_);
}

void SectionListWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace m27
