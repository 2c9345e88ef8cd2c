#include "platform/store/Transaction.h"

#include "platform/store/Database.h"

#include <sqlite3.h>

namespace regstore {

Transaction::Transaction(Database& db, Kind kind)
    : m_db(db), m_beginCode(db.Exec(kind == Write ? "BEGIN IMMEDIATE" : "BEGIN")), m_open(m_beginCode == SQLITE_OK)
{
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.Exec("ROLLBACK");
}

int Transaction::Commit()
{
    if (!m_open)
        return m_beginCode != SQLITE_OK ? m_beginCode : SQLITE_MISUSE;
    const int rc = m_db.Exec("COMMIT");
    m_open = rc != SQLITE_OK;
    return rc;
}

} // namespace regstore
