// The per-user store on SQLite. One connection per process and file, opened
// on first use and checked before anything is written through it.
#include "platform/store/RegistryStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regstore {
namespace {

// Marks a SQLite file as one of our stores ("TRVK"). A file without it is
// only ever initialised when it holds no table at all.
constexpr int kApplicationId = 0x5452564B;
constexpr int kSchemaVersion = 1;

const char* const kSchema =
    "CREATE TABLE keys(fold TEXT PRIMARY KEY, path TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE vals(id INTEGER PRIMARY KEY, key TEXT NOT NULL, fold TEXT NOT NULL,"
    " name TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(key, fold));";

std::string FoldCase(const std::string& text)
{
    std::string folded = text;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Key path split into names, empty names dropped.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t bs = path.find('\\', start);
        std::size_t end = bs == std::string::npos ? path.size() : bs;
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string JoinPath(const std::vector<std::string>& names, std::size_t count)
{
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            path += '\\';
        path += names[i];
    }
    return path;
}

// ---- Statements --------------------------------------------------------

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_rc == SQLITE_OK && m_stmt; }
    void Bind(int i, const std::string& text) { sqlite3_bind_text(m_stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT); }
    void BindBlob(int i, const std::string& data) { sqlite3_bind_blob(m_stmt, i, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT); }
    void Bind(int i, int value) { sqlite3_bind_int(m_stmt, i, value); }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return ok() ? sqlite3_step(m_stmt) : m_rc ? m_rc : SQLITE_ERROR; }
    int Int(int col) { return sqlite3_column_int(m_stmt, col); }
    std::string Text(int col)
    {
        const void* p = sqlite3_column_blob(m_stmt, col);
        int n = sqlite3_column_bytes(m_stmt, col);
        return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

bool Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// First column of the first row of a one-value query; false on failure.
bool QueryInt(sqlite3* db, const char* sql, int* value)
{
    Statement st(db, sql);
    if (st.Step() != SQLITE_ROW)
        return false;
    *value = st.Int(0);
    return true;
}

bool QueryText(sqlite3* db, const char* sql, std::string* text)
{
    Statement st(db, sql);
    if (st.Step() != SQLITE_ROW)
        return false;
    *text = st.Text(0);
    return true;
}

// ---- Opening and checking ----------------------------------------------

void MakeParentDirectories(const std::string& file)
{
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
        mkdir(file.substr(0, slash).c_str(), 0700); // an existing folder is fine
}

// Creates the tables in a file that holds none. The file is judged under
// the write lock, so that two processes meeting a new file agree, and a file
// with tables of another program is left as it was (nothing is written
// before the commit).
bool Initialise(sqlite3* db)
{
    if (!Exec(db, "BEGIN IMMEDIATE"))
        return false;
    int tables = -1, id = -1;
    bool ok = QueryInt(db, "SELECT count(*) FROM sqlite_master", &tables)
        && QueryInt(db, "PRAGMA application_id", &id);
    if (ok && tables == 0) {
        ok = Exec(db, kSchema)
            && Exec(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str())
            && Exec(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    } else if (ok) {
        ok = id == kApplicationId; // another process set it up meanwhile
    }
    if (ok && Exec(db, "COMMIT"))
        return true;
    Exec(db, "ROLLBACK");
    return false;
}

// True when the file can be used: ours and sound, or empty and now set up.
bool Verify(sqlite3* db)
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
        Exec(db, "PRAGMA journal_mode=WAL");
    return true;
}

// The process's connection. After a fork the child must not use its
// parent's connection: it is abandoned unclosed and a new one is opened.
struct Connection {
    sqlite3* db = nullptr;
    std::string file;
    pid_t pid = 0;
};

std::mutex g_mutex;
Connection g_connection;

void Drop()
{
    if (g_connection.db && g_connection.pid == getpid())
        sqlite3_close_v2(g_connection.db);
    g_connection = Connection();
}

sqlite3* Open()
{
    const std::string file = StorePath();
    if (g_connection.db && g_connection.file == file && g_connection.pid == getpid())
        return g_connection.db;
    Drop();
    if (file.empty())
        return nullptr;
    MakeParentDirectories(file);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!Verify(db)) {
        // Checked again on the next operation: the file may have been
        // locked only for a moment.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // WAL keeps the store consistent across a killed process at any
    // synchronous level; NORMAL spares an fsync per value written.
    Exec(db, "PRAGMA synchronous=NORMAL");
    g_connection.db = db;
    g_connection.file = file;
    g_connection.pid = getpid();
    return db;
}

int Failure(int rc)
{
    // A damaged or vanished file shows up here first: drop the connection
    // so that the next operation checks the file again before use.
    if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_IOERR)
        Drop();
    return STORE_UNAVAILABLE;
}

