#pragma once
// Transaction: a transaction on a Database for the life of the object,
// rolled back unless it was committed.
namespace regstore {

class Database;

class Transaction {
public:
    enum Kind {
        Read,  // "BEGIN": one consistent view of the file; locks only when it reads
        Write, // "BEGIN IMMEDIATE": the write lock at once, so two writers never deadlock
    };
    Transaction(Database& db, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // SQLITE_OK when the transaction began; otherwise nothing is to be done in it.
    int BeginCode() const { return m_beginCode; }
    // Ends the transaction keeping its work; the SQLite code of the commit.
    // A commit that fails is rolled back when the object goes.
    int Commit();

private:
    Database& m_db;
    int m_beginCode;
    bool m_open;
};

} // namespace regstore
