/*
 * Keeps registrations and the record of how they came in one SQLite database. Open comes first,
 * since the other methods work on the connection it leaves in db_. The writing methods start no
 * transaction of their own; a caller that needs several writes to stand or fall together puts them
 * between Begin and Commit, or Rollback. A failure is returned as false with its text in error_,
 * and the reading methods accept only SQLITE_DONE as a proper end of the rows.
 */
#include "CentreStore.h"

namespace {
// The UNIQUE identity is what keeps one row per registration, and its index serves the lookup in
// Deliver. The key of sources is path and digest together, so new content under an old path counts
// as a new file. IF NOT EXISTS lets this run at every writable Open.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS registrations("
    " id INTEGER PRIMARY KEY,"
    " method TEXT NOT NULL, received TEXT NOT NULL, product BLOB NOT NULL, source TEXT NOT NULL,"
    " identity BLOB NOT NULL UNIQUE, duplicates INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS fields("
    " registration INTEGER NOT NULL REFERENCES registrations(id), position INTEGER NOT NULL,"
    " tag BLOB NOT NULL, value BLOB NOT NULL, PRIMARY KEY(registration, position));"
    "CREATE TABLE IF NOT EXISTS deliveries("
    " id INTEGER PRIMARY KEY, registration INTEGER NOT NULL REFERENCES registrations(id),"
    " method TEXT NOT NULL, received TEXT NOT NULL, source TEXT NOT NULL, request TEXT NOT NULL,"
    " collected TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')));"
    "CREATE TABLE IF NOT EXISTS sources("
    " path TEXT NOT NULL, digest BLOB NOT NULL, method TEXT NOT NULL, outcome TEXT NOT NULL,"
    " collected TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')), PRIMARY KEY(path, digest));"
    "CREATE TABLE IF NOT EXISTS rejects("
    " id INTEGER PRIMARY KEY, method TEXT NOT NULL, source TEXT NOT NULL, reason TEXT NOT NULL,"
    " kept_at TEXT NOT NULL,"
    " noted TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')));";

// A prepared statement that finalizes itself.
class Statement {
public:
    // When preparing fails stmt_ stays null, which sqlite3_finalize accepts, and ok_ stays false.
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return ok_; }
    // ok_ holds the outcome of the whole chain: after one failure the later binds are skipped and
    // Step gives SQLITE_ERROR, so callers need to check Step alone. SQLITE_TRANSIENT makes SQLite
    // copy the value, so a temporary may be passed. Parameters count from 1, columns from 0.
    Statement& Text(int i, const std::string& s)
    {
        ok_ = ok_ && sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Statement& Blob(int i, const std::string& s)
    {
        // An empty value stays an empty blob, not NULL.
        ok_ = ok_ && sqlite3_bind_blob(stmt_, i, s.empty() ? "" : s.data(), static_cast<int>(s.size()),
                                       SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Statement& Int(int i, long long v)
    {
        ok_ = ok_ && sqlite3_bind_int64(stmt_, i, v) == SQLITE_OK;
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    // The blob is asked for before its length, the order SQLite advises. The explicit length keeps
    // zero bytes inside a value; NULL and an empty blob both come back as an empty string.
    std::string Column(int i)
    {
        const void* p = sqlite3_column_blob(stmt_, i);
        const int n = sqlite3_column_bytes(stmt_, i);
        return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
    }
    long long ColumnInt(int i) { return sqlite3_column_int64(stmt_, i); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};
}  // namespace

CentreStore::~CentreStore()
{
    // Also needed after a failed open, which usually still leaves a handle; closing a null one
    // does nothing.
    sqlite3_close(db_);
}

// Always returns false, so that callers can write "return Fail(...)" or "|| Fail(...)".
// sqlite3_errmsg describes the latest call on the connection, so this has to come before any other
// database work.
bool CentreStore::Fail(const char* what)
{
    error_ = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "no store");
    return false;
}

bool CentreStore::Exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = message ? message : "SQLite error";
        // The message was allocated by SQLite and must go back through its own free function; null
        // is accepted.
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool CentreStore::Open(const std::string& path, bool readOnly)
{
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK)
        return Fail(("cannot open the store " + path).c_str());
    // Another connection may hold the lock; wait up to 10 seconds for it before a statement fails
    // as busy.
    sqlite3_busy_timeout(db_, 10000);
    if (readOnly) {
        // A read-only store must already be one of ours.
        Statement check(db_, "SELECT count(*) FROM registrations");
        // count(*) gives one row even for an empty table, so an empty store passes, while a
        // database without this table already fails at prepare.
        if (!check.Ok() || check.Step() != SQLITE_ROW)
            return Fail(("not a registration store: " + path).c_str());
        return true;
    }
    // SQLite keeps this setting per connection, not in the file, so every writable open has to set
    // it again.
    return Exec("PRAGMA foreign_keys = ON") && Exec(kSchema);
}

bool CentreStore::Begin()
{
    // IMMEDIATE takes the write lock at once, so no other writer can come between the lookup in
    // Deliver and its insert, and any waiting happens here.
    return Exec("BEGIN IMMEDIATE");
}

bool CentreStore::Commit()
{
    return Exec("COMMIT");
}

void CentreStore::Rollback()
{
    // Called directly and not through Exec, so that a failing rollback does not overwrite error_:
    // the collector logs the original reason after rolling back.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Looks the registration up by identity, then counts a duplicate or inserts the row with its
// fields, and in both cases adds a deliveries row. The same fields delivered three times give one
// registration with duplicates = 2 and three deliveries. A failure midway leaves the earlier
// statements in place, so it belongs inside a transaction that the caller rolls back.
bool CentreStore::Deliver(const Delivery& d, const CentreFields& fields, long long* registration, bool* duplicate)
{
    const std::string identity = IdentityOf(fields);
    *duplicate = false;
    {
        // The inner block finalizes this lookup before the tables are written.
        Statement find(db_, "SELECT id FROM registrations WHERE identity = ?1");
        find.Blob(1, identity);
        const int rc = find.Step();
        if (rc == SQLITE_ROW) {
            *registration = find.ColumnInt(0);
            *duplicate = true;
        } else if (rc != SQLITE_DONE) {
            return Fail("looking for the registration");
        }
    }
    if (*duplicate) {
        Statement count(db_, "UPDATE registrations SET duplicates = duplicates + 1 WHERE id = ?1");
        if (count.Int(1, *registration).Step() != SQLITE_DONE)
            return Fail("counting a duplicate");
    } else {
        Statement add(db_, "INSERT INTO registrations(method, received, product, source, identity)"
                           " VALUES(?1, ?2, ?3, ?4, ?5)");
        add.Text(1, d.method).Text(2, d.received).Blob(3, ProductOf(fields)).Text(4, d.source).Blob(5, identity);
        if (add.Step() != SQLITE_DONE)
            return Fail("adding the registration");
        *registration = sqlite3_last_insert_rowid(db_);
        // The registration's id is read before this loop because each insert into fields changes
        // last_insert_rowid. Positions start at 0 and keep the received order, which FieldsOf
        // restores.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            Statement field(db_, "INSERT INTO fields(registration, position, tag, value) VALUES(?1, ?2, ?3, ?4)");
            field.Int(1, *registration).Int(2, static_cast<long long>(i)).Blob(3, fields[i].tag).Blob(4, fields[i].value);
            if (field.Step() != SQLITE_DONE)
                return Fail("adding a field");
        }
    }
    Statement note(db_, "INSERT INTO deliveries(registration, method, received, source, request)"
                        " VALUES(?1, ?2, ?3, ?4, ?5)");
    note.Int(1, *registration).Text(2, d.method).Text(3, d.received).Text(4, d.source).Text(5, d.request);
    if (note.Step() != SQLITE_DONE)
        return Fail("noting the delivery");
    return true;
}

bool CentreStore::SourceSeen(const std::string& path, const std::string& digest, bool* seen)
{
    Statement find(db_, "SELECT 1 FROM sources WHERE path = ?1 AND digest = ?2");
    find.Text(1, path).Blob(2, digest);
    const int rc = find.Step();
    *seen = rc == SQLITE_ROW;
    // Finding no row is a good answer too; false means that the lookup itself failed.
    return rc == SQLITE_ROW || rc == SQLITE_DONE || Fail("looking for the file");
}

bool CentreStore::NoteSource(const std::string& path, const std::string& digest, const std::string& method,
                             const std::string& outcome)
{
    // For a path and digest already noted the old row is replaced, so the outcome and the
    // collected time are those of the latest call.
    Statement note(db_, "INSERT OR REPLACE INTO sources(path, digest, method, outcome) VALUES(?1, ?2, ?3, ?4)");
    note.Text(1, path).Blob(2, digest).Text(3, method).Text(4, outcome);
    return note.Step() == SQLITE_DONE || Fail("noting the file");
}

bool CentreStore::Reject(const std::string& method, const std::string& source, const std::string& reason,
                         const std::string& keptAt)
{
    // A plain insert: calling it twice gives two rows. A caller that wants one row asks
    // RejectNoted first.
    Statement note(db_, "INSERT INTO rejects(method, source, reason, kept_at) VALUES(?1, ?2, ?3, ?4)");
    note.Text(1, method).Text(2, source).Text(3, reason).Text(4, keptAt);
    return note.Step() == SQLITE_DONE || Fail("noting what was set aside");
}

bool CentreStore::RejectNoted(const std::string& source, const std::string& reason, bool* noted)
{
    // The reason is compared as exact text, so the same file failing for another reason counts as
    // not yet noted.
    Statement find(db_, "SELECT 1 FROM rejects WHERE source = ?1 AND reason = ?2");
    find.Text(1, source).Text(2, reason);
    const int rc = find.Step();
    *noted = rc == SQLITE_ROW;
    return rc == SQLITE_ROW || rc == SQLITE_DONE || Fail("looking for a reject");
}

// Appends without clearing, so the caller has to pass an empty list.
bool CentreStore::FieldsOf(long long id, CentreFields& fields)
{
    Statement q(db_, "SELECT tag, value FROM fields WHERE registration = ?1 ORDER BY position");
    q.Int(1, id);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW)
        fields.push_back({q.Column(0), q.Column(1)});
    return rc == SQLITE_DONE || Fail("reading the fields");
}

bool CentreStore::Registrations(std::vector<Row>& rows, bool withFields)
{
    rows.clear();
    Statement q(db_, "SELECT id, method, received, product, source, duplicates FROM registrations ORDER BY id");
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
        Row row;
        row.id = q.ColumnInt(0);
        row.method = q.Column(1);
        row.received = q.Column(2);
        row.product = q.Column(3);
        row.source = q.Column(4);
        row.duplicates = q.ColumnInt(5);
        rows.push_back(row);
    }
    if (rc != SQLITE_DONE)
        return Fail("reading the registrations");
    // The fields are read by one query per registration, after the list itself is complete. If one
    // of them fails, rows stays partly filled.
    if (withFields)
        for (Row& row : rows)
            if (!FieldsOf(row.id, row.fields))
                return false;
    return true;
}

