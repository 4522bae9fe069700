#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

// A user table shown live in a grid, in key order, read a page at a time as
// the view scrolls so that a table of a whole region opens at once. Each page
// follows the last row read by the table's key columns, which come first.
namespace m27 {

class TableStore;

struct PagedTableQuery {
    // SELECT of the shown columns, key columns first, ordered by the key and
    // ending in "LIMIT ?".
    QString firstPage;
    // The same with the rows after the key values bound before the limit.
    QString nextPage;
    int keyColumns = 1;
    QStringList headings;
    std::vector<Qt::Alignment> alignments; // one per heading
};

class PagedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PagedTableModel(PagedTableQuery query, QObject* parent = nullptr);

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

    // The row whose key columns hold `key`, reading further pages until the
    // rows pass it; -1 when the table lacks it.
    int rowOfKey(const QStringList& key);

    static constexpr int kPageRows = 500;

private:
    PagedTableQuery query_;
    const TableStore* store_ = nullptr;
    std::vector<QStringList> rows_;
    bool attached_ = false;
    bool atEnd_ = true;
};

} // namespace m27
