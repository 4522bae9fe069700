#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

// The rows of `TBLINKDat` for the link data grid, in key order: mesh code,
// node 1, node 2 and value. Rows are read a page at a time as the view
// scrolls, so a table of a whole region opens at once.
namespace m27 {

class TableStore;

class LinkDataModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LinkDataModel(QObject* parent = nullptr);

    // The table to show; null shows nothing.
    void setStore(const TableStore* store);
    // Drops what was read and reads the first page again, after the table
    // changed.
    void reload();
    // Shows nothing until reload(), while the table is being written.
    void detach();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int kPageRows = 500;

private:
    struct Row {
        QString meshCode;
        QString node1;
        QString node2;
        QString value;
    };

    const TableStore* store_ = nullptr;
    std::vector<Row> rows_;
    bool attached_ = false;
    bool atEnd_ = true;
};

} // namespace m27
