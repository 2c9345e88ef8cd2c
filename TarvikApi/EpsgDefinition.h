#pragma once
// Catalogue records from EPSG codes, read from PROJ's database: a geodetic
// system with its ellipsoid and the shift to WGS 84 that PROJ prefers over
// the system's area (or its grid), a projection with its type among the
// catalogue's and its parameters in the catalogue's units.
#include "CRivuzodion.h"

#include <proj.h>

namespace tarvik {

// Fills *record for an EPSG code; on failure only record->message is set,
// in French, and false is returned.
bool DefinitionFromEpsg(PJ_CONTEXT* context, int code, EpsgRecord* record);

} // namespace tarvik
