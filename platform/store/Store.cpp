/*
 * Runs registry-style operations on one store file through a Connection, which holds the opened
 * Database and six statements prepared on it once. Every public operation goes through Run. Run
 * takes the store mutex, opens or reuses the connection, runs the operation's body and then closes
 * the connection when a failure asked for a reopen, or when no Hold keeps it open. Writes run in
 * one write Transaction, and keys and value names are matched by their folded forms. A connection
 * belongs to the process that opened it; after a fork the child opens its own.
 */
#include "platform/store/Store.h"

#include "platform/store/KeyPath.h"
#include "platform/store/Statement.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StorePath.h"
#include "platform/store/Transaction.h"

#include <sqlite3.h>

#include <unistd.h>

namespace regstore {

// An open file and the statements of the operations, prepared on it once.
struct Store::Connection {
    // Members are initialised in declaration order, db first, so each statement is prepared on the
    // database just handed in; a statement that fails to prepare is caught by Prepared.
    explicit Connection(std::unique_ptr<Database> database)
        : db(std::move(database)),
          findKey(*db, "SELECT 1 FROM keys WHERE fold=?1"),
          insertKey(*db, "INSERT OR IGNORE INTO keys(fold, path) VALUES(?1, ?2)"),
          readValue(*db, "SELECT type, data FROM vals WHERE key=?1 AND fold=?2"),
          // Replacing keeps the row, so the value keeps its place and first name.
          writeValue(*db, "INSERT INTO vals(key, fold, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
                          " ON CONFLICT(key, fold) DO UPDATE SET type=excluded.type, data=excluded.data"),
          deleteValue(*db, "DELETE FROM vals WHERE key=?1 AND fold=?2"),
          listNames(*db, "SELECT name FROM vals WHERE key=?1 ORDER BY id")
    {
    }
    bool Prepared() const
    {
        // All six must prepare. A file whose tables are missing or differ fails here, and Open
        // does not keep the connection.
        return findKey.IsPrepared() && insertKey.IsPrepared() && readValue.IsPrepared() && writeValue.IsPrepared()
            && deleteValue.IsPrepared() && listNames.IsPrepared();
    }
    // After a fork: the parent's connection is left to the parent.
    void Abandon()
    {
        // Each statement and then the database forget their handles, so no destructor finalises or
        // closes what the parent process still uses.
        for (Statement* st : {&findKey, &insertKey, &readValue, &writeValue, &deleteValue, &listNames})
            st->Abandon();
        db->Abandon();
    }

    // True when the key exists (the root always does); *rc the SQLite code.
    bool FindKey(const std::string& fold, int* rc)
    {
        // An empty fold is the root, which has no row in keys; rc is then left untouched.
        if (fold.empty())
            return true;
        // StatementRun resets on entry and exit, so a row left unread keeps no read lock.
        StatementRun st(findKey);
        st->Bind(1, fold);
        *rc = st->Step();
        return *rc == SQLITE_ROW;
    }

    // The key and its parents, created when missing.
    int EnsureKey(const std::string& keyPath)
    {
        const std::vector<std::string> names = SplitKeyPath(keyPath);
        // Every prefix is inserted: "A\B\C" inserts "A", "A\B" and "A\B\C". INSERT OR IGNORE
        // leaves an existing key, and its first spelling, as it is.
        for (std::size_t n = 1; n <= names.size(); ++n) {
            const std::string path = JoinKeyPath(names, n);
            StatementRun st(insertKey);
            st->Bind(1, FoldCase(path));
            st->Bind(2, path);
            const int rc = st->Step();
            // A successful INSERT returns SQLITE_DONE; any other code is passed up, and the keys
            // still to come are not inserted.
            if (rc != SQLITE_DONE)
                return rc;
        }
        return SQLITE_OK;
    }

    // SQLITE_ROW with *out filled, SQLITE_DONE when missing, or an error.
    int ReadValue(const std::string& keyFold, const std::string& name, StoreValue* out)
    {
        StatementRun st(readValue);
        st->Bind(1, keyFold);
        st->Bind(2, FoldCase(name));
        const int rc = st->Step();
        if (rc == SQLITE_ROW && out) {
            out->type = st->Int(0);
            out->data = st->Text(1);
        }
        return rc;
    }

    // Creates the key of the write when missing, then writes its value,
    // unless it keeps an existing value that holds something.
    int Write(const StoreWrite& write)
    {
        const int r = EnsureKey(write.keyPath);
        if (r != SQLITE_OK)
            return r;
        const std::string keyFold = KeyFold(write.keyPath);
        // With keepExisting, a value holding data is left alone, while a missing or empty value is
        // written. A read error aborts the write.
        if (write.keepExisting) {
            StoreValue existing;
            const int read = ReadValue(keyFold, write.name, &existing);
            if (read == SQLITE_ROW && !existing.data.empty())
                return SQLITE_OK;
            if (read != SQLITE_ROW && read != SQLITE_DONE)
                return read;
        }
        return WriteValue(keyFold, write.name, write.value);
    }

