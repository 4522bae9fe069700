/*
 * Feeds Qt views with read-only rows of text. A view pulls sizes, cells and headers from three
 * lists that setContents replaces together, between the reset calls that make attached views drop
 * what they had cached.
 */
#include "views/text_table_model.h"

namespace m27 {

void TextTableModel::setContents(QStringList titles, std::vector<QStringList> rows,
                                 QVector<Qt::Alignment> alignments) {
    beginResetModel();
    titles_ = std::move(titles);
    rows_ = std::move(rows);
    alignments_ = std::move(alignments);
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const QStringList& row = rows_[size_t(index.row())];
    // A row may hold fewer texts than there are titles; its missing cells show as empty text.
    if (role == Qt::DisplayRole)
        return index.column() < row.size() ? row[index.column()] : QString();
    // Columns past the end of the alignment list, which is empty by default, return no value here,
    // so the view applies its own default.
    if (role == Qt::TextAlignmentRole && index.column() < alignments_.size())
        return int(alignments_[index.column()] | Qt::AlignVCenter);
    return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size())
        return {};
    if (role == Qt::DisplayRole)
        return titles_[section];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

} // namespace m27
