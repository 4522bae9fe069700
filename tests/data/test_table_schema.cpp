#include "data/schema_creation.h"
#include "data/sqlite_statement.h"
#include "data/table_schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace m27;

namespace {

// Makes the expected lists comparable as a whole with the schema's own. Latin-1 is enough, as the
// names passed in are plain ASCII.
QStringList list(std::initializer_list<const char*> names) {
    QStringList result;
    for (const char* name : names)
        result << QString::fromLatin1(name);
    return result;
}

// Names in definition order; the index of a name here is the position at which a row's field is
// read.
QStringList fieldNames(const TableDef& table) {
    QStringList names;
    for (const FieldDef& field : table.fields)
        names << field.name;
    return names;
}

// The keys and named indexes that the map, the lists and the searches rely on.
struct KeyCase {
    const char* table;
    TableDatabase database;
    // Compared whole and in order, since a lookup may give only the leading fields. Empty for a
    // table without a key.
    QStringList key;
    // Indexes that must exist with these fields. An empty list makes no demand; it does not say
    // that the table has none.
    std::vector<IndexDef> indexes;
};

std::vector<KeyCase> keyCases() {
    const TableDatabase D = TableDatabase::DataFolder;
    const TableDatabase U = TableDatabase::UserFolder;
    const std::vector<IndexDef> units = {{"IDX_DORKKN", list({"B01", "B02"})},
                                         {"IDX_TRFKKN", list({"C01", "C02"})},
                                         {"IDX_SPDKKN", list({"D01", "D02"})}};
    std::vector<IndexDef> directory = units;
    directory.push_back({"IDX_ROSEN", list({"PREF", "DR_CD", "RSN_NO"})});
    directory.push_back({"IDX_KHNIDX", list({"PREF", "DR_CD", "RSN_NO", "SCT_NO"})});
    return {
        {"DRM_11", D, list({"M2_CODE"}), {}},
        {"DRM_21", D, list({"M2_CODE", "ND"}), {}},
        {"DRM_22", D, list({"M2_CODE", "ND_1", "ND_2"}), {}},
        {"DRM_22C", D, list({"M2_CODE", "ND_1", "ND_2", "R_NO"}), {}},
        {"DRM_53", D, list({"M2_CODE", "ND_1", "ND_2"}), {}},
        {"CDPREF", D, list({"PREF"}), {}},
        {"CMH27SERCH", D, list({"SCT_NO"}), directory},
        {"CMH27KAS", D, list({"A01"}), units},
        {"CMH27ALL", D, list({"A01", "A05"}), units},
        {"CMH27MNG", D, list({"PREF", "DR_CD", "RSN_NO"}), {}},
        {"CMH27TRFHED", D, list({"THKSS", "KUKAN", "HK", "UD"}), {}},
        {"CMH27TRFDAT", D, list({"THKSS", "KUKAN", "HK", "UD", "HH"}), {}},
        {"SCTDRMTBL",
         D,
         list({"SCT_NO", "SCT_NO10", "SCT_NO01", "UPDW", "LINKJUN"}),
         {{"NODE_IDX", list({"M2_CODE", "ND_1", "ND_2"})}}},
        {"SCTUNPOS", D, list({"SCT_NO"}), {}},
        {"KCEN_H27OD", D, list({"M2_CODE", "ND_1", "ND_2"}), {}},
        {"VCEN_H27OD", D, list({"M2_CODE", "ND_1", "ND_2"}), {}},
        {"CEN_RSN", D, list({"M2_CODE", "ND_1", "ND_2", "SCT_NO"}), {}},
        {"TBJGDM", D, list({"M2_CODE", "NO"}), {}},
        {"TBRank", U, list({"Name", "Init_Flg"}), {}},
        {"TBFormat", U, {}, {{"IDX_Name", list({"Name"})}}},
        {"TBKKNDat", U, list({"SCT_NO", "ITEM_Name"}), {{"IDX_NAME", list({"ITEM_Name"})}}},
        {"TBKKNHed", U, list({"ITEM_Name"}), {}},
        {"TBLINKDat", U, list({"M2_CODE", "ND_1", "ND_2"}), {}},
        {"TBProt",
         U,
         list({"M2_CODE", "SV_X", "SV_Y", "P_NAME"}),
         {{"IDX_NAME", list({"P_NAME"})}}},
        {"TBProtItem", U, list({"M2_CODE", "SV_X", "SV_Y", "P_NAME", "ITEM_NO"}), {}},
        {"TBPolygonPoints", U, list({"ID", "PARTSID", "No"}), {}},
        {"TBSeekHis", U, list({"SK_ID", "SK_IDX"}), {}},
        {"TBPosition", U, list({"POS_NAME"}), {}},
    };
}

} // namespace

