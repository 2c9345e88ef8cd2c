#pragma once
// Store: the per-user store behind CRegistry, one SQLite file that holds a
// tree of keys and their named values, with registry semantics. Key paths
// are names separated by '\' (empty names are skipped); key and value names
// compare without regard to ASCII case but are kept as first given; values
// keep their creation order, and replacing a value keeps its place.
//
// A Store is given its file once. It holds the file open only for the
// length of one operation, or of a Hold (a batch of operations, such as
// loading the whole catalogue), and closes it as soon as that ends. The
// window of a program shows folders and opens files (file choosers, drag and
// drop, previews); a POSIX lock belongs to the process and the file, and any
// close of any descriptor of the file drops it, so a connection kept open
// across such work would lose its locks without knowing, and another
// process would then delete the journal under it. Between operations the
// program holds no descriptor of the store at all.
// Several Stores, in one process or several, may use one file at once.
// Every write is one transaction (SetValues: one for all its values). A file
// that cannot be opened, is damaged or is not a store of ours is never
// written: every operation on it fails with STORE_UNAVAILABLE, and the next
// operation checks the file again. A file that cannot be written (a
// read-only folder or mount) is still read; its writes fail. A Store may be
// used from several threads, and from a process forked after it was used
// (the child opens its own connection). The in-memory store ":memory:"
// stays open for the life of the Store.
#include "platform/store/StoreValue.h"

#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace regstore {

// One value of a batch written by Store::SetValues.
struct StoreWrite {
    std::string keyPath;
    std::string name;
    StoreValue value;
    // Leaves a value that already holds something as it is (a missing or
    // empty value is written).
    bool keepExisting = false;
};

class Store {
public:
    // access ReadOnly: the file is read and never written, nor created.
    explicit Store(std::string file);
    Store(std::string file, StoreAccess access);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The process's store: the file of DefaultStorePath(), resolved on the
    // first call and kept for the life of the process.
    static std::shared_ptr<Store> Default();

    const std::string& File() const { return m_file; }

    // Reads a value. STORE_NOT_FOUND when the key or the value is missing.
    int QueryValue(const std::string& keyPath, const std::string& name, StoreValue* out);
    // Reads a value, first creating the key when it is missing and storing
    // `initial` as REG_SZ when the value is missing (*created is then true).
    // Check and creation are one transaction.
    int QueryOrCreateValue(const std::string& keyPath, const std::string& name, const std::string& initial,
                           StoreValue* out, bool* created);
    // Creates the key (and its parents) when missing, then creates or replaces the value.
    int SetValue(const std::string& keyPath, const std::string& name, const StoreValue& value);
    // Writes every value of the batch, in its order, in one transaction: all
    // of them are stored or, when any write fails, none.
    int SetValues(const std::vector<StoreWrite>& writes);
    // STORE_NOT_FOUND when the key or the value does not exist.
    int DeleteValue(const std::string& keyPath, const std::string& name);
    // Names of the key's values in creation order. STORE_NOT_FOUND for a missing key.
    int ListValueNames(const std::string& keyPath, std::vector<std::string>* names);
    // STORE_OK when the key exists.
    int KeyExists(const std::string& keyPath);

    // Keeps the file open from its making to its end, so that a batch of
    // operations opens and checks it once. Holds may nest and may come from
    // several threads; the file closes when the last one ends. A Hold never
    // spans work that may show a dialog or open files: that is what would
    // take the locks away.
    class Hold {
    public:
        explicit Hold(std::shared_ptr<Store> store);
        ~Hold();
        Hold(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;

    private:
        std::shared_ptr<Store> m_store;
    };

    // Closes the file now unless a Hold keeps it (a later operation opens it again).
    void Close();

    // False once an opening found that the file cannot be written (or the
    // Store reads only); true until then.
    bool IsWritable();

    // Why the last operation that returned STORE_UNAVAILABLE failed, in
    // SQLite's words ("database or disk is full"...); "" before any failure.
    std::string LastError();

private:
    struct Connection;

    // Runs body(connection) under the lock on an open connection; the
    // store's status of the operation.
    template <typename Body>
    int Run(Body body);
    Connection* Open();
    void Drop();
    // Ends an operation: the file closes unless something keeps it open.
    void Release();
    // The status of a failed SQLite code; a damaged or vanished file is
    // checked again before the next use.
    int Failure(int rc);
    int Unavailable(const std::string& why);

    const std::string m_file;
    const StoreAccess m_access;
    const bool m_inMemory;
    std::mutex m_mutex;
    int m_holds = 0;
    bool m_writable = true;
    std::unique_ptr<Connection> m_connection;
    pid_t m_pid = 0;        // the process that opened m_connection
    bool m_reopen = false;  // drop the connection when the operation ends
    std::string m_lastError;
};

} // namespace regstore
