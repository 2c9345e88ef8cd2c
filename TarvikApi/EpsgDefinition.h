#pragma once
// Catalogue records from EPSG codes, read from PROJ's database: a geodetic
// system with its ellipsoid and the shift to WGS 84 that PROJ prefers over
// the system's area (or its grid), a projection with its type among the
// catalogue's and its parameters in the catalogue's units.
#include "CRivuzodion.h"

#include <proj.h>

#include <string>
#include <vector>

namespace tarvik {

// Fills *record for an EPSG code, its shift by the transformation of that
// index in TransformationsFromEpsg's list (0: the one PROJ ranks first for
// the system's area); on failure only record->message is set, in French,
// and false is returned.
bool DefinitionFromEpsg(PJ_CONTEXT* context, int code, EpsgRecord* record, int transformation = 0);

// The transformations toward WGS 84 of the code's geodetic system that the
// catalogue can hold and whose grid is here, in PROJ's order for the
// system's area. Empty for WGS 84 itself. False, with *message, for an
// unknown code.
bool TransformationsFromEpsg(PJ_CONTEXT* context, int code, std::vector<EpsgTransformation>* list,
                             std::string* message);

} // namespace tarvik