// Works in both directions: each name must be found in the right database, and the total must be
// 39 + 13 = 52. A table added to the schema but not to these lists fails on the count.
TEST(TableSchema, HoldsEveryTableOfBothFolders) {
    const QStringList data =
        list({"DRM_11",      "DRM_21",      "DRM_21C",    "DRM_22",     "DRM_22A",    "DRM_22B",
              "DRM_22C",     "DRM_22D",     "DRM_22E",    "DRM_41",     "DRM_42",     "DRM_43",
              "DRM_44",      "DRM_45",      "DRM_46",     "DRM_53",     "M1_CODE",    "CDTHKSS",
              "CDPREF",      "CDSKTS",      "CDITEM",     "CMH27SERCH", "CMH27KAS",   "CMH27ALL",
              "CMH27TRFHED", "CMH27TRFDAT", "CMH27MNG",   "CMH22KAS",   "TBKEINEN",   "SCTDRMTBL",
              "SCTUNPOS",    "KCEN_H27OD",  "CCEN_H27OD", "QCEN_H27OD", "VCEN_H27OD", "CEN_H22OD",
              "CEN_RSN",     "TBAREA",      "TBJGDM"});
    const QStringList user =
        list({"TBRank", "TBProt", "TBProtItem", "TBFormat", "TBPosition", "TBKKNDat", "TBKKNHed",
              "TBLINKDat", "TBPolygon", "TBPolygonPoints", "TBPolygonDat", "TBPolygonRank",
              "TBSeekHis"});
    for (const QString& name : data) {
        const TableDef* def = findTable(name);
        ASSERT_NE(def, nullptr) << name.toStdString();
        EXPECT_EQ(def->database, TableDatabase::DataFolder) << name.toStdString();
    }
    for (const QString& name : user) {
        const TableDef* def = findTable(name);
        ASSERT_NE(def, nullptr) << name.toStdString();
        EXPECT_EQ(def->database, TableDatabase::UserFolder) << name.toStdString();
    }
    EXPECT_EQ(allTables().size(), size_t(data.size() + user.size()));
    // The user list is also the expected order, so its sequence counts, unlike that of the data
    // list.
    EXPECT_EQ(userTableOrder(), user);
    // Names are found without regard to case, as in the program's SQL.
    EXPECT_EQ(findTable(QStringLiteral("tbrank")), findTable(QStringLiteral("TBRank")));
}

// Holds 34 of the 39 data tables. CEN_RSN and the four section-end tables are not part of this
// order; the latter are reached by number through sectionEndTableName.
TEST(TableSchema, StartUpOpenOrder) {
    const QStringList expected =
        list({"DRM_11",    "DRM_41",   "DRM_42",     "DRM_43",   "DRM_44",      "DRM_45",
              "DRM_46",    "DRM_21",   "DRM_21C",    "DRM_22",   "DRM_22A",     "DRM_22B",
              "DRM_22C",   "DRM_22D",  "DRM_22E",    "CDTHKSS",  "DRM_53",      "M1_CODE",
              "CDSKTS",    "CDPREF",   "CMH27SERCH", "CMH27MNG", "CDITEM",      "CEN_H22OD",
              "SCTDRMTBL", "SCTUNPOS", "CMH27ALL",   "CMH27KAS", "CMH27TRFHED", "CMH27TRFDAT",
              "CMH22KAS",  "TBKEINEN", "TBAREA",     "TBJGDM"});
    EXPECT_EQ(dataTableOpenOrder(), expected);
    EXPECT_EQ(sectionEndTableName(1), QStringLiteral("KCEN_H27OD"));
    EXPECT_EQ(sectionEndTableName(2), QStringLiteral("CCEN_H27OD"));
    EXPECT_EQ(sectionEndTableName(3), QStringLiteral("QCEN_H27OD"));
    EXPECT_EQ(sectionEndTableName(4), QStringLiteral("VCEN_H27OD"));
    // Numbers run from 1 to 4; one past the end gives an empty name.
    EXPECT_TRUE(sectionEndTableName(5).isEmpty());
}

