/*
 * Lists the saved view names in a one-column grid and lets the user pick, rename or delete one.
 * The grid holds only names: each action takes the name in the current row back to the store, and
 * a successful change is followed by refill() so that the grid matches the table again. With
 * nothing saved a single blank row remains, and its empty name is how deleting and renaming
 * recognise that there is nothing to act on.
 */
#include "search/saved_view_choice_window.h"

#include "search/saved_view_commands.h"
#include "search/saved_view_name_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace m27 {

namespace {

QFont gridFont(bool bold) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    font.setBold(bold);
    return font;
}

} // namespace

SavedViewChoiceWindow::SavedViewChoiceWindow(TableStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
    setWindowTitle(QStringLiteral("表示位置選択"));
    setModal(true);

    grid_ = new QTableWidget(0, 1);
    grid_->setHorizontalHeaderLabels({QStringLiteral("表示位置名")});
    grid_->horizontalHeader()->setFont(gridFont(true));
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The one column takes the grid's width, following the window's.
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setFont(gridFont(false));
    grid_->setMinimumSize(260, 240);

    renameButton_ = new QPushButton(QStringLiteral("<< 名前の変更"));
    deleteButton_ = new QPushButton(QStringLiteral("削除 >>"));
    auto* ok = new QPushButton(QStringLiteral("ＯＫ"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    // Push buttons in a dialog are auto-default, so the one with the focus would take Enter.
    // Switching this off leaves Enter to OK.
    for (QPushButton* button : {renameButton_, deleteButton_, cancel})
        button->setAutoDefault(false);
    ok->setDefault(true);

    auto* edits = new QHBoxLayout;
    edits->addWidget(renameButton_);
    edits->addStretch();
    edits->addWidget(deleteButton_);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(ok);
    closing->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(edits);
    layout->addLayout(closing);

    connect(grid_, &QTableWidget::cellDoubleClicked, this, &SavedViewChoiceWindow::choose);
    connect(ok, &QPushButton::clicked, this, &SavedViewChoiceWindow::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteButton_, &QPushButton::clicked, this, &SavedViewChoiceWindow::deleteCurrent);
    connect(renameButton_, &QPushButton::clicked, this, &SavedViewChoiceWindow::askNewName);
    // Comes after the grid and both edit buttons are made, since it fills the one and enables or
    // disables the others.
    refill();
}

void SavedViewChoiceWindow::refill() {
    const QStringList names = savedViewNames(store_);
    // An empty grid still shows one empty row.
    grid_->setRowCount(qMax(1, int(names.size())));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        // The blank row gets a real item too, so each row has one; setCurrentName() reads the
        // items without a null check.
        auto* item = new QTableWidgetItem(row < names.size() ? names[row] : QString());
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The grid owns its items and deletes the one being replaced, so refilling again and again
        // does not pile them up.
        grid_->setItem(row, 0, item);
    }
    // After a rename or deletion the first row is current again, not the row that was worked on.
    grid_->setCurrentCell(0, 0);
    renameButton_->setEnabled(!names.isEmpty());
    deleteButton_->setEnabled(!names.isEmpty());
}

QString SavedViewChoiceWindow::currentName() const {
    const QTableWidgetItem* item = grid_->currentItem();
    return item ? item->text() : QString();
}

bool SavedViewChoiceWindow::setCurrentName(const QString& name) {
    for (int row = 0; row < grid_->rowCount(); ++row) {
        if (grid_->item(row, 0)->text() == name) {
            grid_->setCurrentCell(row, 0);
            return true;
        }
    }
    return false;
}

// False covers the blank row, a declined question and a failed deletion alike; in these cases the
// grid is left as it was, selection included.
bool SavedViewChoiceWindow::deleteCurrent() {
    const QString name = currentName();
    if (name.isEmpty() || !deleteSavedViewAsking(store_, name))
        return false;
    refill();
    return true;
}

// Takes the new name as given and opens no input window; askNewName() gets it from the user first.
// A rename to a name already saved is refused and leaves the grid unchanged.
bool SavedViewChoiceWindow::renameCurrent(const QString& newName) {
    const QString name = currentName();
    if (name.isEmpty() || !renameSavedViewTelling(store_, name, newName))
        return false;
    refill();
    return true;
}

void SavedViewChoiceWindow::askNewName() {
    const QString name = currentName();
    if (name.isEmpty())
        return;
    SavedViewNameWindow window(this);
    // Needed before exec(), because the name window's constructor leaves it set up for saving.
    window.prepareForRenaming(name);
    if (window.exec() == QDialog::Accepted)
        renameCurrent(window.name());
}

void SavedViewChoiceWindow::choose() {
    // The origin and scale are read from the store now, as the grid has only the name. The window
    // is accepted even when no view is found, so the caller has to test chosenView().
    chosen_ = savedView(store_, currentName());
    accept();
}

} // namespace m27
