#include "platform/store/StoreFile.h"

#include "platform/store/Statement.h"
#include "platform/store/StoreValue.h"
#include "platform/store/Transaction.h"
#include "numbers/NumberText.h"

#include <sqlite3.h>

#include <sys/stat.h>

namespace regstore {

namespace {

// Marks a SQLite file as one of our stores ("TRVK").
constexpr int kApplicationId = 0x5452564B;
constexpr int kSchemaVersion = 1;

const char* const kSchema =
    "CREATE TABLE keys(fold TEXT PRIMARY KEY, path TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE vals(id INTEGER PRIMARY KEY, key TEXT NOT NULL, fold TEXT NOT NULL,"
    " name TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(key, fold));";

// First column of the first row of a one-value query; false on failure.
bool QueryInt(Database& db, const char* sql, int* value)
{
    Statement st(db, sql);
    if (st.Step() != SQLITE_ROW)
        return false;
    *value = st.Int(0);
    return true;
}

bool QueryText(Database& db, const char* sql, std::string* text)
{
    Statement st(db, sql);
    if (st.Step() != SQLITE_ROW)
        return false;
    *text = st.Text(0);
    return true;
}

bool SetPragma(Database& db, const char* name, int value)
{
    const std::string sql = std::string("PRAGMA ") + name + "=" + numtext::Integer(value);
    return db.Exec(sql.c_str()) == SQLITE_OK;
}

void MakeParentDirectories(const std::string& file)
{
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
        mkdir(file.substr(0, slash).c_str(), 0700); // an existing folder is fine
}

// Creates the tables in a file that holds none. The file is judged under
// the write lock, so that two processes meeting a new file agree, and a file
// with tables of another program is left as it was (nothing is written
// before the commit).
bool Initialise(Database& db)
{
    Transaction transaction(db, Transaction::Write);
    if (transaction.BeginCode() != SQLITE_OK)
        return false;
    int tables = -1, id = -1;
    bool ok = QueryInt(db, "SELECT count(*) FROM sqlite_master", &tables) && QueryInt(db, "PRAGMA application_id", &id);
    if (ok && tables == 0)
        ok = db.Exec(kSchema) == SQLITE_OK && SetPragma(db, "application_id", kApplicationId)
            && SetPragma(db, "user_version", kSchemaVersion);
    else if (ok)
        ok = id == kApplicationId; // another process set it up meanwhile
    return ok && transaction.Commit() == SQLITE_OK;
}

// True when the file can be used: ours and sound, or empty and now set up.
bool Verify(Database& db)
{
    int id = 0;
    if (!QueryInt(db, "PRAGMA application_id", &id))
        return false; // unreadable, locked too long, or not a database at all
    if (id != kApplicationId && !Initialise(db))
        return false;
    std::string verdict;
    if (!QueryText(db, "PRAGMA quick_check", &verdict) || verdict != "ok")
        return false;
    int version = 0;
    if (!QueryInt(db, "PRAGMA user_version", &version) || version != kSchemaVersion)
        return false;
    // WAL lets readers go on while another process writes. Switching needs
    // the file to itself for a moment; when that fails the rollback journal
    // keeps writes just as atomic, and the next opening tries again.
    std::string mode;
    if (QueryText(db, "PRAGMA journal_mode", &mode) && mode != "wal")
        db.Exec("PRAGMA journal_mode=WAL");
    return true;
}

} // namespace

std::unique_ptr<Database> OpenStoreFile(const std::string& file)
{
    if (file.empty())
        return nullptr;
    MakeParentDirectories(file);
    auto db = std::make_unique<Database>(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kBusyTimeoutMs);
    if (!db->IsOpen() || !Verify(*db))
        return nullptr;
    // WAL keeps the store consistent across a killed process at any
    // synchronous level; NORMAL spares an fsync per value written.
    db->Exec("PRAGMA synchronous=NORMAL");
    return db;
}

int CheckFile(const std::string& file, std::string* report)
{
    report->clear();
    Database db(file, SQLITE_OPEN_READONLY, kBusyTimeoutMs);
    if (!db.IsOpen()) {
        *report = db.ErrorMessage();
        return STORE_UNAVAILABLE;
    }
    int rc;
    {
        Statement st(db, "PRAGMA integrity_check");
        while ((rc = st.Step()) == SQLITE_ROW) {
            if (!report->empty())
                *report += '\n';
            *report += st.Text(0);
        }
    }
    if (rc != SQLITE_DONE && report->empty())
        *report = db.ErrorMessage();
    return rc == SQLITE_DONE && *report == "ok" ? STORE_OK : STORE_UNAVAILABLE;
}

} // namespace regstore
