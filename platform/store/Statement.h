#pragma once
// Statement: one SQL statement, prepared once on a Database and run as
// often as needed: reset, bind, step, read the columns.
#include <string>

struct sqlite3_stmt;

namespace regstore {

class Database;

class Statement {
public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False when the SQL did not prepare (no such table, a database that
    // cannot be read...): every Step then fails.
    bool IsPrepared() const { return m_stmt != nullptr; }

    // Back to the start, bindings cleared; the statement then holds no lock.
    void Reset();
    void Bind(int index, const std::string& text);
    void BindBlob(int index, const std::string& data);
    void Bind(int index, int value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    int Int(int column) const;
    // A text or blob column, zero bytes included.
    std::string Text(int column) const;

    // Forgets the statement without finalising it (see Database::Abandon).
    void Abandon() { m_stmt = nullptr; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_prepareCode = 0;
};

// One run of a prepared statement: it starts reset and is reset again when
// the run ends, so that no run leaves a read lock behind.
class StatementRun {
public:
    explicit StatementRun(Statement& statement) : m_statement(statement) { m_statement.Reset(); }
    ~StatementRun() { m_statement.Reset(); }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

    Statement* operator->() const { return &m_statement; }

private:
    Statement& m_statement;
};

} // namespace regstore
