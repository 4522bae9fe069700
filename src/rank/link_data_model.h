#pragma once

#include "rank/paged_table_model.h"

// The rows of `TBLINKDat` for the link data grid, in key order: mesh code,
// node 1, node 2 and value.
namespace m27 {

class LinkDataModel : public PagedTableModel {
    Q_OBJECT
public:
    explicit LinkDataModel(QObject* parent = nullptr);
};

} // namespace m27