TEST(TableSchema, KeysAndNamedIndexes) {
    for (const KeyCase& c : keyCases()) {
        SCOPED_TRACE(c.table);
        const TableDef* def = findTable(QString::fromLatin1(c.table));
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->database, c.database);
        EXPECT_EQ(def->keyFields, c.key);
        // Looked up by name, so the order of indexes in a definition is free, while the order of
        // fields within an index is not.
        for (const IndexDef& expected : c.indexes) {
            const IndexDef* index = def->index(expected.name);
            ASSERT_NE(index, nullptr) << expected.name.toStdString();
            EXPECT_EQ(index->fields, expected.fields);
        }
        // A key is just a list of names, so a slip made both here and in the schema would pass the
        // comparison above. Each name must therefore also be a field of the table.
        for (const QString& key : def->keyFields)
            EXPECT_GE(def->fieldIndex(key), 0) << key.toStdString();
    }
}

// Rows of some tables are read by field number. A field inserted or moved there would shift the
// later values without any error, so positions are pinned down and not just names.
TEST(TableSchema, FieldsReadByPositionKeepTheirOrder) {
    const TableDef* directory = findTable(QStringLiteral("CMH27SERCH"));
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(fieldNames(*directory).mid(0, 11),
              list({"SCT_NO", "PREF", "DR_CD", "RSN_NO", "KNR_CD", "B01", "B02", "C01", "C02",
                    "D01", "D02"}));
    EXPECT_EQ(directory->field(QStringLiteral("SCT_NO"))->length, 11);

    const TableDef* shapes = findTable(QStringLiteral("DRM_22A"));
    ASSERT_NE(shapes, nullptr);
    const QStringList names = fieldNames(*shapes);
    EXPECT_EQ(names.mid(0, 7),
              list({"M2_CODE", "ND_1", "ND_2", "R_NO", "SCT_NO", "MRSN_DR_CD", "MRSN_KNR_CD"}));
    EXPECT_EQ(names.at(8), QStringLiteral("LINK_CLASS"));
    EXPECT_EQ(names.at(9), QStringLiteral("LINK_TSUKO_CD"));
    EXPECT_EQ(names.at(11), QStringLiteral("HKN_N"));
    EXPECT_EQ(names.at(12), QStringLiteral("X01"));
    EXPECT_EQ(names.at(13), QStringLiteral("Y01"));
    // Twelve leading fields and 16 X/Y pairs make 44. With the pairs in sequence, point n has its
    // X at 12 + 2 * (n - 1), so X16 is at 42 and Y16 at 43, the last index.
    EXPECT_EQ(names.size(), 12 + 32);
    EXPECT_EQ(names.last(), QStringLiteral("Y16"));

    const TableDef* unplaced = findTable(QStringLiteral("SCTUNPOS"));
    EXPECT_EQ(fieldNames(*unplaced), list({"SCT_NO", "M2_CODE", "SV_X", "SV_Y"}));
    const TableDef* rank = findTable(QStringLiteral("TBRank"));
    EXPECT_EQ(fieldNames(*rank),
              list({"Name", "Init_Flg", "RankNo", "RangeFrom", "RangeTo", "LineWidth", "Color"}));
    const TableDef* views = findTable(QStringLiteral("TBPosition"));
    EXPECT_EQ(fieldNames(*views), list({"POS_NAME", "POS_ORG_X", "POS_ORG_Y", "POS_SCALE"}));
}

