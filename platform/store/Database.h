#pragma once
// Database: one SQLite connection, closed when the object goes.
#include <string>

struct sqlite3;

namespace regstore {

class Database {
public:
    // Opens file with the sqlite3_open_v2 flags; IsOpen() tells whether it
    // could be opened. busyTimeoutMs is how long a statement waits for
    // another connection's lock before it fails with SQLITE_BUSY.
    Database(const std::string& file, int flags, int busyTimeoutMs);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsOpen() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }

    // Runs SQL without results; returns the SQLite code.
    int Exec(const char* sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;
    // SQLite's message for the last failure.
    std::string ErrorMessage() const;

    // Forgets the connection without closing it: a process forked from the
    // one that opened it must leave it to its parent.
    void Abandon() { m_db = nullptr; }

private:
    sqlite3* m_db = nullptr;
    std::string m_openError;
};

} // namespace regstore
