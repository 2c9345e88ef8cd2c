#include "platform/store/StoreFile.h"

#include "platform/store/Statement.h"
#include "platform/store/StoreValue.h"
#include "platform/store/Transaction.h"
#include "numbers/NumberText.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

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

// True when the file is ours and sound, or (when it may be written) empty
// and now set up.
bool Verify(Database& db, bool mayWrite)
{
    int id = 0;
    if (!QueryInt(db, "PRAGMA application_id", &id))
        return false; // unreadable, locked too long, or not a database at all
    if (id != kApplicationId && (!mayWrite || !Initialise(db)))
        return false;
    std::string verdict;
    if (!QueryText(db, "PRAGMA quick_check", &verdict) || verdict != "ok")
        return false;
    int version = 0;
    return QueryInt(db, "PRAGMA user_version", &version) && version == kSchemaVersion;
}

// Puts the file in the journal mode its file system calls for. Switching
// needs the file to itself for a moment; when that fails the journal it has
// keeps writes just as atomic, and the next opening tries again.
void SetJournal(Database& db, long fileSystemType)
{
    const std::string wanted = JournalModeFor(fileSystemType);
    std::string mode;
    if (QueryText(db, "PRAGMA journal_mode", &mode) && mode != wanted)
        db.Exec(("PRAGMA journal_mode=" + wanted).c_str());
    // With the write-ahead log the store stays consistent across a killed
    // process at any synchronous level, and NORMAL spares an fsync per value
    // written; the rollback journal needs FULL for the same.
    db.Exec(wanted == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
}

std::string FolderOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The file as an SQLite URI that opens it as immutable: no locks and no
// journals. Only for a store whose journals cannot be made, in a folder
// nobody here can write to, so that nothing can change it meanwhile.
std::string ImmutableUri(const std::string& file)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += char(c);
        }
    }
    return uri + "?immutable=1";
}

std::unique_ptr<Database> OpenForReading(const std::string& file)
{
    if (!Exists(file))
        return nullptr;
    auto db = std::make_unique<Database>(file, SQLITE_OPEN_READONLY, kBusyTimeoutMs);
    if (db->IsOpen() && Verify(*db, false))
        return db;
    // A store kept in the write-ahead log is read through its shared-memory
    // file, which a read-only folder or mount does not let SQLite make.
    if (Exists(file + "-shm") || ::access(FolderOf(file).c_str(), W_OK) == 0)
        return nullptr;
    db = std::make_unique<Database>(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, kBusyTimeoutMs);
    return db->IsOpen() && Verify(*db, false) ? std::move(db) : nullptr;
}

} // namespace

long FileSystemTypeOf(const std::string& file)
{
    struct statfs fs;
    return ::statfs(FolderOf(file).c_str(), &fs) == 0 ? long(fs.f_type) : 0;
}

bool IsNetworkFileSystem(long fileSystemType)
{
    // The magic numbers of linux/magic.h and the CIFS client.
    constexpr unsigned long kNfs = 0x6969;
    constexpr unsigned long kSmb = 0x517B;
    constexpr unsigned long kCifs = 0xFF534D42;
    constexpr unsigned long kSmb2 = 0xFE534D42;
    const unsigned long type = static_cast<unsigned long>(fileSystemType) & 0xFFFFFFFFul;
    return type == kNfs || type == kSmb || type == kCifs || type == kSmb2;
}

const char* JournalModeFor(long fileSystemType)
{
    return IsNetworkFileSystem(fileSystemType) ? "delete" : "wal";
}

std::unique_ptr<Database> OpenStoreFile(const std::string& file, StoreAccess access, bool* writable,
                                        long fileSystemType)
{
    if (writable)
        *writable = false;
    if (file.empty())
        return nullptr;
    if (access == StoreAccess::ReadOnly)
        return OpenForReading(file);
    MakeParentDirectories(file);
    auto db = std::make_unique<Database>(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kBusyTimeoutMs);
    // SQLite opens a write-protected file for reading without a word; its
    // journals need the folder too.
    const bool canWrite = db->IsOpen() && sqlite3_db_readonly(db->Handle(), "main") == 0
        && ::access(FolderOf(file).c_str(), W_OK) == 0;
    if (!canWrite)
        return OpenForReading(file);
    if (!Verify(*db, true))
        return nullptr;
    SetJournal(*db, fileSystemType ? fileSystemType : FileSystemTypeOf(file));
    if (writable)
        *writable = true;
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