// Spot checks on single fields. The type decides how a given value is converted before it is
// stored or looked up, so a wrong one would change what a lookup matches.
TEST(TableSchema, FieldTypesAndNamesReadByOtherParts) {
    struct Case {
        const char* table;
        const char* field;
        FieldType type;
    };
    const Case cases[] = {
        {"TBSeekHis", "SK_Date", FieldType::DateTime},
        {"TBPolygon", "IsPolygon", FieldType::Boolean},
        {"TBAREA", "BMP", FieldType::Blob},
        {"TBAREA", "X_HI", FieldType::Real},
        {"TBJGDM", "JGD_KD", FieldType::Real},
        {"CMH27KAS", "C_A3_11", FieldType::Text},
        {"CMH27KAS", "A06", FieldType::Integer},
        {"CMH27ALL", "D06_2_2", FieldType::Integer},
        {"DRM_46", "Level", FieldType::Integer},
        {"DRM_44", "GYOUSEI", FieldType::Text},
        {"DRM_41", "Y21", FieldType::Integer},
        {"DRM_53", "NO01", FieldType::Text},
        {"CMH27TRFHED", "KNSKKKN", FieldType::Text},
        {"CMH27TRFDAT", "S_0", FieldType::Text},
        {"TBKEINEN", "D05_1", FieldType::Text},
        {"CEN_H22OD", "UNPOS_F", FieldType::Integer},
        {"DRM_22", "BORD", FieldType::Integer},
        {"TBPolygonRank", "F_Width", FieldType::Integer},
        {"QCEN_H27OD", "OBS_Y", FieldType::Integer},
        {"CDITEM", "IT_CONT", FieldType::Text},
    };
    for (const Case& c : cases) {
        const TableDef* def = findTable(QString::fromLatin1(c.table));
        ASSERT_NE(def, nullptr) << c.table;
        const FieldDef* field = def->field(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.table << "." << c.field;
        EXPECT_EQ(field->type, c.type) << c.table << "." << c.field;
    }
}

namespace {

// Returns one result column, counted from 0, as strings in row order. Any step result other than
// Row ends the loop, so a query without rows gives an empty list.
QStringList column(sqlite3* db, const QString& sql, int col) {
    QString error;
    SqliteStatement statement = SqliteStatement::prepare(db, sql, false, &error);
    EXPECT_TRUE(statement.isValid()) << error.toStdString();
    QStringList values;
    while (statement.step() == SqliteStatement::Step::Row)
        values << statement.columnValue(col).toString();
    return values;
}

} // namespace

// Each database gets a file of its own, which must hold its tables and none of the other's.
TEST(TableSchema, CreatedDatabaseHoldsEveryFieldAndIndex) {
    QTemporaryDir dir;
    for (TableDatabase which : {TableDatabase::DataFolder, TableDatabase::UserFolder}) {
        const QString path =
            dir.filePath(which == TableDatabase::DataFolder ? QStringLiteral("data.sqlite")
                                                            : QStringLiteral("user.sqlite"));
        QString error;
        ASSERT_TRUE(createTableDatabase(path, which, &error)) << error.toStdString();
        // A second creation over the same file changes nothing and fails.
        EXPECT_FALSE(createTableDatabase(path, which, &error));

        sqlite3* db = nullptr;
        // A plain SQLite connection, so the result is judged without the program's own store.
        // Read-only, so the checks cannot alter the file.
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        const QStringList tables =
            column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), 0);
        int expectedTables = 0;
        for (const TableDef& def : allTables()) {
            if (def.database != which) {
                EXPECT_FALSE(tables.contains(def.name)) << def.name.toStdString();
                continue;
            }
            ++expectedTables;
            SCOPED_TRACE(def.name.toStdString());
            EXPECT_TRUE(tables.contains(def.name));
            const QString quoted = quotedIdentifier(def.name);
            // Column 1 of table_info is the field name. Rows come in column order, so this checks
            // the order of the fields too.
            EXPECT_EQ(column(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted), 1),
                      fieldNames(def));
            const QStringList indexes =
                column(db, QStringLiteral("PRAGMA index_list(%1)").arg(quoted), 1);
            for (const IndexDef& index : def.indexes) {
                // SQLite wants index names unique within a database, ignoring case, but the
                // definitions use IDX_NAME in TBProt and TBKKNDat and IDX_Name in TBFormat. The
                // name in the file is therefore asked from storedIndexName.
                const QString stored = storedIndexName(def, index);
                ASSERT_TRUE(indexes.contains(stored)) << stored.toStdString();
                const QStringList fields = column(
                    db, QStringLiteral("PRAGMA index_info(%1)").arg(quotedIdentifier(stored)), 2);
                // Column 2 of index_info is the field name. Only the leading fields are compared,
                // so a stored index may carry further columns behind them.
                EXPECT_EQ(fields.mid(0, index.fields.size()), index.fields);
            }
            if (def.uniqueKey && !def.keyFields.isEmpty()) {
                // The key is the table's primary key, so it holds each key once.
                const QStringList key =
                    column(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted), 5);
                // Column 5 of table_info is 0 for a field outside the primary key, otherwise its
                // place in the key counted from 1. A five-field key thus gives five values above
                // 0.
                int keyColumns = 0;
                for (const QString& position : key)
                    keyColumns += position.toInt() > 0 ? 1 : 0;
                EXPECT_EQ(keyColumns, def.keyFields.size());
            } else if (!def.keyFields.isEmpty()) {
                // A key that may repeat cannot be a primary key, so it has to be stored as an
                // ordinary index.
                EXPECT_TRUE(indexes.contains(storedKeyIndexName(def)));
            }
        }
        // With each expected name already found, equal counts mean that the file holds no further
        // table.
        EXPECT_EQ(tables.size(), expectedTables);
        sqlite3_close(db);
    }
}
