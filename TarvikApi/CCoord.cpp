// CCoord: one catalogue entry; its parsed definition is the engine's own.
#include "CCoord.h"

#include "Definition.h"

CCoord::CCoord() = default;

CCoord::~CCoord() = default;