    int WriteValue(const std::string& keyFold, const std::string& name, const StoreValue& value)
    {
        StatementRun st(writeValue);
        st->Bind(1, keyFold);
        st->Bind(2, FoldCase(name));
        st->Bind(3, name);
        st->Bind(4, value.type);
        st->BindBlob(5, value.data);
        const int rc = st->Step();
        // SQLITE_DONE becomes SQLITE_OK so that the result can be returned straight from a
        // transaction body.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Runs body in one write transaction: committed when body returns
    // SQLITE_OK, rolled back otherwise. The SQLite code of the whole.
    template <typename Body>
    int InWriteTransaction(Body body)
    {
        Transaction transaction(*db, Transaction::Write);
        if (transaction.BeginCode() != SQLITE_OK)
            return transaction.BeginCode();
        const int rc = body();
        // A failing body's code is returned as it is, without Commit; on success, Commit's own
        // code decides the result.
        return rc == SQLITE_OK ? transaction.Commit() : rc;
    }

    std::unique_ptr<Database> db;
    Statement findKey, insertKey, readValue, writeValue, deleteValue, listNames;
};

Store::Store(std::string file) : Store(std::move(file), StoreAccess::ReadWrite) {}

Store::Store(std::string file, StoreAccess access)
    : m_file(std::move(file)), m_access(access), m_inMemory(m_file == ":memory:")
{
    // This is only the requested access. Open replaces it with what OpenStoreFile reports for the
    // file.
    m_writable = access == StoreAccess::ReadWrite;
}

Store::Hold::Hold(std::shared_ptr<Store> store) : m_store(std::move(store))
{
    if (m_store) {
        std::lock_guard<std::mutex> lock(m_store->m_mutex);
        // While any Hold lives, Release and Close leave the connection open between operations.
        ++m_store->m_holds;
    }
}

// The moved-from Hold keeps a null store, so its destructor neither lowers the count nor releases.
Store::Hold::Hold(Hold&& other) noexcept : m_store(std::move(other.m_store)) {}

Store::Hold::~Hold()
{
    if (m_store) {
        std::lock_guard<std::mutex> lock(m_store->m_mutex);
        --m_store->m_holds;
        // When the last Hold goes, a file store closes its connection at once.
        m_store->Release();
    }
}

bool Store::IsWritable()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writable;
}

void Store::Release()
{
    // Callers hold m_mutex. Without holds, a file store closes after each operation and is opened,
    // and checked through OpenStoreFile, again on the next.
    if (m_holds == 0 && !m_inMemory)
        Drop();
}

Store::~Store()
{
    Drop();
}

std::shared_ptr<Store> Store::Default()
{
    // One Store per process, built on the first call; a function-local static is initialised only
    // once, even across threads.
    static const std::shared_ptr<Store> store = std::make_shared<Store>(DefaultStorePath());
    return store;
}

void Store::Close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Close does nothing while any Hold is alive.
    if (m_holds == 0)
        Drop();
}

void Store::Drop()
{
    // A connection from another pid is the parent's after a fork. It is taken out of the pointer
    // without being destroyed, so the reset below leaves its handles alone.
    if (m_connection && m_pid != getpid())
        m_connection.release()->Abandon(); // the parent's; its memory goes with the child
    m_connection.reset();
}

Store::Connection* Store::Open()
{
    // The connection is reused only in the process that opened it; a forked child goes through
    // Drop and opens afresh.
    if (m_connection && m_pid == getpid())
        return m_connection.get();
    Drop();
    bool writable = false;
    std::unique_ptr<Database> db = OpenStoreFile(m_file, m_access, &writable);
    if (!db)
        return nullptr;
    // Set before the statements are checked, so a file that opens but fails to prepare still
    // updates IsWritable.
    m_writable = writable;
    auto connection = std::make_unique<Connection>(std::move(db));
    // The unprepared connection is destroyed on return and nothing is kept, so the next operation
    // tries the file again.
    if (!connection->Prepared())
        return nullptr;
    m_connection = std::move(connection);
    m_pid = getpid();
    return m_connection.get();
}

int Store::Failure(int rc)
{
    // Example: SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR, so extended I/O
    // errors also ask for a reopen.
    const int primary = rc & 0xff; // extended codes keep the primary one in their low byte
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR)
        m_reopen = true;
    return Unavailable(sqlite3_errstr(rc));
}

int Store::Unavailable(const std::string& why)
{
    m_lastError = why;
    return STORE_UNAVAILABLE;
}

std::string Store::LastError()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastError;
}

template <typename Body>
int Store::Run(Body body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Connection* connection = Open();
    if (!connection)
        return Unavailable("the file cannot be opened, is damaged, is not a store or stayed locked");
    // The body runs under m_mutex, so Failure and Unavailable can set m_reopen and m_lastError
    // without further locking.
    const int status = body(*connection);
    // Only now: the operation's statements and transaction are done with
    // the connection.
    if (m_reopen) {
        m_reopen = false;
        Drop();
    }
    Release();
    return status;
}

