#pragma once

#include <QAbstractItemView>

class QAbstractItemModel;
class QTableView;

namespace m27 {

// A new grid of a list window: the rows of `model`, read-only and picked
// whole, without row numbers, each 18 px high.
QTableView* newRowListGrid(QAbstractItemModel* model, QAbstractItemView::SelectionMode selection);

} // namespace m27
