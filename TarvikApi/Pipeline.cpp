// Building and caching of the PROJ transformations.
#include "Pipeline.h"

#include "ProjString.h"
#include "platform/store/SearchPath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvik {

namespace {

// Ellipsoids whose axes differ by less than this are the same one.
constexpr double kSameAxis = 0.001; // metres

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

// The exact inverse of a seven-parameter Helmert step. The method's matrix
// (1 + s) [1 -Rz Ry; Rz 1 -Rx; -Ry Rx 1] holds the small-angle
// approximation, so its transpose, which PROJ's inverse applies, is not its
// inverse: with rotations of a few arc-seconds the two differ by some tenths
// of a millimetre at the Earth's surface. The matrix is inverted here instead
// and applied as an affine step.
std::string InverseHelmertStep(const double* p)
{
    constexpr double kRadiansPerArcSecond = M_PI / (180.0 * 3600.0);
    const double rx = p[3] * kRadiansPerArcSecond, ry = p[4] * kRadiansPerArcSecond,
                 rz = p[5] * kRadiansPerArcSecond;
    const double k = 1 + p[6] * 1e-6;
    const double m[3][3] = {{k, -k * rz, k * ry}, {k * rz, k, -k * rx}, {-k * ry, k * rx, k}};
    // Inverse by cofactors.
    double inv[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            inv[i][j] = m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0];
        }
    const double det = m[0][0] * inv[0][0] + m[0][1] * inv[1][0] + m[0][2] * inv[2][0];
    std::string s = " +step +proj=affine";
    static const char* const kOffsets[3] = {"xoff", "yoff", "zoff"};
    static const char* const kCoefficients[3][3] = {
        {"s11", "s12", "s13"}, {"s21", "s22", "s23"}, {"s31", "s32", "s33"}};
    for (int i = 0; i < 3; ++i) {
        double offset = 0;
        for (int j = 0; j < 3; ++j) {
            inv[i][j] /= det;
            offset -= inv[i][j] * p[j];
        }
        Add(s, kOffsets[i], offset);
        for (int j = 0; j < 3; ++j)
            Add(s, kCoefficients[i][j], inv[i][j]);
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

// The Helmert parameters as they act: rotations and scale count only in the
// 13-field form.
bool Rotates(const CCoordDefinition& x)
{
    return x.sevenParameters && !IsZero(x.helmert + 3, 4);
}

bool HasShift(const CCoordDefinition& x)
{
    return Rotates(x) || !IsZero(x.helmert, 3);
}

bool SameEllipsoid(const CCoordDefinition& x, const CCoordDefinition& y)
{
    return std::fabs(x.a - y.a) < kSameAxis && std::fabs(x.b - y.b) < kSameAxis;
}

// Two systems with the same transformation to the pivot on the same
// ellipsoid: converting between them changes nothing.
bool SameFrame(const CCoordDefinition& x, const CCoordDefinition& y)
{
    if (!SameEllipsoid(x, y) || Rotates(x) != Rotates(y))
        return false;
    const int count = Rotates(x) ? 7 : 3;
    for (int i = 0; i < count; ++i)
        if (x.helmert[i] != y.helmert[i])
            return false;
    return true;
}

// The catalogue's direction, system x to the pivot: the point at height 0 on
// x's ellipsoid, x's Helmert transformation (Local -> Pivot), geographic
// coordinates on the pivot's ellipsoid. The height it ends with is not part
// of the result.
std::string ToPivotSteps(const CCoordDefinition& x, const CCoordDefinition& pivot)
{
    std::string s = CartesianStep(x, false);
    if (HasShift(x))
        s += HelmertStep(x.helmert, Rotates(x), false);
    return s + CartesianStep(pivot, true);
}

// The exact inverse of ToPivotSteps on 2D coordinates: from a point of the
// pivot, the point of x that ToPivotSteps takes there. The pivot height that
// lands at height 0 on x is not known beforehand: a first pass from height 0
// finds the height h the point reaches on x, and the second pass starts from
// -h. The height left at the end is h times the scale change and the square
// of the tilt between the two ellipsoids' normals, a fraction of a
// millimetre, and moves the point by far less than a micrometre.
std::string FromPivotSteps(const CCoordDefinition& x, const CCoordDefinition& pivot)
{
    std::string back = CartesianStep(pivot, false);
    if (Rotates(x))
        back += InverseHelmertStep(x.helmert);
    else if (HasShift(x))
        back += HelmertStep(x.helmert, false, true);
    back += CartesianStep(x, true);
    return " +step +proj=push +v_1 +v_2" + back + " +step +proj=affine +s33=-1 +step +proj=pop +v_1 +v_2" + back;
}

// Without a pivot the two transformations are chained directly, each way
// starting from height 0; pure translations merge into one.
std::string DirectPipeline(const CCoordDefinition& s, const CCoordDefinition& t)
{
    std::string helmert;
    if (!Rotates(s) && !Rotates(t)) {
        const double shift[3] = {s.helmert[0] - t.helmert[0], s.helmert[1] - t.helmert[1],
                                 s.helmert[2] - t.helmert[2]};
        if (!IsZero(shift, 3))
            helmert = HelmertStep(shift, false, false);
    } else {
        if (HasShift(s))
            helmert += HelmertStep(s.helmert, Rotates(s), false);
        if (HasShift(t))
            helmert += HelmertStep(t.helmert, Rotates(t), true);
    }
    return "+proj=pipeline" + CartesianStep(s, false) + helmert + CartesianStep(t, true);
}

// The pipeline from s to t by the parameters alone.
std::string ParameterPipeline(const CCoordDefinition& s, const CCoordDefinition& t, const CCoordDefinition* pivot)
{
    // A null transformation between ellipsoids that agree to the millimetre
    // (WGS 84 and GRS 1980) keeps the coordinates, as EPSG's null
    // transformations and PROJ do.
    if (SameFrame(s, t))
        return std::string();
    if (!pivot)
        return DirectPipeline(s, t);
    // A system that is the pivot's frame (no shift, its ellipsoid) has the
    // identity for its map to the pivot.
    const bool sIsPivot = SameFrame(s, *pivot) && !HasShift(s);
    const bool tIsPivot = SameFrame(t, *pivot) && !HasShift(t);
    std::string steps;
    if (!sIsPivot)
        steps += ToPivotSteps(s, *pivot);
    if (!tIsPivot) {
        // The way back starts from the pivot's surface.
        if (!sIsPivot)
            steps += " +step +proj=set +v_3=0";
        steps += FromPivotSteps(t, *pivot);
    }
    return steps.empty() ? std::string() : "+proj=pipeline" + steps;
}

const char kPipeline[] = "+proj=pipeline";

std::string GridStep(const GridRoute& route, bool inverse)
{
    return (inverse ? " +step +inv +proj=hgridshift +grids=" : " +step +proj=hgridshift +grids=") + route.grid;
}

} // namespace

std::string HeightPipeline(const CCoordDefinition& s, const CCoordDefinition& t)
{
    if (SameFrame(s, t))
        return std::string();
    // In three dimensions the pivot's ellipsoid drops out: both shifts meet
    // on the pivot's cartesian coordinates.
    std::string steps = kPipeline + CartesianStep(s, false);
    if (HasShift(s))
        steps += HelmertStep(s.helmert, Rotates(s), false);
    if (Rotates(t))
        steps += InverseHelmertStep(t.helmert);
    else if (HasShift(t))
        steps += HelmertStep(t.helmert, false, true);
    return steps + CartesianStep(t, true);
}

std::string GridPipeline(const GridRoute& route)
{
    return kPipeline + GridStep(route, false);
}

namespace {

bool SameRoute(const GridRoute* x, const GridRoute* y)
{
    return x == y || (x && y && x->grid == y->grid && x->system == y->system);
}

} // namespace

std::string GeodeticPipeline(const CCoordDefinition& s, const CCoordDefinition& t, const CCoordDefinition* pivot,
                             const GridRoute* sGrid, const GridRoute* tGrid)
{
    if (!sGrid && !tGrid)
        return ParameterPipeline(s, t, pivot);
    if (SameRoute(sGrid, tGrid) && SameFrame(s, t))
        return std::string();
    // The grid takes each side to the system it leads to; between those two
    // the parameters work as for any other pair.
    std::string inner = ParameterPipeline(sGrid ? *sGrid->system : s, tGrid ? *tGrid->system : t, pivot);
    if (!inner.empty())
        inner.erase(0, sizeof kPipeline - 1);
    std::string steps = kPipeline;
    if (sGrid)
        steps += GridStep(*sGrid, false);
    steps += inner;
    if (tGrid)
        steps += GridStep(*tGrid, true);
    return steps;
}

bool UsableGridName(const std::string& grid)
{
    // The name goes into a PROJ string: nothing that could end it or add a
    // parameter.
    return !grid.empty() && grid.find_first_of(" \t+=\"'@,") == std::string::npos;
}

} // namespace tarvik

