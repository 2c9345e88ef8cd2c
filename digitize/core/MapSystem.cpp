#include "MapSystem.h"

#include "TarvikApi/CRivuzodion.h"
#include "platform/store/SearchPath.h"
#include "platform/store/Store.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace mapsystem {

namespace {

// The key name is at most this long, as the converter reads it.
constexpr size_t kMaxKeyName = 79;
// The system of longitudes and latitudes in the files for other programs.
const char* const kWgs84 = "WGS84";
// DoCalcul's unit codes.
constexpr int kUnitRadians = 4;
constexpr int kUnitMetres = 5;
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;

bool findFile(const std::string& given, const char* name, std::string* path)
{
    if (!given.empty()) {
        *path = given;
        return true;
    }
    return platform::SearchPath(name, ".txt", *path);
}

} // namespace

bool ReadKeyName(const std::string& path, std::string* keyName)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string line;
    std::getline(file, line);
    line = line.substr(0, kMaxKeyName);
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }),
               line.end());
    *keyName = line;
    return true;
}

MapSystems::MapSystems(std::shared_ptr<regstore::Store> store)
    : m_engine(std::make_unique<CRivuzodion>())
{
    m_engine->m_registry.SetStore(std::move(store));
}

MapSystems::~MapSystems() = default;

bool MapSystems::Open(const std::string& keyFile, const std::string& initialData, std::string* cause)
{
    auto fail = [cause](const std::string& why) {
        if (cause)
            *cause = why;
        return false;
    };
    m_open = false;
    std::string keyPath;
    std::string keyName;
    if (!findFile(keyFile, "RegKey", &keyPath) || !ReadKeyName(keyPath, &keyName))
        return fail("RegKey.txt was not found or cannot be read");
    m_engine->SetRegistry(HKEY_CURRENT_USER, keyName.c_str());
    if (m_engine->LoadRegistry() != 0) {
        std::string dataPath;
        if (!findFile(initialData, "Tarvik", &dataPath))
            return fail("the catalogue is empty and Tarvik.txt was not found");
        if (m_engine->InitRegistry(dataPath.c_str()) != 0 || m_engine->LoadRegistry() != 0)
            return fail("the catalogue cannot be filled from " + dataPath);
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
    m_engine->DoCalcul(src, source, source->m_isProjection ? kUnitMetres : kUnitRadians, ORIGIN_GREENWICH, dst,
                       target, kUnitRadians, ORIGIN_GREENWICH, &convergence, kUnitRadians);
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
