/*
 * Manages one SQLite connection, lends prepared statements from a cache keyed by SQL text and can
 * limit writes through SQLite's authorizer callback. Preparing moves an idle entry into a lease,
 * and the end of the lease moves it back. A generation counter, raised by opening, closing and
 * guard changes, tells a returning lease whether its statement still fits the present connection
 * and rule; if not, it is finalized instead of cached. A lease keeps a raw pointer to its
 * database, so the database has to outlive it.
 */
#include "data/sqlite_database.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <utility>

namespace m27 {

// ---------------------------------------------------------------------------
// Lease

SqliteDatabase::Lease::~Lease() {
    release();
}

// The source loses its entry and owner, so its destructor gives nothing back. statement_ stays
// usable because it points into the heap entry, whose address doesn't change when the unique_ptr
// moves.
SqliteDatabase::Lease::Lease(Lease&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), generation_(other.generation_),
      sql_(std::move(other.sql_)), entry_(std::move(other.entry_)),
      statement_(std::exchange(other.statement_, nullptr)) {}

SqliteDatabase::Lease& SqliteDatabase::Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        // The statement held so far has to go back first, while owner_ and sql_ still name the
        // list it belongs to.
        release();
        owner_ = std::exchange(other.owner_, nullptr);
        generation_ = other.generation_;
        sql_ = std::move(other.sql_);
        entry_ = std::move(other.entry_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

// The layout is kept on the entry, not on the lease, so it survives the trip through the idle
// list.
std::shared_ptr<const RowLayout> SqliteDatabase::Lease::layout(int firstColumn) {
    if (!entry_)
        return {};
    // A statement is prepared again when the table gains a field; "SELECT *"
    // then yields one more column than its kept layout names.
    if (!entry_->layout || entry_->layoutFirstColumn != firstColumn ||
        entry_->layout->size() != entry_->statement.columnCount() - firstColumn) {
        entry_->layout = entry_->statement.layout(firstColumn);
        entry_->layoutFirstColumn = firstColumn;
    }
    return entry_->layout;
}

void SqliteDatabase::Lease::release() {
    if (!entry_)
        return;
    // Without the reset a half-finished walk would keep its read lock while idle, and the next
    // borrower would find the old bindings.
    entry_->statement.reset();
    // A statement of a connection that has been closed since is finalized
    // here; the connection itself goes once its last statement has gone.
    if (owner_ && owner_->generation_ == generation_ && owner_->db_) {
        // Adds the list on the first return of this SQL text. Lists are dropped only by
        // finalizeCache, so values written into the text instead of bound would make the map grow
        // with each new text.
        auto& pool = owner_->idle_[sql_];
        // Keep a few spare statements per shape; nested walks seldom need more.
        if (pool.size() < 4)
            pool.push_back(std::move(entry_));
    }
    // Does nothing if the entry went into the pool; otherwise this finalizes the statement.
    entry_.reset();
    statement_ = nullptr;
    owner_ = nullptr;
}

// ---------------------------------------------------------------------------
// SqliteDatabase

SqliteDatabase::~SqliteDatabase() {
    close();
}

bool SqliteDatabase::open(const QString& path, Access access, QString* error) {
    // An earlier connection is gone from here on, even if the new file then fails to open.
    close();
    if (access == Access::ReadWrite && !QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("database file not found: %1").arg(path);
        return false;
    }
    if (QFileInfo(path).isFile() && !checkDatabaseFileHeader(path, error))
        return false;

    // NOMUTEX leaves out SQLite's own locking, so the connection and its statements may be used by
    // only one thread at a time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (access == Access::Create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error) {
            *error = QStringLiteral("cannot open %1: %2")
                         .arg(path, db ? QString::fromUtf8(sqlite3_errmsg(db))
                                       : QStringLiteral("out of memory"));
        }
        // A failed open usually still yields a handle that must be closed, and its message has to
        // be read before that. Closing a null handle does nothing.
        sqlite3_close_v2(db);
        return false;
    }
    db_ = db;
    path_ = path;
    ++generation_;
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to five seconds for a lock held by another connection before reporting busy.
    sqlite3_busy_timeout(db_, 5000);