using tarvik::EntryTransform;
using tarvik::PairTransform;

namespace {

// Where grids are looked for: PROJ's own data folders, then the program's.
void SetGridFolders(PJ_CONTEXT* context)
{
    std::vector<std::string> folders;
    const std::string known = proj_info().searchpath ? proj_info().searchpath : "";
    std::size_t start = 0;
    while (start <= known.size()) {
        const std::size_t end = std::min(known.find(':', start), known.size());
        if (end > start)
            folders.push_back(known.substr(start, end - start));
        start = end + 1;
    }
    const std::string program = platform::ProgramDirectory();
    if (!program.empty())
        folders.push_back(program);
    std::vector<const char*> paths;
    for (const std::string& folder : folders)
        paths.push_back(folder.c_str());
    proj_context_set_search_paths(context, static_cast<int>(paths.size()), paths.data());
}

} // namespace

CRivuzodionCache::CRivuzodionCache() : m_context(proj_context_create())
{
    // Everything is built from the catalogue's parameters and the grids it
    // names, found on this machine: no network, and nothing written to the
    // console.
    proj_context_set_enable_network(m_context, 0);
    proj_log_level(m_context, PJ_LOG_NONE);
    SetGridFolders(m_context);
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
    m_routes.clear();
    m_heights.clear();
    m_geoids.clear();
    for (PJ* pj : m_owned)
        proj_destroy(pj);
    m_owned.clear();
}

