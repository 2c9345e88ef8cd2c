// CRivuzodion: the catalogue in memory, its store, and the small services
// the dialogs use (angle texts, ellipsoid axes, the Paris meridian).
#include "CRivuzodion.h"

#include "AngleText.h"
#include "Definition.h"
#include "Ellipsoids.h"
#include "EpsgDefinition.h"
#include "InitialData.h"
#include "Pipeline.h"
#include "catalogue/CatalogueRecords.h"

#include <cmath>
#include <limits>

namespace {

// Longitude of the Paris meridian east of Greenwich, 2°20'14.025", until the
// store says otherwise.
constexpr double kParisDegrees = 2.0 + 20.0 / 60.0 + 14.025 / 3600.0;

constexpr double kRadiansPerDegree = M_PI / 180.0;

} // namespace

CRivuzodion::CRivuzodion()
    : m_cache(std::make_unique<CRivuzodionCache>()),
      m_parisDegrees(kParisDegrees),
      m_parisRadians(kParisDegrees * kRadiansPerDegree)
{
    m_cache->BindPivot(&m_pPivot);
}

CRivuzodion::~CRivuzodion()
{
    // The cache refers to the entries: it goes first.
    m_cache.reset();
}

void CRivuzodion::SetRegistry(HKEY root, const char* keyName)
{
    const std::string path = std::string("Software\\") + (keyName ? keyName : "");
    m_registry.SetRoot(root, path.c_str());
}

int CRivuzodion::LoadRegistry()
{
    EmptyListe();
    // One opening of the store for the whole catalogue.
    const regstore::Store::Hold held = m_registry.HoldStore();
    // The mark is read first: everything written with it is then seen too,
    // even while another process is writing its first start.
    const bool complete = tarvik::IsCatalogueComplete(m_registry);
    for (const std::string& name : catalogue::ListEntries(m_registry)) {
        const std::string line = catalogue::ReadEntry(m_registry, name);
        auto entry = std::make_unique<CCoord>();
        entry->m_shortName = name;
        entry->m_fullName = catalogue::Field(line, 0);
        entry->m_definition = std::make_unique<CCoordDefinition>(tarvik::ParseDefinition(line));
        entry->m_isProjection = entry->m_definition->code != 0 ? 1 : 0;
        m_catalogue[name] = std::move(entry);
    }

    CCoord* pivot = GetpCoordFromName(catalogue::ReadPivot(m_registry).c_str());
    m_pPivot = pivot && !pivot->m_isProjection ? pivot : nullptr;

    const std::string paris = catalogue::ReadParis(m_registry);
    if (!paris.empty())
        SetParis(atofDeg(paris.c_str(), 0));

    // A catalogue without the mark is a first start that did not end, or a
    // catalogue of an earlier version that may be short: InitRegistry
    // completes it.
    return complete && !m_catalogue.empty() && m_pPivot ? 0 : 1;
}

void CRivuzodion::EmptyListe()
{
    m_cache->Clear();
    m_pPivot = nullptr;
    m_catalogue.clear();
}

CCoord* CRivuzodion::GetpCoordFromName(const char* shortName)
{
    if (!shortName)
        return nullptr;
    auto found = m_catalogue.find(shortName);
    return found == m_catalogue.end() ? nullptr : found->second.get();
}

CCoord* CRivuzodion::GetpCoordFromFullName(const char* fullName)
{
    if (!fullName)
        return nullptr;
    for (auto& [name, entry] : m_catalogue)
        if (entry->m_fullName == fullName)
            return entry.get();
    return nullptr;
}

bool CRivuzodion::GridFound(const char* grid)
{
    return grid && m_cache->GridFound(grid);
}

std::string CRivuzodion::WhyNoResult(CCoord* entry)
{
    if (!entry)
        return std::string();
    const tarvik::EntryTransform& built =
        m_cache->Entry(entry, [this](const std::string& name) { return GetpCoordFromName(name.c_str()); });
    return built.usable ? std::string() : built.problem;
}

bool CRivuzodion::DefinitionFromEpsg(int code, EpsgRecord* record)
{
    return DefinitionFromEpsg(code, 0, record);
}

bool CRivuzodion::DefinitionFromEpsg(int code, int transformation, EpsgRecord* record)
{
    return record && tarvik::DefinitionFromEpsg(m_cache->Context(), code, record, transformation);
}

bool CRivuzodion::TransformationsFromEpsg(int code, std::vector<EpsgTransformation>* list, std::string* message)
{
    std::string ignored;
    return list && tarvik::TransformationsFromEpsg(m_cache->Context(), code, list, message ? message : &ignored);
}

std::string CRivuzodion::GridPath(const char* grid)
{
    return grid && m_cache->GridFound(grid) ? m_cache->GridPath(grid) : std::string();
}

double CRivuzodion::atofDeg(const char* text, int /*mode: only 0, degrees*/)
{
    double degrees = 0;
    if (!tarvik::ParseAngleDegrees(text, &degrees))
        return std::numeric_limits<double>::quiet_NaN();
    return degrees;
}

void CRivuzodion::SetParis(double longitudeDegrees)
{
    // A text that did not read arrives as NaN: the meridian stays where it was.
    if (!std::isfinite(longitudeDegrees) || std::fabs(longitudeDegrees) > 180)
        return;
    m_parisDegrees = longitudeDegrees;
    m_parisRadians = longitudeDegrees * kRadiansPerDegree;
}

void CRivuzodion::sphdz(long code, double* /*params*/, double* a, double* b, double* radius)
{
    double major = 0, minor = 0;
    tarvik::EllipsoidAxes(code, &major, &minor);
    if (a)
        *a = major;
    if (b)
        *b = minor;
    // The spherical formulas run on the sphere of radius a.
    if (radius)
        *radius = major;
}