    // Reading the schema fails cleanly for a file that is no database.
    QString schemaError;
    // Opening alone doesn't read the file, so this first query is what brings a problem to light.
    // The names themselves are not used.
    tableNamesUpper(&schemaError);
    if (!schemaError.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 is not a valid database: %2").arg(path, schemaError);
        close();
        return false;
    }
    return true;
}

void SqliteDatabase::close() {
    // Idle statements go first, since any left over would hold the connection open past the close.
    finalizeCache();
    if (db_) {
        // Statements still lent out keep the connection until they end.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    // Leases still out now carry an old number, so their statements don't enter the cache of the
    // next connection.
    ++generation_;
    path_.clear();
    // The guard ends with the connection; a reopened database is unrestricted until
    // setWritableTables is called again.
    writable_.reset();
    refused_.clear();
}

void SqliteDatabase::finalizeCache() {
    idle_.clear();
}

// Writes error only on failure, which open relies on. Names read before a failing step are still
// returned, so the set alone doesn't show that the walk was complete.
QSet<QString> SqliteDatabase::tableNamesUpper(QString* error) const {
    QSet<QString> names;
    QString prepareError;
    SqliteStatement statement = SqliteStatement::prepare(
        db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), false,
        &prepareError);
    if (!statement.isValid()) {
        if (error)
            *error = prepareError;
        return names;
    }
    for (;;) {
        const SqliteStatement::Step step = statement.step();
        if (step == SqliteStatement::Step::Done)
            break;
        if (step == SqliteStatement::Step::Error) {
            if (error)
                *error = statement.errorMessage();
            break;
        }
        names.insert(statement.columnValue(0).toString().toUpper());
    }
    return names;
}

void SqliteDatabase::setWritableTables(std::optional<QSet<QString>> tablesUpper) {
    // Call this after open: without a connection no callback is installed, and open begins with a
    // close that clears the set.
    writable_ = std::move(tablesUpper);
    if (!db_)
        return;
    // The callback reads writable_ without testing it, so it is installed only when a set is
    // given.
    sqlite3_set_authorizer(db_, writable_ ? &SqliteDatabase::authorize : nullptr, this);
    // Statements prepared before the change were authorised under the old rule.
    finalizeCache();
    // finalizeCache can't reach statements on loan; the new number keeps them out of the cache
    // when they return.
    ++generation_;
}

// SQLite calls this while compiling a statement, for each action the statement would take. Denial
// makes the compilation fail with only a general message, so the precise reason is left in
// refused_ for prepare and exec to report.
int SqliteDatabase::authorize(void* self, int action, const char* a, const char* b, const char*,
                              const char*) {
    auto* database = static_cast<SqliteDatabase*>(self);
    const auto refuse = [database](const QString& what) {
        database->refused_ = what;
        return SQLITE_DENY;
    };
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
        const QString table = QString::fromUtf8(a).toUpper();
        if (database->writable_->contains(table))
            return SQLITE_OK;
        return refuse(QStringLiteral("table %1 is read-only").arg(QString::fromUtf8(a)));
    }
    case SQLITE_PRAGMA: {
        // Pragmas that only report are allowed; any that would set something
        // is refused.
        static const QSet<QString> reporting = {
            QStringLiteral("TABLE_INFO"),     QStringLiteral("TABLE_XINFO"),
            QStringLiteral("INDEX_LIST"),     QStringLiteral("INDEX_INFO"),
            QStringLiteral("INDEX_XINFO"),    QStringLiteral("QUICK_CHECK"),
            QStringLiteral("INTEGRITY_CHECK")};
        const QString name = QString::fromUtf8(a).toUpper();
        if (!b || reporting.contains(name))
            return SQLITE_OK;
        return refuse(QStringLiteral("the data folder database may not be changed"));
    }
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    // Needed under the guard too, as begin, commit and rollback are built on savepoints.
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        // Creating, dropping, altering, attaching and everything else that
        // would change the file's layout.
        return refuse(QStringLiteral("the data folder database may not be changed"));
    }
}

