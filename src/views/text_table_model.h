#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>
#include <vector>

namespace m27 {

// Rows of texts under column titles, for the grids that show what a query
// found. Each column has one alignment.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setContents(QStringList titles, std::vector<QStringList> rows,
                     QVector<Qt::Alignment> alignments = {});
    void clear() { setContents({}, {}); }
    const QStringList& titles() const { return titles_; }
    const std::vector<QStringList>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList titles_;
    std::vector<QStringList> rows_;
    QVector<Qt::Alignment> alignments_;
};

} // namespace m27
