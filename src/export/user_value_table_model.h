#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace m27 {

class TableStore;

// Every stored user value (`TBKKNDat`) in key order, for the data grid of the
// entry window: "基本区間番号", "項目名", "データ". refresh() reads the table
// again after a change.
class UserValueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QString section;
        QString item;
        QString value;
    };

    explicit UserValueTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void refresh(const TableStore* store);
    const Row& row(int index) const { return rows_[std::size_t(index)]; }
    // The first row of the section, or -1.
    int firstRowOf(const QString& section) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Row> rows_;
};

} // namespace m27
