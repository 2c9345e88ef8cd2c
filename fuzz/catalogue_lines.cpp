// Catalogue lines through the engine: the input's first two lines become
// the entries "A" and "B" of a catalogue beside WGS 84 (the pivot) and NTF,
// which is loaded as the converter loads it; points then go between every
// two entries, in radians or metres as each entry takes them.
#include "TarvikApi/CRivuzodion.h"
#include "catalogue/CatalogueRecords.h"
#include "platform/store/Store.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr double kDeg = M_PI / 180.0;

// One engine on a store in memory, for the whole run.
CRivuzodion& Engine()
{
    static CRivuzodion* engine = [] {
        auto* e = new CRivuzodion;
        e->m_registry.SetStore(std::make_shared<regstore::Store>(":memory:"));
        e->SetRegistry(HKEY_CURRENT_USER, "Fuzz");
        catalogue::WriteEntry(e->m_registry, "WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0");
        catalogue::WriteEntry(e->m_registry, "NTF", "NTF (Paris),0,NTF,-1,6378249.2,6356515,-168,-60,320");
        catalogue::WritePivot(e->m_registry, "WGS84");
        e->m_registry.SetValue(nullptr, catalogue::kCompleteValue, catalogue::kCompleteText);
        return e;
    }();
    return *engine;
}

void Convert(CRivuzodion& engine, CCoord* from, CCoord* to, const double in[2])
{
    double out[2] = {NO_RESULT, NO_RESULT};
    double convergence = 0;
    const int fromUnit = from->m_isProjection ? 5 : 4;
    const int toUnit = to->m_isProjection ? 5 : 4;
    engine.DoCalcul(in, from, fromUnit, from->m_isProjection ? ORIGIN_NONE : ORIGIN_PARIS, out, to, toUnit,
                    to->m_isProjection ? ORIGIN_NONE : ORIGIN_GREENWICH, &convergence, 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = text.find('\n');
    const std::string lineA = text.substr(0, newline);
    const std::string lineB = newline == std::string::npos ? std::string() : text.substr(newline + 1);

    CRivuzodion& engine = Engine();
    catalogue::WriteEntry(engine.m_registry, "A", lineA);
    catalogue::WriteEntry(engine.m_registry, "B", lineB.substr(0, lineB.find('\n')));
    if (engine.LoadRegistry() != 0)
        return 0;

    const double geographic[][2] = {{48.85 * kDeg, 2.35 * kDeg}, {-33.9 * kDeg, 151.2 * kDeg}, {89.9 * kDeg, 0}};
    const double metres[][2] = {{600000, 2400000}, {0, 0}, {-1e7, 5e6}};
    CCoord* entries[] = {engine.GetpCoordFromName("A"), engine.GetpCoordFromName("B"),
                         engine.GetpCoordFromName("WGS84"), engine.GetpCoordFromName("NTF")};
    for (CCoord* from : entries)
        for (CCoord* to : entries) {
            if (!from || !to)
                continue;
            for (int p = 0; p < 3; ++p)
                Convert(engine, from, to, from->m_isProjection ? metres[p] : geographic[p]);
        }
    return 0;
}
