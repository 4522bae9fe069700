/*
 * Lays out the columns of a route's section list, reads its rows from the database, and gives them
 * to a table model or writes them as CSV text. Positions tie the steps together: cell c of a row
 * belongs to column c of the layout that was passed to the query, so rows and columns must be
 * handed on as a pair. Column 0 is the section number throughout, and the item columns follow from
 * 1.
 */
#include "views/section_list.h"

#include "core/text_number.h"
#include "data/table_store.h"

#include <QBrush>
#include <QColor>

namespace m27 {

namespace {

const QString kSectionHeader = QStringLiteral("基本区間番号");
constexpr int kSectionColumnWidth = 86; // [px]

} // namespace

QVector<SectionListColumnItem> sectionListLayout(const ParameterTable& parameters) {
    const QVector<SectionListColumn> laidOut = sectionListColumns(parameters);
    QVector<SectionListColumnItem> columns;
    columns.reserve(laidOut.size());
    for (int c = 0; c < laidOut.size(); ++c) {
        SectionListColumnItem column;
        column.header = laidOut[c].header;
        column.width = laidOut[c].width;
        // The section number column keeps its own header and width, whatever the parameter table
        // laid out for it.
        if (c == 0) {
            column.header = kSectionHeader;
            column.width = kSectionColumnWidth;
        }
        for (const ParameterRow& row : parameters.rows) {
            // The test for c > 0 keeps an item whose column is 0 from claiming the section number
            // column. When two items name the same column, the first in the table wins.
            if (c > 0 && row.sectionListColumn == c) {
                column.fieldName = row.fieldName;
                column.text = row.textKind != 0;
                column.numberWidth = row.numberWidth;
                break;
            }
        }
        columns.push_back(column);
    }
    return columns;
}

std::vector<QStringList> sectionListRows(const TableStore& store,
                                         const QVector<SectionListColumnItem>& columns,
                                         qint32 prefecture, qint32 roadKind, qint32 route) {
    // Only fields the census table has go into the statement, by the name
    // the table spells them with; the others stay empty.
    QStringList selected{QStringLiteral("S.SCT_NO")};
    // Maps each grid column to its place in the query result, with -1 for a column without a
    // stored field. If columns 1 and 3 have fields and 2 has none, this becomes -1, 1, -1, 2.
    QVector<int> resultColumn(columns.size(), -1);
    for (int c = 1; c < columns.size(); ++c) {
        const QString field =
            columns[c].fieldName.isEmpty()
                ? QString()
                : store.storedFieldName(QStringLiteral("CMH27KAS"), columns[c].fieldName);
        if (field.isEmpty())
            continue;
        // Taken before the field is appended, so the size is the index the field is about to get;
        // place 0 is the section number.
        resultColumn[c] = int(selected.size());
        // A field name cannot be bound as a parameter, so it is quoted, and a quote inside it is
        // doubled to keep it part of the name.
        selected
            << QStringLiteral("K.\"%1\"").arg(QString(field).replace(u'"', QStringLiteral("\"\"")));
    }
    // The left join keeps sections that have no census row; an inner join would drop them from the
    // list.
    const QString sql =
        QStringLiteral("SELECT %1 FROM CMH27SERCH S LEFT JOIN CMH27KAS K ON K.A01 = S.SCT_NO "
                       "WHERE S.PREF = ? AND S.DR_CD = ? AND S.RSN_NO = ? ORDER BY S.SCT_NO")
            .arg(selected.join(QStringLiteral(", ")));
    std::vector<QStringList> rows;
    store.queryEach(
        TableDatabase::DataFolder, sql, {prefecture, roadKind, route}, [&](const TableRow& row) {
            QStringList cells;
            cells.reserve(columns.size());
            cells << row.text(0);
            for (int c = 1; c < columns.size(); ++c) {
                const QString value = resultColumn[c] < 0 ? QString() : row.text(resultColumn[c]);
                cells << (columns[c].text ? value : padLeft(value, columns[c].numberWidth));
            }
            rows.push_back(std::move(cells));
            return true;
        });
    return rows;
}

QString sectionListCsv(const QVector<SectionListColumnItem>& columns,
                       const std::vector<QStringList>& rows) {
    // The header row and the data rows go through the same function, so both are quoted and ended
    // alike.
    const auto line = [](const QStringList& cells) {
        QString text;
        for (int c = 0; c < cells.size(); ++c) {
            if (c > 0)
                text += u',';
            text += u'"' + cells[c] + u'"';
        }
        return text + QStringLiteral("\r\n");
    };
    QStringList headers;
    for (const SectionListColumnItem& column : columns)
        headers << column.header;
    QString csv = line(headers);
    for (const QStringList& row : rows)
        csv += line(row);
    return csv;
}

// The reset makes attached views drop their selection and current index. Columns and rows change
// together inside it, so no view sees new rows under old columns. The marks stay, since they are
// kept by section number.
void SectionListModel::setContents(QVector<SectionListColumnItem> columns,
                                   std::vector<QStringList> rows) {
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    endResetModel();
}

// Row -1, which an invalid index gives, also returns an empty text, so callers may pass a current
// row unchecked.
QString SectionListModel::sectionAt(int row) const {
    if (row < 0 || row >= int(rows_.size()) || rows_[size_t(row)].isEmpty())
        return {};
    return rows_[size_t(row)].front();
}

int SectionListModel::rowOfSection(const QString& sectionNo) const {
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (sectionAt(i) == sectionNo)
            return i;
    }
    return -1;
}

// Reports the whole grid as changed, because rows that lose their mark need repainting as well as
// those that gain it. An empty list has no valid indexes to report.
void SectionListModel::setMarkedSections(QSet<QString> sections) {
    marked_ = std::move(sections);
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, int(columns_.size()) - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

bool SectionListModel::isMarked(int row) const {
    return marked_.contains(sectionAt(row));
}

int SectionListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invalid root index has rows, and cells have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int SectionListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant SectionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const QStringList& cells = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() < cells.size() ? cells[index.column()] : QString();
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (isMarked(index.row()))
            return QBrush(QColor(0, 0, 128));
        // An empty value leaves an unmarked row in the view's own colours.
        return {};
    case Qt::ForegroundRole:
        if (isMarked(index.row()))
            return QBrush(Qt::white);
        return {};
    default:
        return {};
    }
}

QVariant SectionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].header;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

} // namespace m27
