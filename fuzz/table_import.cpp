// The CSV import of delivered tables: the same bytes go into the mesh-name
// table DRM_11 (a fixed set of fields) and into the census table CMH27KAS
// (which takes further header fields as new columns). A store is opened once
// over a scratch data folder. After each import the table holds the rows
// written when the import succeeded and what it held before when it failed.
#include "data/table_import.h"

#include "data/schema_creation.h"
#include "data/table_schema.h"
#include "data/table_store.h"
#include "fuzz_support.h"

#include <QDir>
#include <QFile>

using namespace m27;

namespace {

const QString kCensusTable = QStringLiteral("CMH27KAS");

struct ScratchTree {
    QString dataFolder;
    QString userFolder;
    QString pristine; // the data database as made, to start again from
    TableStore store;
};

ScratchTree* tree = nullptr;

void openStore() {
    StoreOpenOptions options;
    options.writableDataFolder = true;
    const StoreOpenResult opened = tree->store.open(tree->dataFolder, tree->userFolder, options);
    if (!opened.ok)
        fuzz::fail("the scratch store does not open");
}

void makeTree() {
    tree = new ScratchTree;
    tree->dataFolder = fuzz::scratchPath(QStringLiteral("H27Data"));
    tree->userFolder = fuzz::scratchPath(QStringLiteral("TBData"));
    tree->pristine = fuzz::scratchPath(QStringLiteral("pristine.sqlite"));
    QString error;
    if (!QDir().mkpath(tree->dataFolder) || !QDir().mkpath(tree->userFolder) ||
        !createTableDatabase(tree->pristine, TableDatabase::DataFolder, &error) ||
        !QFile::copy(tree->pristine, TableStore::dataDatabasePath(tree->dataFolder)) ||
        !createTableDatabase(TableStore::userDatabasePath(tree->userFolder),
                             TableDatabase::UserFolder, &error))
        fuzz::fail("the scratch databases cannot be made");
    openStore();
}

// A successful import keeps the further fields it added. Left there they
// would pile up over the run until the table could take no more columns, so
// the data database starts again from the copy made first.
void dropFurtherFields() {
    const QueryResult columns = tree->store.query(
        TableDatabase::DataFolder, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?)"),
        {kCensusTable});
    if (!columns.ok || columns.rows.empty())
        fuzz::fail("the census table's columns cannot be counted");
    if (columns.rows.front().integer(0) == qint64(findTable(kCensusTable)->fields.size()))
        return;
    tree->store.close();
    const QString path = TableStore::dataDatabasePath(tree->dataFolder);
    if (!QFile::remove(path) || !QFile::copy(tree->pristine, path))
        fuzz::fail("the data database cannot be restored");
    openStore();
}

void importInto(const QString& table, const QString& csv) {
    const qint64 before = tree->store.rowCount(table);
    const TableImportResult result = importTableCsv(tree->store, table, csv);
    const qint64 after = tree->store.rowCount(table);
    if (result.ok && after != result.rows)
        fuzz::fail("the table does not hold the rows the import reports");
    if (!result.ok && (after != before || result.errors.isEmpty()))
        fuzz::fail("a failed import changed the table or gave no reason");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::start(argc, argv);
    makeTree();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString csv = fuzz::scratchPath(QStringLiteral("import.csv"));
    fuzz::writeFile(csv, fuzz::inputBytes(data, size));
    importInto(QStringLiteral("DRM_11"), csv);
    importInto(kCensusTable, csv);
    dropFurtherFields();
    return 0;
}
