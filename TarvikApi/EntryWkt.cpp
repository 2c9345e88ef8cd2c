// The WKT of a catalogue entry, for the files that tell other programs
// which system a set of coordinates is in (a scan's .prj).
#include "CRivuzodion.h"

#include "Definition.h"
#include "Pipeline.h"
#include "ProjString.h"
#include "ProjectionParameters.h"

#include <proj.h>

namespace {

// "+towgs84=" with the system's shift to the pivot, in the catalogue's
// position-vector convention, which is PROJ's for towgs84.
std::string ToWgs84(const CCoordDefinition& system)
{
    std::string s = " +towgs84=";
    const int count = system.sevenParameters ? 7 : 3;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            s += ',';
        std::string value;
        tarvik::Add(value, "v", system.helmert[i]);
        s += value.substr(4); // past " +v="
    }
    return s;
}

} // namespace

std::string CRivuzodion::EntryWkt(CCoord* entry, bool esri)
{
    if (!entry || !entry->m_definition || !entry->m_definition->usable)
        return std::string();
    const tarvik::EntryTransform& built = m_cache->Entry(
        entry, [this](const std::string& name) { return GetpCoordFromName(name.c_str()); });
    if (!built.usable || !built.system)
        return std::string();
    PJ_CONTEXT* context = m_cache->Context();
    std::string definition;
    if (built.projection) {
        const char* projection = proj_as_proj_string(context, built.projection, PJ_PROJ_4, nullptr);
        if (!projection)
            return std::string();
        definition = projection;
        // The projection alone carries no datum: the CRS gets its shift below.
        const auto type = definition.find(" +type=crs");
        if (type != std::string::npos)
            definition.erase(type, 10);
    } else {
        definition = "+proj=longlat" + tarvik::EllipsoidDefinition(built.system->a, built.system->b);
    }
    definition += ToWgs84(*built.system) + " +no_defs +type=crs";
    PJ* crs = proj_create(context, definition.c_str());
    if (!crs)
        return std::string();
    const char* wkt = proj_as_wkt(context, crs, esri ? PJ_WKT1_ESRI : PJ_WKT1_GDAL, nullptr);
    std::string text = wkt ? wkt : "";
    proj_destroy(crs);
    return text;
}
