#include "MapSystem.h"

#include "TarvikApi/CRivuzodion.h"
#include "catalogue/CatalogueStart.h"
#include "catalogue/UnitCodes.h"
#include "platform/store/Store.h"

#include <algorithm>
#include <cmath>

namespace mapsystem {

namespace {

// The system of longitudes and latitudes in the files for other programs.
const char* const kWgs84 = "WGS84";
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;

// The cause of a catalogue that could not be opened, in the window's words.
std::string failureCause(const catalogue::StartResult& result, const std::string& storeFile)
{
    using catalogue::StartFailure;
    switch (result.failure) {
    case StartFailure::None: break;
    case StartFailure::NoKeyFile: return "RegKey.txt was not found";
    case StartFailure::KeyFileUnreadable: return result.detail + " cannot be read";
    case StartFailure::StoreUnusable: return "the store " + storeFile + " cannot be used (" + result.detail + ")";
    case StartFailure::NoInitialData: return "the catalogue is empty and Tarvik.txt was not found";
    case StartFailure::BadInitialData: return "the catalogue cannot be filled from " + result.detail;
    case StartFailure::StoreRefusedData:
        return "the store " + storeFile + " refused the catalogue (" + result.detail + ")";
    }
    return std::string();
}

} // namespace

MapSystems::MapSystems(std::shared_ptr<regstore::Store> store)
    : m_engine(std::make_unique<CRivuzodion>())
{
    m_engine->m_registry.SetStore(std::move(store));
}

MapSystems::~MapSystems() = default;

bool MapSystems::Open(const std::string& keyFile, const std::string& initialData, std::string* cause)
{
    m_open = false;
    catalogue::CatalogueEngine calls;
    calls.bind = [this](const std::string& keyName) { m_engine->SetRegistry(HKEY_CURRENT_USER, keyName.c_str()); };
    calls.load = [this] { return m_engine->LoadRegistry(); };
    calls.fill = [this](const std::string& path) { return m_engine->InitRegistry(path.c_str()); };
    const catalogue::StartResult result = catalogue::StartCatalogue(m_engine->m_registry, calls, keyFile, initialData);
    if (!result.ok()) {
        if (cause) {
            const auto& store = m_engine->m_registry.GetStore();
            *cause = failureCause(result, store ? store->File() : std::string());
        }
        return false;
    }
    m_open = true;
    return true;
}

std::vector<SystemName> MapSystems::Names() const
{
    std::vector<SystemName> names;
    for (const auto& [shortName, coord] : m_engine->m_catalogue)
        names.push_back({shortName, coord->m_fullName, coord->m_isProjection != 0});
    std::sort(names.begin(), names.end(),
              [](const SystemName& a, const SystemName& b) { return a.fullName < b.fullName; });
    return names;
}

bool MapSystems::Holds(const std::string& shortName) const { return entry(shortName) != nullptr; }

bool MapSystems::IsProjected(const std::string& shortName) const
{
    const CCoord* e = entry(shortName);
    return e && e->m_isProjection;
}

bool MapSystems::ToWgs84(const std::string& shortName, double x, double y, LonLat* out)
{
    CCoord* source = entry(shortName);
    CCoord* target = wgs84();
    if (!source || !target || target->m_isProjection)
        return false;
    double src[2];
    if (source->m_isProjection) {
        src[0] = x;
        src[1] = y;
    } else {
        src[0] = y * kRadiansPerDegree; // latitude first
        src[1] = x * kRadiansPerDegree;
    }
    double dst[2] = {NO_RESULT, NO_RESULT};
    double convergence = 0;
    m_engine->DoCalcul(src, source, source->m_isProjection ? UNIT_METRES : UNIT_RADIANS, ORIGIN_GREENWICH, dst,
                       target, UNIT_RADIANS, ORIGIN_GREENWICH, &convergence, UNIT_RADIANS);
    if (dst[0] == NO_RESULT || dst[1] == NO_RESULT || !std::isfinite(dst[0]) || !std::isfinite(dst[1]))
        return false;
    out->latitude = dst[0] / kRadiansPerDegree;
    out->longitude = dst[1] / kRadiansPerDegree;
    return true;
}

std::string MapSystems::Wkt(const std::string& shortName, bool esri)
{
    return m_engine->EntryWkt(entry(shortName), esri);
}

CCoord* MapSystems::entry(const std::string& shortName) const
{
    if (!m_open || shortName.empty())
        return nullptr;
    return m_engine->GetpCoordFromName(shortName.c_str());
}

CCoord* MapSystems::wgs84() const
{
    CCoord* e = entry(kWgs84);
    return e ? e : m_engine->m_pPivot;
}

} // namespace mapsystem