// ---- Operations inside an open store -----------------------------------

bool FindKey(sqlite3* db, const std::string& fold, int* rc)
{
    if (fold.empty())
        return true; // the root always exists
    Statement st(db, "SELECT 1 FROM keys WHERE fold=?1");
    st.Bind(1, fold);
    *rc = st.Step();
    return *rc == SQLITE_ROW;
}

int EnsureKey(sqlite3* db, const std::string& keyPath)
{
    std::vector<std::string> names = SplitPath(keyPath);
    for (std::size_t n = 1; n <= names.size(); ++n) {
        std::string path = JoinPath(names, n);
        Statement st(db, "INSERT OR IGNORE INTO keys(fold, path) VALUES(?1, ?2)");
        st.Bind(1, FoldCase(path));
        st.Bind(2, path);
        int rc = st.Step();
        if (rc != SQLITE_DONE)
            return rc;
    }
    return SQLITE_OK;
}

// SQLITE_ROW with *out filled, SQLITE_DONE when missing, or an error.
int ReadValue(sqlite3* db, const std::string& keyFold, const std::string& name, StoreValue* out)
{
    Statement st(db, "SELECT type, data FROM vals WHERE key=?1 AND fold=?2");
    st.Bind(1, keyFold);
    st.Bind(2, FoldCase(name));
    int rc = st.Step();
    if (rc == SQLITE_ROW && out) {
        out->type = st.Int(0);
        out->data = st.Text(1);
    }
    return rc;
}

int WriteValue(sqlite3* db, const std::string& keyFold, const std::string& name, const StoreValue& value)
{
    // Replacing keeps the row, so the value keeps its place and first name.
    Statement st(db,
        "INSERT INTO vals(key, fold, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT(key, fold) DO UPDATE SET type=excluded.type, data=excluded.data");
    st.Bind(1, keyFold);
    st.Bind(2, FoldCase(name));
    st.Bind(3, name);
    st.Bind(4, value.type);
    st.BindBlob(5, value.data);
    int rc = st.Step();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs body inside one write transaction; body returns a SQLite code,
// SQLITE_OK to commit.
template <typename Body>
int InWriteTransaction(sqlite3* db, Body body)
{
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = body();
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Exec(db, "ROLLBACK");
    return rc;
}

std::string KeyFold(const std::string& keyPath)
{
    std::vector<std::string> names = SplitPath(keyPath);
    return FoldCase(JoinPath(names, names.size()));
}

// Runs body(db) on the process's connection, under the process lock: every
// public operation but CheckFile goes through here. Only the per-user root
// has a store.
template <typename Body>
int WithStore(HKEY root, Body body)
{
    if (root != HKEY_CURRENT_USER)
        return STORE_BAD_ROOT;
    std::lock_guard<std::mutex> lock(g_mutex);
    sqlite3* db = Open();
    if (!db)
        return STORE_UNAVAILABLE;
    return body(db);
}

} // namespace

// ---- Public operations -------------------------------------------------

std::string StorePath()
{
    const char* explicitFile = std::getenv("TARVIK_REGISTRY");
    if (explicitFile && *explicitFile)
        return explicitFile;
    std::string config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') { // relative values are ignored, as the XDG rules say
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || !*home)
            return std::string();
        config = std::string(home) + "/.config";
    }
    return config + "/Tarvik/registry.sqlite";
}

int QueryValue(HKEY root, const std::string& keyPath, const std::string& name, StoreValue* out)
{
    return WithStore(root, [&](sqlite3* db) {
        int rc = ReadValue(db, KeyFold(keyPath), name, out);
        if (rc == SQLITE_ROW)
            return int(STORE_OK);
        return rc == SQLITE_DONE ? int(STORE_NOT_FOUND) : Failure(rc);
    });
}