bool CentreStore::Registration(long long id, Row& row)
{
    // Cleared first so that an empty error after false can only mean that there is no such row.
    error_.clear();
    Statement q(db_, "SELECT id, method, received, product, source, duplicates FROM registrations WHERE id = ?1");
    q.Int(1, id);
    const int rc = q.Step();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? false : Fail("reading the registration");
    // Drops whatever the caller's row held, above all old fields, to which FieldsOf would append.
    row = Row();
    row.id = q.ColumnInt(0);
    row.method = q.Column(1);
    row.received = q.Column(2);
    row.product = q.Column(3);
    row.source = q.Column(4);
    row.duplicates = q.ColumnInt(5);
    return FieldsOf(id, row.fields);
}

// An id without deliveries gives true and an empty list.
bool CentreStore::Deliveries(long long registration, std::vector<DeliveryRow>& rows)
{
    rows.clear();
    Statement q(db_, "SELECT method, received, source, request FROM deliveries WHERE registration = ?1 ORDER BY id");
    q.Int(1, registration);
    int rc;
    // The values are placed by position, so the SELECT columns must stay in the member order of
    // DeliveryRow.
    while ((rc = q.Step()) == SQLITE_ROW)
        rows.push_back({q.Column(0), q.Column(1), q.Column(2), q.Column(3)});
    return rc == SQLITE_DONE || Fail("reading the deliveries");
}

bool CentreStore::Rejects(std::vector<RejectRow>& rows)
{
    rows.clear();
    Statement q(db_, "SELECT method, source, reason, kept_at, noted FROM rejects ORDER BY id");
    int rc;
    // Here too the column order has to match the members, those of RejectRow.
    while ((rc = q.Step()) == SQLITE_ROW)
        rows.push_back({q.Column(0), q.Column(1), q.Column(2), q.Column(3), q.Column(4)});
    return rc == SQLITE_DONE || Fail("reading the rejects");
}
