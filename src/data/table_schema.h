#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The one definition of every table the program reads or writes: the road-map
// and census tables of the data folder and the user tables of "TBData".
// The sample generator, the importer of delivered data and the tests build
// their databases from it; the table store reads keys and indexes from it.
namespace m27 {

// How a field is read and written. Census values that the program turns into
// numbers itself are text.
enum class FieldType { Text, Integer, Real, Boolean, DateTime, Blob };

// Which database file holds a table.
enum class TableDatabase { DataFolder, UserFolder };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int length = 0; // characters of a text field; 0 where no width is fixed
};

// A named index. Rows with equal index values are walked in the order of the
// table's key (and, for equal keys, in the order they were stored).
struct IndexDef {
    QString name;
    QStringList fields;
};

struct TableDef {
    QString name;
    TableDatabase database = TableDatabase::DataFolder;
    std::vector<FieldDef> fields; // in stored order; some readers rely on it
    // The primary index. An empty list means the order the rows were stored in
    // (the item catalogue's "catalogue order").
    QStringList keyFields;
    // False where several rows share one key (shape rows of one mesh, several
    // section ends on one link, the classes of one rank set); such rows are
    // walked in the order they were stored.
    bool uniqueKey = true;
    std::vector<IndexDef> indexes;
    // The delivered table may carry more fields than those listed: the census
    // table's field names follow the census layout, and every one of them can
    // be read by name through the item catalogue. The listed fields are
    // required all the same.
    bool acceptsFurtherFields = false;

    // Position of a field, compared without regard to case as the SQL of the
    // program does; -1 when the table has no such field.
    int fieldIndex(const QString& fieldName) const;
    const FieldDef* field(const QString& fieldName) const;
    // The named index, compared without regard to case; nullptr when none.
    const IndexDef* index(const QString& indexName) const;
};

// Every table, data-folder tables first, then the user tables in the order of
// the required-file check.
const std::vector<TableDef>& allTables();

// The table of that name (compared without regard to case), or nullptr.
const TableDef* findTable(const QString& tableName);

// The four section-end tables share one shape; the draw opens the one of the
// section kind shown (1 basic sections, 2 road-condition, 3 traffic-volume,
// 4 travel-speed units). Empty for other kinds.
QString sectionEndTableName(int sectionKind);

// The route-plate table, opened only when the in-house route-table switch is on.
inline const QString kRouteTableName = QStringLiteral("CEN_RSN");

// Data-folder tables in the order start-up opens them. The route-plate table
// is not in this list (it is opened last, when asked for), nor are the four
// section-end tables, whose one handle is opened by each draw.
const QStringList& dataTableOpenOrder();

// The four section-end tables, for section kinds 1 to 4.
const QStringList& sectionEndTableNames();

// The 13 user tables in the order of the required-file check.
const QStringList& userTableOrder();

// The statements that create a table with its key and named indexes.
QStringList createStatements(const TableDef& table);

// The SQL type name under which a field is declared.
QString sqlTypeName(const FieldDef& field);

// SQLite wants index names unique in a whole database, while the same index
// name (IDX_DORKKN, ...) stands on several census tables; the stored index is
// therefore named after its table and its own name: "CMH27KAS_IDX_DORKKN".
QString storedIndexName(const TableDef& table, const IndexDef& index);

// Name of the stored index that carries a key which allows repeated values.
QString storedKeyIndexName(const TableDef& table);

// A name written as an SQL identifier, quoted, so that field names such as
// "No" and "Level" are never read as keywords.
QString quotedIdentifier(const QString& name);

} // namespace m27
