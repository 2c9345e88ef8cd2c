#include "GridAlternatives.h"

#include "Database.h"
#include "Statement.h"

#include <sqlite3.h>

#include <algorithm>

namespace regstore {

std::vector<std::string> GridAlternatives(const std::string& projDb, const std::string& grid)
{
    std::vector<std::string> names;
    if (projDb.empty() || grid.empty())
        return names;
    Database db(projDb, SQLITE_OPEN_READONLY, 0);
    if (!db.IsOpen())
        return names;
    // A grid is named by PROJ's current name, the name PROJ used before, or
    // the producer's original name.
    Statement query(db,
                    "SELECT proj_grid_name, old_proj_grid_name, original_grid_name FROM grid_alternatives "
                    "WHERE proj_grid_name = ?1 OR old_proj_grid_name = ?1 OR original_grid_name = ?1");
    if (!query.IsPrepared())
        return names;
    StatementRun run(query);
    run->Bind(1, grid);
    while (run->Step() == SQLITE_ROW)
        for (int column = 0; column < 3; ++column) {
            const std::string name = run->Text(column);
            if (!name.empty() && name != grid && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    return names;
}

} // namespace regstore