SqliteDatabase::Lease SqliteDatabase::prepare(const QString& sql, QString* error) {
    Lease lease;
    if (!db_) {
        if (error)
            *error = QStringLiteral("the database is not open");
        return lease;
    }
    auto it = idle_.find(sql);
    if (it != idle_.end() && !it->second.empty()) {
        // Moving the entry out of the list is what keeps it from being lent twice.
        lease.entry_ = std::move(it->second.back());
        it->second.pop_back();
    } else {
        // Emptied first, so a text found after a failure comes from this statement and not from an
        // earlier refusal.
        refused_.clear();
        QString prepareError;
        SqliteStatement statement = SqliteStatement::prepare(db_, sql, true, &prepareError);
        if (!statement.isValid()) {
            if (error)
                *error = refused_.isEmpty() ? prepareError : refused_;
            return lease;
        }
        lease.entry_ = std::make_unique<Lease::Entry>();
        lease.entry_->statement = std::move(statement);
    }
    // The early returns above leave the lease without an entry, so it is invalid and its release
    // does nothing.
    lease.owner_ = this;
    lease.generation_ = generation_;
    lease.sql_ = sql;
    lease.statement_ = &lease.entry_->statement;
    return lease;
}

bool SqliteDatabase::exec(const QString& sql, QString* error) {
    if (!db_) {
        if (error)
            *error = QStringLiteral("the database is not open");
        return false;
    }
    refused_.clear();
    char* message = nullptr;
    // Unlike prepare, this accepts several statements in one text. Those before a failing one stay
    // in effect unless an enclosing transaction is rolled back.
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error) {
            *error = !refused_.isEmpty()
                         ? refused_
                         : QString::fromUtf8(message ? message : sqlite3_errmsg(db_));
        }
        sqlite3_free(message);
        return false;
    }
    return true;
}

// A savepoint starts a transaction when none is open and nests otherwise. One name serves every
// depth, because RELEASE and ROLLBACK TO act on the latest savepoint so named.
bool SqliteDatabase::begin(QString* error) {
    return exec(QStringLiteral("SAVEPOINT m27_write"), error);
}

// Only releasing the outermost savepoint commits to the file. If that fails on a lock, the
// transaction stays open and needs another try or a rollback.
bool SqliteDatabase::commit(QString* error) {
    return exec(QStringLiteral("RELEASE m27_write"), error);
}

void SqliteDatabase::rollback() {
    if (!db_)
        return;
    // ROLLBACK TO undoes the changes but leaves the savepoint in place; the RELEASE then removes
    // it. Both replace SQLite's last message, so read errorMessage before calling rollback.
    sqlite3_exec(db_, "ROLLBACK TO m27_write", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE m27_write", nullptr, nullptr, nullptr);
}

QString SqliteDatabase::errorMessage() const {
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
               : QStringLiteral("the database is not open");
}

qint64 SqliteDatabase::changes() const {
    return db_ ? qint64(sqlite3_changes64(db_)) : 0;
}

qint64 SqliteDatabase::lastInsertRowId() const {
    return db_ ? qint64(sqlite3_last_insert_rowid(db_)) : 0;
}

namespace {

// Header numbers are stored high byte first: 0x10 0x00 gives 4096. The caller must ensure that the
// bytes exist and that count is at most 4.
quint32 bigEndian(const QByteArray& bytes, int offset, int count) {
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

} // namespace

bool checkDatabaseFileHeader(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const qint64 size = file.size();
    if (size == 0)
        return true;
    const QByteArray header = file.read(100);
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1 is not a valid database: %2").arg(path, why);
        return false;
    };
    // The length is tested here because the reads below reach byte 95. The literal's written zero
    // is part of the 16 bytes compared.
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return fail(QStringLiteral("the file has no database signature"));
    quint32 pageSize = bigEndian(header, 16, 2);
    // 65536 doesn't fit in two bytes, so the format stores 1 for it.
    if (pageSize == 1)
        pageSize = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 3000 & 2999
    // is not.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return fail(QStringLiteral("the page size is damaged"));
    // The recorded page count is valid only while the change counter agrees
    // with the one written next to it.
    const quint32 pages = bigEndian(header, 28, 4);
    const bool countValid = pages > 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    // Multiplied in 64 bits, since pages times page size can exceed 32. A file longer than
    // recorded passes.
    if (countValid && size < qint64(pages) * pageSize)
        return fail(QStringLiteral("the file is shorter than its recorded length"));
    // With 4096-byte pages, 10000 bytes leave a remainder of 1808 and are refused.
    if (size % pageSize != 0)
        return fail(QStringLiteral("the file ends in the middle of a page"));
    return true;
}

} // namespace m27
