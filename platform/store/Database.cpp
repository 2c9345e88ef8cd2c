#include "platform/store/Database.h"

#include <sqlite3.h>

namespace regstore {

Database::Database(const std::string& file, int flags, int busyTimeoutMs)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        m_openError = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close_v2(db);
        return;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    m_db = db;
}

Database::~Database()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

int Database::Exec(const char* sql)
{
    return m_db ? sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

int Database::Changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

std::string Database::ErrorMessage() const
{
    return m_db ? sqlite3_errmsg(m_db) : m_openError;
}

} // namespace regstore
