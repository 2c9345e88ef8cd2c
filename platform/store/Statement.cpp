/*
 * Wraps one sqlite3_stmt prepared on a Database. When preparation fails, no statement is kept, but
 * its code is saved so that every later Step reports that failure.
 */
#include "platform/store/Statement.h"

#include "platform/store/Database.h"

#include <sqlite3.h>

namespace regstore {

Statement::Statement(Database& db, const char* sql)
{
    // A closed Database is never handed to SQLite; the preparation then counts as SQLITE_MISUSE.
    m_prepareCode = db.IsOpen() ? sqlite3_prepare_v2(db.Handle(), sql, -1, &m_stmt, nullptr) : SQLITE_MISUSE;
    if (m_prepareCode != SQLITE_OK) {
        // Finalising a null pointer does nothing, and the null left behind is what IsPrepared and
        // Step test.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::Reset()
{
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    // Reset alone keeps the bound values; clearing them stops one run's parameters from reaching
    // the next.
    sqlite3_clear_bindings(m_stmt);
}

void Statement::Bind(int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before Step.
    sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::BindBlob(int index, const std::string& data)
{
    sqlite3_bind_blob(m_stmt, index, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
}

void Statement::Bind(int index, int value)
{
    sqlite3_bind_int(m_stmt, index, value);
}

int Statement::Step()
{
    if (!m_stmt)
        return m_prepareCode != SQLITE_OK ? m_prepareCode : SQLITE_ERROR;
    return sqlite3_step(m_stmt);
}

int Statement::Int(int column) const
{
    return sqlite3_column_int(m_stmt, column);
}

std::string Statement::Text(int column) const
{
    // Read as a blob so that zero bytes are kept; an empty or NULL column gives a null pointer,
    // and then an empty string.
    const void* p = sqlite3_column_blob(m_stmt, column);
    const int n = sqlite3_column_bytes(m_stmt, column);
    return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

} // namespace regstore
