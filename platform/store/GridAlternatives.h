#pragma once
// The other names a shift grid is known by in PROJ's database (proj.db,
// table grid_alternatives): a grid PROJ now names "fr_ign_ntf_r93.tif" was
// published as "ntf_r93.gsb", and either may be the file installed.
#include <string>
#include <vector>

namespace regstore {

// Every name linked to grid in the database at projDb (read only), grid
// itself excluded; empty when the database cannot be read or knows no other.
std::vector<std::string> GridAlternatives(const std::string& projDb, const std::string& grid);

} // namespace regstore