bool CRivuzodionCache::GridFound(const std::string& grid)
{
    auto known = m_gridsFound.find(grid);
    if (known != m_gridsFound.end())
        return known->second;
    bool found = false;
    if (tarvik::UsableGridName(grid)) {
        PJ* probe = proj_create(m_context, ("+proj=hgridshift +grids=" + grid).c_str());
        found = probe != nullptr;
        proj_destroy(probe);
    }
    m_gridsFound[grid] = found;
    return found;
}

PJ* CRivuzodionCache::Heights(const CCoordDefinition& s, const CCoordDefinition& t, bool* usable)
{
    const auto key = std::make_pair(&s, &t);
    auto known = m_heights.find(key);
    if (known == m_heights.end()) {
        const std::string pipeline = tarvik::HeightPipeline(s, t);
        PJ* built = pipeline.empty() ? nullptr : Create(pipeline);
        // A pipeline that PROJ refuses stays refused.
        known = m_heights.emplace(key, std::make_pair(built, pipeline.empty() || built)).first;
    }
    *usable = known->second.second;
    return known->second.first;
}

PJ* CRivuzodionCache::Geoid(const std::string& grid)
{
    auto known = m_geoids.find(grid);
    if (known != m_geoids.end())
        return known->second;
    PJ* geoid = tarvik::UsableGridName(grid) ? Create("+proj=vgridshift +grids=" + grid + " +multiplier=1") : nullptr;
    m_geoids.emplace(grid, geoid);
    return geoid;
}

const tarvik::GridRoute* CRivuzodionCache::Route(const CCoordDefinition& system, const tarvik::EntryLookup& lookup,
                                                 const CCoordDefinition* pivot)
{
    if (system.grid.empty() || &system == pivot || !GridFound(system.grid))
        return nullptr;
    auto known = m_routes.find(&system);
    if (known != m_routes.end())
        return known->second.system ? &known->second : nullptr;
    tarvik::GridRoute& route = m_routes[&system];
    const CCoord* entry = lookup(system.gridSystem);
    if (entry && !entry->m_isProjection && entry->m_definition && entry->m_definition->usable &&
        entry->m_definition.get() != &system) {
        route.grid = system.grid;
        route.system = entry->m_definition.get();
    }
    return route.system ? &route : nullptr;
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
    std::string definition = setup.definition;
    tarvik::Add(definition, "y_0", setup.falseNorthing - origin.xy.y);
    return Create(definition + ellipsoid);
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
                                            const tarvik::EntryLookup& lookup, const CCoord* pivot)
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
                const CCoordDefinition* pivotSystem =
                    pivot && !pivot->m_isProjection && pivot->m_definition && pivot->m_definition->usable
                        ? pivot->m_definition.get()
                        : nullptr;
                const CCoordDefinition& s = *pair.source->system;
                const CCoordDefinition& t = *pair.target->system;
                const std::string pipeline = tarvik::GeodeticPipeline(s, t, pivotSystem);
                if (!pipeline.empty()) {
                    pair.geodetic = Create(pipeline);
                    pair.usable = pair.geodetic != nullptr;
                }
                pair.namesGrid = (!s.grid.empty() && &s != pivotSystem) || (!t.grid.empty() && &t != pivotSystem);
                const tarvik::GridRoute* sRoute = pair.namesGrid ? Route(s, lookup, pivotSystem) : nullptr;
                const tarvik::GridRoute* tRoute = pair.namesGrid ? Route(t, lookup, pivotSystem) : nullptr;
                if (pair.usable && (sRoute || tRoute)) {
                    const std::string gridded = tarvik::GeodeticPipeline(s, t, pivotSystem, sRoute, tRoute);
                    pair.gridded = gridded.empty() ? nullptr : Create(gridded);
                    pair.throughGrid = gridded.empty() || pair.gridded;
                    if (tRoute) {
                        pair.targetGrid = Create(tarvik::GridPipeline(*tRoute));
                        const std::string back = tarvik::GeodeticPipeline(t, s, pivotSystem, tRoute, sRoute);
                        pair.backGridded = back.empty() ? nullptr : Create(back);
                    }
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
