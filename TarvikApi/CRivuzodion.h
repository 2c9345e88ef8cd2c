#pragma once
// CRivuzodion: the geodesy engine. It holds the catalogue of geodetic
// systems and projections read from the per-user store, and converts a
// coordinate pair from one entry to another through the pivot system.
#include "CCoord.h"
#include "TarvikApiExport.h"
#include "catalogue/CRegistry.h"

#include <map>
#include <memory>
#include <string>

// Value of a result slot that holds no result.
constexpr double NO_RESULT = 1e300;

// Origin codes of DoCalcul.
enum OriginCode { ORIGIN_NONE = 0, ORIGIN_GREENWICH = 1, ORIGIN_PARIS = 2 };

struct CRivuzodionCache; // built transformations; the engine's own

class TARVIKAPI_EXPORT CRivuzodion {
public:
    CRivuzodion();
    virtual ~CRivuzodion();
    CRivuzodion(const CRivuzodion&) = delete;
    CRivuzodion& operator=(const CRivuzodion&) = delete;

    // Binds m_registry to the key that holds the catalogue records, derived
    // from the bare key name.
    void SetRegistry(HKEY root, const char* keyName);
    // Reads the records into the catalogue and m_pPivot. 0 = success;
    // non-zero when the store holds no catalogue (no entries, or no pivot).
    int LoadRegistry();
    // Writes the catalogue of an initial-data file as records. 0 = success.
    int InitRegistry(const char* path);
    // Empties the catalogue (before a reload).
    void EmptyListe();

    CCoord* GetpCoordFromName(const char* shortName);
    CCoord* GetpCoordFromFullName(const char* fullName);

    // Converts src (latitude then longitude in radians with unit code 4, or
    // X then Y in metres with unit code 5) from srcEntry to dstEntry. The
    // caller presets dst to NO_RESULT and *convergence to 0; a slot still
    // NO_RESULT afterwards means no result. convergenceUnit is always 4.
    void DoCalcul(const double src[2], CCoord* srcEntry, int srcUnit, int srcOrigin,
                  double dst[2], CCoord* dstEntry, int dstUnit, int dstOrigin,
                  double* convergence, int convergenceUnit);

    // True when the last DoCalcul converted by a system's parameters although
    // the system names a shift grid: the point lies outside the grid, or the
    // grid file was not found.
    bool GridFellBack() const { return m_gridFellBack; }
    // Whether a shift grid file (a file name, or a path without blanks) is
    // found where PROJ looks for its data or beside the program.
    bool GridFound(const char* grid);

    // Reads an angle text in degrees (decimal or sexagesimal with marks).
    double atofDeg(const char* text, int mode);
    // Longitude of the Paris meridian east of Greenwich, in degrees, used by
    // origin code 2.
    void SetParis(double longitudeDegrees);
    // Semi-axes in metres of an ellipsoid code.
    void sphdz(long code, double* params, double* a, double* b, double* radius);

    CCoord* m_pPivot = nullptr;
    CRegistry m_registry;
    std::map<std::string, std::unique_ptr<CCoord>> m_catalogue; // by short name

private:
    std::unique_ptr<CRivuzodionCache> m_cache;
    double m_parisDegrees;
    double m_parisRadians;
    bool m_gridFellBack = false;
};