int QueryOrCreateValue(HKEY root, const std::string& keyPath, const std::string& name,
                       const std::string& initial, StoreValue* out, bool* created)
{
    if (created)
        *created = false;
    return WithStore(root, [&](sqlite3* db) {
        const std::string keyFold = KeyFold(keyPath);
        int rc = 0;
        // The common case, an existing value, takes no write lock.
        if (FindKey(db, keyFold, &rc) && ReadValue(db, keyFold, name, out) == SQLITE_ROW)
            return int(STORE_OK);
        rc = InWriteTransaction(db, [&] {
            int r = EnsureKey(db, keyPath);
            if (r != SQLITE_OK)
                return r;
            r = ReadValue(db, keyFold, name, out);
            if (r == SQLITE_ROW)
                return SQLITE_OK; // another process created it meanwhile
            if (r != SQLITE_DONE)
                return r;
            StoreValue value;
            value.type = REG_SZ;
            value.data = initial;
            r = WriteValue(db, keyFold, name, value);
            if (r == SQLITE_OK) {
                if (out)
                    *out = value;
                if (created)
                    *created = true;
            }
            return r;
        });
        if (rc != SQLITE_OK && created)
            *created = false;
        return rc == SQLITE_OK ? int(STORE_OK) : Failure(rc);
    });
}

int SetValue(HKEY root, const std::string& keyPath, const std::string& name, const StoreValue& value)
{
    return WithStore(root, [&](sqlite3* db) {
        int rc = InWriteTransaction(db, [&] {
            int r = EnsureKey(db, keyPath);
            return r == SQLITE_OK ? WriteValue(db, KeyFold(keyPath), name, value) : r;
        });
        return rc == SQLITE_OK ? int(STORE_OK) : Failure(rc);
    });
}

int DeleteValue(HKEY root, const std::string& keyPath, const std::string& name)
{
    return WithStore(root, [&](sqlite3* db) {
        bool found = false;
        int rc = InWriteTransaction(db, [&] {
            Statement st(db, "DELETE FROM vals WHERE key=?1 AND fold=?2");
            st.Bind(1, KeyFold(keyPath));
            st.Bind(2, FoldCase(name));
            int r = st.Step();
            found = r == SQLITE_DONE && sqlite3_changes(db) > 0;
            return r == SQLITE_DONE ? SQLITE_OK : r;
        });
        if (rc != SQLITE_OK)
            return Failure(rc);
        return found ? int(STORE_OK) : int(STORE_NOT_FOUND);
    });
}

int ListValueNames(HKEY root, const std::string& keyPath, std::vector<std::string>* names)
{
    names->clear();
    return WithStore(root, [&](sqlite3* db) {
        const std::string keyFold = KeyFold(keyPath);
        // One read transaction, so the key and its values are seen at one moment.
        if (!Exec(db, "BEGIN"))
            return int(STORE_UNAVAILABLE);
        int rc = SQLITE_OK;
        int status = STORE_OK;
        if (!FindKey(db, keyFold, &rc)) {
            status = rc == SQLITE_DONE ? STORE_NOT_FOUND : STORE_UNAVAILABLE;
        } else {
            Statement st(db, "SELECT name FROM vals WHERE key=?1 ORDER BY id");
            st.Bind(1, keyFold);
            while ((rc = st.Step()) == SQLITE_ROW)
                names->push_back(st.Text(0));
            if (rc != SQLITE_DONE) {
                names->clear();
                status = STORE_UNAVAILABLE;
            }
        }
        Exec(db, "COMMIT");
        return status == STORE_UNAVAILABLE ? Failure(rc) : status;
    });
}

int KeyExists(HKEY root, const std::string& keyPath)
{
    return WithStore(root, [&](sqlite3* db) {
        int rc = SQLITE_DONE;
        if (FindKey(db, KeyFold(keyPath), &rc))
            return int(STORE_OK);
        return rc == SQLITE_DONE ? int(STORE_NOT_FOUND) : Failure(rc);
    });
}

int CheckFile(const std::string& file, std::string* report)
{
    report->clear();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *report = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close_v2(db);
        return STORE_UNAVAILABLE;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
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
        *report = sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    int status = (rc == SQLITE_DONE && *report == "ok") ? STORE_OK : STORE_UNAVAILABLE;
    return status;
}

} // namespace regstore
