// The WKT of a catalogue entry, for the files that tell other programs
// which system a set of coordinates is in (a scan's .prj).
#include "CRivuzodion.h"

#include "Definition.h"
#include "Pipeline.h"
#include "ProjString.h"
#include "ProjectionParameters.h"

#include <proj.h>
#include <proj_experimental.h>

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

// The CRS under the catalogue's name, so that other programs show the
// system by it. A CRS with a shift is bound to WGS 84: its source is named.
PJ* named(PJ_CONTEXT* context, PJ* crs, const std::string& name)
{
    if (proj_get_type(crs) != PJ_TYPE_BOUND_CRS)
        return proj_alter_name(context, crs, name.c_str());
    PJ* source = proj_get_source_crs(context, crs);
    PJ* hub = proj_get_target_crs(context, crs);
    PJ* shift = proj_crs_get_coordoperation(context, crs);
    PJ* renamed = source ? proj_alter_name(context, source, name.c_str()) : nullptr;
    PJ* bound = renamed && hub && shift ? proj_crs_create_bound_crs(context, renamed, hub, shift) : nullptr;
    for (PJ* part : {source, hub, shift, renamed})
        proj_destroy(part);
    return bound;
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
    PJ* unnamed = proj_create(context, definition.c_str());
    if (!unnamed)
        return std::string();
    PJ* crs = named(context, unnamed, entry->m_fullName);
    proj_destroy(unnamed);
    if (!crs)
        return std::string();
    const char* wkt = proj_as_wkt(context, crs, esri ? PJ_WKT1_ESRI : PJ_WKT1_GDAL, nullptr);
    std::string text = wkt ? wkt : "";
    proj_destroy(crs);
    return text;
}