int Store::QueryValue(const std::string& keyPath, const std::string& name, StoreValue* out)
{
    return Run([&](Connection& c) {
        const int rc = c.ReadValue(KeyFold(keyPath), name, out);
        if (rc == SQLITE_ROW)
            return int(STORE_OK);
        return rc == SQLITE_DONE ? int(STORE_NOT_FOUND) : Failure(rc);
    });
}

int Store::QueryOrCreateValue(const std::string& keyPath, const std::string& name, const std::string& initial,
                              StoreValue* out, bool* created)
{
    if (created)
        *created = false;
    return Run([&](Connection& c) {
        const std::string keyFold = KeyFold(keyPath);
        int rc = 0;
        // The common case, an existing value, takes no write lock.
        if (c.FindKey(keyFold, &rc) && c.ReadValue(keyFold, name, out) == SQLITE_ROW)
            return int(STORE_OK);
        // A read-only store reports a missing key or value as STORE_NOT_FOUND and creates nothing;
        // *created stays false.
        if (!m_writable)
            return int(STORE_NOT_FOUND); // a store read only stays as it is
        bool made = false;
        // The key and value are checked again under the write lock, so processes racing to create
        // agree on one value.
        rc = c.InWriteTransaction([&] {
            int r = c.EnsureKey(keyPath);
            if (r != SQLITE_OK)
                return r;
            r = c.ReadValue(keyFold, name, out);
            if (r == SQLITE_ROW)
                return SQLITE_OK; // another process created it meanwhile
            if (r != SQLITE_DONE)
                return r;
            StoreValue value;
            value.type = REG_SZ;
            value.data = initial;
            r = c.WriteValue(keyFold, name, value);
            if (r == SQLITE_OK) {
                if (out)
                    *out = value;
                made = true;
            }
            return r;
        });
        // *created is set only after a commit, so a creation that was rolled back never reports
        // true.
        if (rc != SQLITE_OK)
            return Failure(rc);
        if (created)
            *created = made;
        return int(STORE_OK);
    });
}

int Store::SetValue(const std::string& keyPath, const std::string& name, const StoreValue& value)
{
    StoreWrite write;
    write.keyPath = keyPath;
    write.name = name;
    write.value = value;
    // A single write still goes through SetValues and so gets the same transaction and
    // keepExisting handling.
    return SetValues({write});
}

int Store::SetValues(const std::vector<StoreWrite>& writes)
{
    return Run([&](Connection& c) {
        const int rc = c.InWriteTransaction([&] {
            // The first failing write ends the loop, and that code skips the commit, so none of
            // the batch is committed.
            for (const StoreWrite& write : writes)
                if (const int r = c.Write(write); r != SQLITE_OK)
                    return r;
            return int(SQLITE_OK);
        });
        return rc == SQLITE_OK ? int(STORE_OK) : Failure(rc);
    });
}

int Store::DeleteValue(const std::string& keyPath, const std::string& name)
{
    return Run([&](Connection& c) {
        bool found = false;
        const int rc = c.InWriteTransaction([&] {
            StatementRun st(c.deleteValue);
            st->Bind(1, KeyFold(keyPath));
            st->Bind(2, FoldCase(name));
            const int r = st->Step();
            // found needs the delete to finish and to report a changed row; a missing key and a
            // missing value both leave it false.
            found = r == SQLITE_DONE && c.db->Changes() > 0;
            return r == SQLITE_DONE ? SQLITE_OK : r;
        });
        if (rc != SQLITE_OK)
            return Failure(rc);
        return found ? int(STORE_OK) : int(STORE_NOT_FOUND);
    });
}

int Store::ListValueNames(const std::string& keyPath, std::vector<std::string>* names)
{
    names->clear();
    return Run([&](Connection& c) {
        const std::string keyFold = KeyFold(keyPath);
        // One read transaction, so the key and its values are seen at one moment.
        Transaction transaction(*c.db, Transaction::Read);
        if (transaction.BeginCode() != SQLITE_OK)
            return Failure(transaction.BeginCode());
        int rc = SQLITE_OK;
        if (!c.FindKey(keyFold, &rc))
            return rc == SQLITE_DONE ? int(STORE_NOT_FOUND) : Failure(rc);
        StatementRun st(c.listNames);
        st->Bind(1, keyFold);
        // Rows come in id order, which is creation order, because replacing a value updates its
        // row in place.
        while ((rc = st->Step()) == SQLITE_ROW)
            names->push_back(st->Text(0));
        if (rc != SQLITE_DONE) {
            // A failure partway through returns no partial list.
            names->clear();
            return Failure(rc);
        }
        return int(STORE_OK);
    });
}

int Store::KeyExists(const std::string& keyPath)
{
    return Run([&](Connection& c) {
        // FindKey writes rc only when it runs the query; it is read here only after a false
        // result.
        int rc = SQLITE_DONE;
        if (c.FindKey(KeyFold(keyPath), &rc))
            return int(STORE_OK);
        return rc == SQLITE_DONE ? int(STORE_NOT_FOUND) : Failure(rc);
    });
}

} // namespace regstore
