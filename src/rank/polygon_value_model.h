#pragma once

#include "rank/paged_table_model.h"

// The rows of `TBPolygonDat` for the polygon value grid, by polygon ID: the
// ID and the value.
namespace m27 {

class PolygonValueModel : public PagedTableModel {
    Q_OBJECT
public:
    explicit PolygonValueModel(QObject* parent = nullptr);
};

} // namespace m27
