// Pivot changes lose nothing: the starter catalogue taken through ten pivot
// changes and back to its first pivot keeps every parameter and converts
// every point as before.
#include "DialogFixture.h"

#include "converter/dialogs/CatalogueEdits.h"
#include "TarvikApi/CRivuzodion.h"

#include <array>
#include <cmath>

using namespace catalogue;

namespace {

constexpr double kDeg = M_PI / 180.0;

class PivotPrecision : public DialogFixture {
protected:
    PivotPrecision()
    {
        engine.m_registry.SetStore(store);
        engine.SetRegistry(HKEY_CURRENT_USER, "DialogTests");
    }

    std::vector<std::string> Systems()
    {
        std::vector<std::string> systems;
        for (const std::string& name : ListEntries(registry))
            if (!IsProjection(Line(name)))
                systems.push_back(name);
        return systems;
    }

    // Points of each listed entry, converted from WGS 84 points of western
    // Europe, then taken to LAMB72 and to WGS 84.
    std::vector<double> Conversions()
    {
        EXPECT_EQ(engine.LoadRegistry(), 0);
        std::vector<double> values;
        for (const char* from : {"BD72", "NTF", "OSGB36", "LAMB72", "LAMBIIE", "BNG", "LV03", "ED50UTM30"}) {
            CCoord* source = engine.GetpCoordFromName(from);
            CCoord* wgs84 = engine.GetpCoordFromName("WGS84");
            for (const char* to : {"LAMB72", "WGS84", "ED50UTM31"}) {
                CCoord* target = engine.GetpCoordFromName(to);
                for (const auto& [lat, lon] : {std::pair{50.85, 4.35}, {48.85, 2.35}, {46.95, 7.44},
                                               {51.5, -0.12}, {40.4, -3.7}}) {
                    const double point[2] = {lat * kDeg, lon * kDeg};
                    double in[2] = {NO_RESULT, NO_RESULT}, out[2] = {NO_RESULT, NO_RESULT}, gamma = 0;
                    engine.DoCalcul(point, wgs84, 4, ORIGIN_GREENWICH, in, source,
                                    source->m_isProjection ? 5 : 4, ORIGIN_GREENWICH, &gamma, 4);
                    engine.DoCalcul(in, source, source->m_isProjection ? 5 : 4, ORIGIN_GREENWICH, out, target,
                                    target->m_isProjection ? 5 : 4, ORIGIN_GREENWICH, &gamma, 4);
                    // Metres, angles as metres on the Earth.
                    const double scale = target->m_isProjection ? 1.0 : 6378137.0;
                    values.push_back(out[0] * scale);
                    values.push_back(out[1] * scale);
                }
            }
        }
        return values;
    }

    CRivuzodion engine;
};

TEST_F(PivotPrecision, TenPivotChangesAndBackLoseNothing)
{
    ASSERT_EQ(engine.InitRegistry((std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt").c_str()), 0);
    ASSERT_EQ(ReadPivot(registry), "WGS84");
    const std::vector<std::string> systems = Systems();
    std::map<std::string, std::string> lines;
    for (const std::string& name : systems)
        lines[name] = Line(name);
    const std::vector<double> before = Conversions();

    const char* const pivots[] = {"NTF", "BD72", "OSGB36", "CH1903", "ED50ES", "RGF93",
                                  "ED50ESNO", "ETRS89", "ED50", "WGS84"};
    for (const char* pivot : pivots)
        RebaseCatalogue(registry, systems, pivot);

    for (const std::string& name : systems) {
        const PivotParams was = ReadPivotParams(lines[name]);
        const PivotParams now = ReadPivotParams(Line(name));
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(now.values[i], was.values[i], 1e-9) << name << " parameter " << i + 1;
        // What follows the parameters (a grid) stays as it was.
        const std::vector<std::string> wasFields = SplitFields(lines[name]);
        const std::vector<std::string> nowFields = SplitFields(Line(name));
        for (std::size_t i = 13; i < wasFields.size(); ++i)
            EXPECT_EQ(i < nowFields.size() ? nowFields[i] : "", wasFields[i]) << name;
    }
    const std::vector<double> after = Conversions();
    ASSERT_EQ(after.size(), before.size());
    double worst = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_LT(before[i], NO_RESULT);
        worst = std::max(worst, std::fabs(after[i] - before[i]));
    }
    EXPECT_LT(worst, 1e-6);
    RecordProperty("worst_move_nm", std::to_string(worst * 1e9));
}

} // namespace
