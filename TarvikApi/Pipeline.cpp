// Building and caching of the PROJ transformations.
#include "Pipeline.h"

#include <cmath>
#include <cstdio>

namespace tarvik {

namespace {

// Ellipsoids whose axes differ by less than this are the same one.
constexpr double kSameAxis = 0.001; // metres

void Add(std::string& s, const char* name, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " +%s=%.17g", name, value);
    s += buffer;
}

bool IsZero(const double* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (values[i] != 0)
            return false;
    return true;
}

// One Helmert step: the catalogue's parameters are position-vector ones
// (EPSG method 9606, PROJ's towgs84 convention): rotations in arc-seconds,
// scale in ppm.
std::string HelmertStep(const double* p, bool sevenParameters, bool inverse)
{
    std::string s = inverse ? " +step +inv +proj=helmert" : " +step +proj=helmert";
    Add(s, "x", p[0]);
    Add(s, "y", p[1]);
    Add(s, "z", p[2]);
    if (sevenParameters) {
        Add(s, "rx", p[3]);
        Add(s, "ry", p[4]);
        Add(s, "rz", p[5]);
        Add(s, "s", p[6]);
        s += " +convention=position_vector";
    }
    return s;
}

std::string CartesianStep(const CCoordDefinition& system, bool inverse)
{
    std::string s = inverse ? " +step +inv +proj=cart" : " +step +proj=cart";
    Add(s, "a", system.a);
    Add(s, "b", system.b);
    return s;
}

} // namespace

std::string GeodeticPipeline(const CCoordDefinition& s, const CCoordDefinition& t)
{
    const bool sRotates = s.sevenParameters && !IsZero(s.helmert + 3, 4);
    const bool tRotates = t.sevenParameters && !IsZero(t.helmert + 3, 4);
    std::string helmert;
    if (!sRotates && !tRotates) {
        // Two translations make one: exact, and one step less.
        const double shift[3] = {s.helmert[0] - t.helmert[0], s.helmert[1] - t.helmert[1],
                                 s.helmert[2] - t.helmert[2]};
        if (!IsZero(shift, 3))
            helmert = HelmertStep(shift, false, false);
    } else {
        if (sRotates || !IsZero(s.helmert, 3))
            helmert += HelmertStep(s.helmert, sRotates, false);
        if (tRotates || !IsZero(t.helmert, 3))
            helmert += HelmertStep(t.helmert, tRotates, true);
    }
    // A null transformation between ellipsoids that agree to the millimetre
    // (WGS 84 and GRS 1980) keeps the coordinates, as EPSG's null
    // transformations and PROJ do; only a real change of ellipsoid goes
    // through cartesian coordinates.
    if (helmert.empty() && std::fabs(s.a - t.a) < kSameAxis && std::fabs(s.b - t.b) < kSameAxis)
        return std::string();
    return "+proj=pipeline" + CartesianStep(s, false) + helmert + CartesianStep(t, true);
}

} // namespace tarvik

using tarvik::EntryTransform;
using tarvik::PairTransform;

CRivuzodionCache::CRivuzodionCache() : m_context(proj_context_create())
{
    // Everything is built from explicit parameters: no grids, no network,
    // and nothing written to the console.
    proj_context_set_enable_network(m_context, 0);
    proj_log_level(m_context, PJ_LOG_NONE);
}

CRivuzodionCache::~CRivuzodionCache()
{
    Clear();
    proj_context_destroy(m_context);
}

void CRivuzodionCache::Clear()
{
    m_lastSource = m_lastTarget = nullptr;
    m_lastPair = nullptr;
    m_pairs.clear();
    m_entries.clear();
    for (PJ* pj : m_owned)
        proj_destroy(pj);
    m_owned.clear();
}

PJ* CRivuzodionCache::Create(const std::string& definition)
{
    PJ* pj = proj_create(m_context, definition.c_str());
    if (pj)
        m_owned.push_back(pj);
    return pj;
}

PJ* CRivuzodionCache::CreateProjection(const tarvik::ProjectionSetup& setup, const CCoordDefinition& system)
{
    const std::string ellipsoid = tarvik::EllipsoidDefinition(system.a, system.b);
    if (!setup.shiftNorthingToOrigin)
        return Create(setup.definition + ellipsoid);
    // The method has no latitude of origin: project that point once and move
    // it to the false northing.
    PJ* probe = proj_create(m_context, (setup.definition + ellipsoid).c_str());
    if (!probe)
        return nullptr;
    PJ_COORD origin = proj_trans(probe, PJ_FWD, proj_coord(setup.centralMeridian, setup.originLatitude, 0, 0));
    proj_destroy(probe);
    if (!std::isfinite(origin.xy.y))
        return nullptr;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " +y_0=%.17g", setup.falseNorthing - origin.xy.y);
    return Create(setup.definition + buffer + ellipsoid);
}

const EntryTransform& CRivuzodionCache::Entry(const CCoord* entry, const tarvik::EntryLookup& lookup)
{
    auto found = m_entries.find(entry);
    if (found != m_entries.end())
        return found->second;
    EntryTransform& built = m_entries[entry];
    const CCoordDefinition* def = entry->m_definition.get();
    if (!def || !def->usable)
        return built;
    if (def->code == 0) {
        built.system = def;
        built.usable = true;
        return built;
    }
    const CCoord* systemEntry = lookup(def->systemName);
    if (!systemEntry || systemEntry->m_isProjection || !systemEntry->m_definition ||
        !systemEntry->m_definition->usable)
        return built;
    const CCoordDefinition& system = *systemEntry->m_definition;
    tarvik::ProjectionSetup setup;
    if (tarvik::SetupProjection(def->code, def->params, system.a, system.b, &setup) != tarvik::SETUP_OK)
        return built;
    built.projection = CreateProjection(setup, system);
    if (!built.projection)
        return built;
    built.system = &system;
    built.convergence = tarvik::ConvergenceModel(setup, system.a, system.b, built.projection);
    built.usable = true;
    return built;
}

const PairTransform& CRivuzodionCache::Pair(const CCoord* source, const CCoord* target,
                                            const tarvik::EntryLookup& lookup)
{
    const auto key = std::make_pair(source, target);
    auto found = m_pairs.find(key);
    if (found == m_pairs.end()) {
        PairTransform pair;
        pair.source = &Entry(source, lookup);
        pair.target = &Entry(target, lookup);
        if (pair.source->usable && pair.target->usable) {
            pair.usable = true;
            if (pair.source->system != pair.target->system) {
                const std::string pipeline = tarvik::GeodeticPipeline(*pair.source->system, *pair.target->system);
                if (!pipeline.empty()) {
                    pair.geodetic = Create(pipeline);
                    pair.usable = pair.geodetic != nullptr;
                }
            }
        }
        found = m_pairs.emplace(key, pair).first;
    }
    m_lastSource = source;
    m_lastTarget = target;
    m_lastPair = &found->second;
    return found->second;
}
