#include "views/row_list_grid.h"

#include <QHeaderView>
#include <QTableView>

namespace m27 {

QTableView* newRowListGrid(QAbstractItemModel* model, QAbstractItemView::SelectionMode selection) {
    auto* grid = new QTableView;
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(18);
    return grid;
}

} // namespace m27
