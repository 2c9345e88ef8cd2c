#pragma once
// The transformations the engine builds on PROJ, kept until the catalogue is
// emptied or reloaded: per entry its projection (alone, on its system's
// ellipsoid) and its convergence model; per pair of entries the geodetic
// part, from the source system through the pivot to the target system.
#include "CCoord.h"
#include "Convergence.h"
#include "Definition.h"

#include <proj.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace tarvik {

struct EntryTransform {
    bool usable = false;
    const CCoordDefinition* system = nullptr; // the entry's geodetic system
    PJ* projection = nullptr;                 // null for a geodetic system
    ConvergenceModel convergence;
};

struct PairTransform {
    bool usable = false;
    const EntryTransform* source = nullptr;
    const EntryTransform* target = nullptr;
    PJ* geodetic = nullptr; // by the parameters; null when no step is needed
    // A side's system names a shift grid. When the grid is found (and the
    // system it leads to usable), gridded is the way through it, null when
    // no step is needed; the parameters' way stays for the points the grid
    // does not cover.
    bool namesGrid = false;
    bool throughGrid = false;
    PJ* gridded = nullptr;
    // When the target has a grid: that grid alone, to tell whether a result
    // lies in it, and the way back through the grids, the one the reverse
    // pair takes. A result in the target's grid must be one the way back
    // takes to the source point.
    PJ* targetGrid = nullptr;
    PJ* backGridded = nullptr;
};

// A system's way to the pivot through its shift grid: the grid file as PROJ
// opens it, and the catalogue system the grid leads to, whose own
// transformation then goes on to the pivot.
struct GridRoute {
    std::string grid;
    const CCoordDefinition* system = nullptr;
};

// The PROJ pipeline from geographic coordinates (radians, height 0) on
// system s to geographic coordinates on system t, through the pivot. Each
// system x has one map to the pivot, the catalogue's own direction: height 0
// on x, x's Helmert transformation, geographic on the pivot, height dropped.
// The way from the pivot to x is the exact inverse of that map, so that a
// round trip s -> t -> s comes back to its point. Empty when no step is
// needed: the same transformation on both sides and ellipsoids equal to the
// millimetre. Without a pivot (null) the two transformations are chained
// directly, each from height 0.
//
// With a grid route for a side, that side's system is reached through its
// grid: s goes through its grid to its route's system, then on as above;
// the way to t ends with the inverse of t's grid.
std::string GeodeticPipeline(const CCoordDefinition& s, const CCoordDefinition& t, const CCoordDefinition* pivot,
                             const GridRoute* sGrid = nullptr, const GridRoute* tGrid = nullptr);

// The PROJ pipeline from geographic coordinates and ellipsoidal heights
// (radians, metres) on system s to the same on system t, by the parameters
// alone: s's Helmert transformation to the pivot's cartesian coordinates,
// the exact inverse of t's back. Empty when no step is needed (as for
// GeodeticPipeline).
std::string HeightPipeline(const CCoordDefinition& s, const CCoordDefinition& t);

// The grid step of a route alone.
std::string GridPipeline(const GridRoute& route);

// Whether a grid name can go into a PROJ string as it is: a file name or a
// path without blanks, signs or quotes.
bool UsableGridName(const std::string& grid);

// Finds a catalogue entry by short name.
using EntryLookup = std::function<const CCoord*(const std::string&)>;

} // namespace tarvik

// The engine's cache of built transformations, owner of every PJ it holds.
struct CRivuzodionCache {
    CRivuzodionCache();
    ~CRivuzodionCache();
    CRivuzodionCache(const CRivuzodionCache&) = delete;
    CRivuzodionCache& operator=(const CRivuzodionCache&) = delete;

    // The transformation of the pair used last, when it is this one.
    const tarvik::PairTransform* Last(const CCoord* source, const CCoord* target) const
    {
        return source == m_lastSource && target == m_lastTarget ? m_lastPair : nullptr;
    }
    // The transformation of a pair through the pivot system, built on first
    // use.
    const tarvik::PairTransform& Pair(const CCoord* source, const CCoord* target,
                                      const tarvik::EntryLookup& lookup, const CCoord* pivot);

    // Drops every transformation (the catalogue changes).
    void Clear();

    // Whether a shift grid file is found where PROJ looks or beside the
    // program; the answer is kept.
    bool GridFound(const std::string& grid);

    // The pipeline with heights between two systems (HeightPipeline), built
    // on first use. Null with *usable true when no step is needed.
    PJ* Heights(const CCoordDefinition& s, const CCoordDefinition& t, bool* usable);
    // A geoid grid as a vertical shift whose forward way adds the grid's
    // value (altitude to ellipsoidal height), built on first use; null when
    // the grid is not found where PROJ looks or its name is not usable.
    PJ* Geoid(const std::string& grid);

    PJ_CONTEXT* Context() const { return m_context; }

    // One entry's transformation (its projection and system), built on
    // first use.
    const tarvik::EntryTransform& Entry(const CCoord* entry, const tarvik::EntryLookup& lookup);

private:
    // The grid route of a system, null when it names no grid, when the grid
    // is not found or when its system is not usable. The pivot's own grid
    // does not count: its way to itself is the identity.
    const tarvik::GridRoute* Route(const CCoordDefinition& system, const tarvik::EntryLookup& lookup,
                                   const CCoordDefinition* pivot);

    PJ* Create(const std::string& definition);
    PJ* CreateProjection(const tarvik::ProjectionSetup& setup, const CCoordDefinition& system);

    PJ_CONTEXT* m_context = nullptr;
    std::vector<PJ*> m_owned;
    std::unordered_map<const CCoord*, tarvik::EntryTransform> m_entries;
    std::map<std::pair<const CCoord*, const CCoord*>, tarvik::PairTransform> m_pairs;
    std::map<const CCoordDefinition*, tarvik::GridRoute> m_routes;
    std::map<std::string, bool> m_gridsFound;
    std::map<std::pair<const CCoordDefinition*, const CCoordDefinition*>, std::pair<PJ*, bool>> m_heights; // built, usable
    std::map<std::string, PJ*> m_geoids;
    const CCoord* m_lastSource = nullptr;
    const CCoord* m_lastTarget = nullptr;
    const tarvik::PairTransform* m_lastPair = nullptr;
};
