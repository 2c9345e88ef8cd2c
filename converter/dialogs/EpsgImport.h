#pragma once
// Writing a record made from an EPSG code into the catalogue: the entry the
// user named, and the systems it needs (a projection's system, the system
// a shift grid leads to) under their EPSG names when the catalogue lacks
// them. The record's shifts are toward WGS 84; each system written is
// re-expressed for the catalogue's pivot as a change of pivot would.
#include "TarvikApi/CRivuzodion.h"

#include <string>
#include <vector>

class CRegistry;

namespace catalogue {

struct EpsgImport {
    std::vector<std::string> systemsAdded; // systems written, the named one included
    std::string message;                   // why nothing was written, in French
};

// Writes record under name. False, with nothing written and the reason in
// result->message, when the catalogue holds no WGS 84 system to express the
// shifts against a pivot of another datum, or when a needed system name is
// taken by a projection.
bool ImportEpsgRecord(CRegistry& registry, const EpsgRecord& record, const std::string& name,
                      EpsgImport* result);

} // namespace catalogue
