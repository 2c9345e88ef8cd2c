#pragma once
// The grid systems a map can be drawn in: the converter's catalogue, read
// through the same engine from the same per-user store under the same key
// (the first line of RegKey.txt), filled from Tarvik.txt on first use as the
// converter fills it. A map in a system has, for every point, its WGS84
// longitude and latitude, and its system as WKT for the files that tell
// other programs where the scan lies. Plain C++: no widgets, no Qt.
#include <memory>
#include <string>
#include <vector>

class CRivuzodion;
class CCoord;
namespace regstore {
class Store;
}

namespace mapsystem {

// One system of the catalogue as the choice lists it.
struct SystemName {
    std::string shortName; // "LAMB93"
    std::string fullName;  // "RGF93 Lambert 93"
    bool projected = false; // map coordinates in metres; otherwise degrees
};

// WGS84 longitude and latitude in degrees.
struct LonLat {
    double longitude = 0;
    double latitude = 0;
};

class MapSystems {
public:
    // The catalogue is read from store (the program's: regstore::Store::Default()).
    explicit MapSystems(std::shared_ptr<regstore::Store> store);
    ~MapSystems();
    MapSystems(const MapSystems&) = delete;
    MapSystems& operator=(const MapSystems&) = delete;

    // Binds the engine to the key of keyFile and loads the catalogue,
    // filling it from initialData when the store holds none, as the
    // converter starts (catalogue::StartCatalogue). Empty paths are searched
    // beside the program, here, then on PATH. False, with cause telling why
    // (the store by its file), when there is no catalogue to use.
    bool Open(const std::string& keyFile = std::string(), const std::string& initialData = std::string(),
              std::string* cause = nullptr);
    bool IsOpen() const { return m_open; }

    // The systems, sorted by full name.
    std::vector<SystemName> Names() const;
    // Whether the catalogue holds this system; whether its map coordinates
    // are metres.
    bool Holds(const std::string& shortName) const;
    bool IsProjected(const std::string& shortName) const;

    // WGS84 of map coordinates (x, y) in the system: easting and northing
    // in metres for a projection, longitude and latitude in degrees
    // otherwise. False when the engine gives no result.
    bool ToWgs84(const std::string& shortName, double x, double y, LonLat* out);

    // The system as WKT 1: ESRI's dialect for .prj files, GDAL's otherwise.
    // "" when the engine cannot say.
    std::string Wkt(const std::string& shortName, bool esri);

private:
    CCoord* entry(const std::string& shortName) const;
    CCoord* wgs84() const;

    std::unique_ptr<CRivuzodion> m_engine;
    bool m_open = false;
};

} // namespace mapsystem
