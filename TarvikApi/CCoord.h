#pragma once
// CCoord: one entry of the engine's catalogue, a geodetic system or a
// projection, as the converter sees it.
#include "TarvikApiExport.h"

#include <memory>
#include <string>

struct CCoordDefinition; // the parsed definition line; the engine's own

class TARVIKAPI_EXPORT CCoord {
public:
    CCoord();
    virtual ~CCoord();
    CCoord(const CCoord&) = delete;
    CCoord& operator=(const CCoord&) = delete;

    std::string m_shortName;
    std::string m_fullName;
    int m_isProjection = 0; // nonzero: X and Y in metres; 0: latitude and longitude in radians

    std::unique_ptr<CCoordDefinition> m_definition;
};
