#pragma once

#include "core/parameter_file.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

// The basic sections of one route with the census items the user chose as
// columns: the columns laid out from the parameter table, the rows read for
// a route, the grid's CSV text and the model the list window shows.
namespace m27 {

class TableStore;

// One column of the grid. Column 0 is the section number; the others show
// a field of `CMH27KAS`.
struct SectionListColumnItem {
    QString header;
    int width = 0;       // [px]
    QString fieldName;   // empty for the section number and for a column no item claims
    bool text = false;   // shown as stored; a number is padded with blanks in front
    int numberWidth = 0; // [characters] a number is padded to
};

// The grid's columns: the section number column, then the chosen items in
// their column order, as the parameter table lays them out.
QVector<SectionListColumnItem> sectionListLayout(const ParameterTable& parameters);

// The grid rows of a route's basic sections, in section order: the section
// number, then each item column's text (a number item padded with blanks in
// front to its width). A section missing from `CMH27KAS` shows empty items.
// Item fields the table lacks stay empty.
std::vector<QStringList> sectionListRows(const TableStore& store,
                                         const QVector<SectionListColumnItem>& columns,
                                         qint32 prefecture, qint32 roadKind, qint32 route);

// The grid as a CSV text: the header row first, then every row, each cell in
// double quotes exactly as shown (number items with their blanks), separated
// by commas, each line ending in CR LF.
QString sectionListCsv(const QVector<SectionListColumnItem>& columns,
                       const std::vector<QStringList>& rows);

// The grid's rows; rows of the sections in the multiple selection are marked
// white on navy.
class SectionListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setContents(QVector<SectionListColumnItem> columns, std::vector<QStringList> rows);
    const QVector<SectionListColumnItem>& columns() const { return columns_; }
    const std::vector<QStringList>& rows() const { return rows_; }
    // The section of a row; empty for a row out of range.
    QString sectionAt(int row) const;
    // The first row of the section; -1 when the list lacks it.
    int rowOfSection(const QString& sectionNo) const;

    void setMarkedSections(QSet<QString> sections);
    bool isMarked(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVector<SectionListColumnItem> columns_;
    std::vector<QStringList> rows_;
    QSet<QString> marked_;
};

} // namespace m27
