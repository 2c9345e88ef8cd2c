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

// Multiplies degrees into radians, the unit in which the points reach DoCalcul.
constexpr double kDeg = M_PI / 180.0;

class PivotPrecision : public DialogFixture {
protected:
    // Points the engine's registry at the fixture's store, so each LoadRegistry reads the lines
    // RebaseCatalogue has just rewritten.
    PivotPrecision()
    {
        engine.m_registry.SetStore(store);
        engine.SetRegistry(HKEY_CURRENT_USER, "DialogTests");
    }

    // Collects every entry whose line is not a projection; only these are handed to
    // RebaseCatalogue.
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
        // Reloaded on every call, so the conversions use the catalogue as it stands after the
        // latest rebase.
        EXPECT_EQ(engine.LoadRegistry(), 0);
        std::vector<double> values;
        // Eight sources, three targets and five points give 8 × 3 × 5 = 120 conversions, pushed as
        // 240 values.
        for (const char* from : {"BD72", "NTF", "OSGB36", "LAMB72", "LAMBIIE", "BNG", "LV03", "ED50UTM30"}) {
            CCoord* source = engine.GetpCoordFromName(from);
            CCoord* wgs84 = engine.GetpCoordFromName("WGS84");
            for (const char* to : {"LAMB72", "WGS84", "ED50UTM31"}) {
                CCoord* target = engine.GetpCoordFromName(to);
                for (const auto& [lat, lon] : {std::pair{50.85, 4.35}, {48.85, 2.35}, {46.95, 7.44},
                                               {51.5, -0.12}, {40.4, -3.7}}) {
                    const double point[2] = {lat * kDeg, lon * kDeg};
                    // NO_RESULT marks a result the engine did not fill; the test later asserts
                    // that every value is below it.
                    double in[2] = {NO_RESULT, NO_RESULT}, out[2] = {NO_RESULT, NO_RESULT}, gamma = 0;
                    // The first call makes the source point from a WGS 84 latitude and longitude.
                    // Throughout, projections are given unit 5 and systems unit 4.
                    engine.DoCalcul(point, wgs84, 4, ORIGIN_GREENWICH, in, source,
                                    source->m_isProjection ? 5 : 4, ORIGIN_GREENWICH, &gamma, 4);
                    engine.DoCalcul(in, source, source->m_isProjection ? 5 : 4, ORIGIN_GREENWICH, out, target,
                                    target->m_isProjection ? 5 : 4, ORIGIN_GREENWICH, &gamma, 4);
                    // Metres, angles as metres on the Earth.
                    const double scale = target->m_isProjection ? 1.0 : 6378137.0;
                    // With the Earth radius as scale, a move of 1e-9 radian counts as about 6.4
                    // mm.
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
    // Loads the starter catalogue from the built Tarvik.txt. It must start on WGS84, since the
    // rebasing below ends there.
    ASSERT_EQ(engine.InitRegistry((std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt").c_str()), 0);
    ASSERT_EQ(ReadPivot(registry), "WGS84");
    const std::vector<std::string> systems = Systems();
    // Kept so that each system's parameters and trailing fields can be compared once the catalogue
    // is back on WGS84.
    std::map<std::string, std::string> lines;
    for (const std::string& name : systems)
        lines[name] = Line(name);
    const std::vector<double> before = Conversions();

    // Ten changes ending on WGS84, so after the last one every line should again match its first
    // state.
    const char* const pivots[] = {"NTF", "BD72", "OSGB36", "CH1903", "ED50ES", "RGF93",
                                  "ED50ESNO", "ETRS89", "ED50", "WGS84"};
    for (const char* pivot : pivots)
        RebaseCatalogue(registry, systems, pivot);

    for (const std::string& name : systems) {
        const PivotParams was = ReadPivotParams(lines[name]);
        const PivotParams now = ReadPivotParams(Line(name));
        // Each of the seven parameters must come back within 1e-9 of its first value.
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(now.values[i], was.values[i], 1e-9) << name << " parameter " << i + 1;
        // What follows the parameters (a grid) stays as it was.
        const std::vector<std::string> wasFields = SplitFields(lines[name]);
        const std::vector<std::string> nowFields = SplitFields(Line(name));
        // Fields from 13 on are compared as text, and a field missing now counts as empty.
        for (std::size_t i = 13; i < wasFields.size(); ++i)
            EXPECT_EQ(i < nowFields.size() ? nowFields[i] : "", wasFields[i]) << name;
    }
    const std::vector<double> after = Conversions();
    ASSERT_EQ(after.size(), before.size());
    double worst = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Every first conversion must have succeeded, or the comparison would measure nothing.
        ASSERT_LT(before[i], NO_RESULT);
        worst = std::max(worst, std::fabs(after[i] - before[i]));
    }
    // Under 1e-6 m, one micrometre. The worst move is also recorded in nanometres.
    EXPECT_LT(worst, 1e-6);
    RecordProperty("worst_move_nm", std::to_string(worst * 1e9));
}

// Pivot changes to systems with rotations, with a grid (NTF) and back,
// measured after every change: no conversion of the catalogue moves, and the
// stored parameters stay short decimals.
TEST_F(PivotPrecision, EveryPivotChangeKeepsEveryConversion)
{
    // Same starter catalogue, but here the conversions are measured after each pivot change, not
    // only at the end.
    ASSERT_EQ(engine.InitRegistry((std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt").c_str()), 0);
    const std::vector<std::string> systems = Systems();
    struct Pair {
        const char* from;
        const char* to;
        double lat0, lon0; // south-west corner of the area the points cover, degrees
    };
    // 8 pairs of 63 points: 504 conversions, over grids, seven-parameter
    // shifts and plain translations.
    const Pair pairs[] = {{"LAMBIIE", "LAMB93", 44.0, -1.0}, {"NTF", "WGS84", 46.0, 2.0},
                          {"LV03", "WGS84", 46.2, 6.5},      {"BNG", "ED50UTM30", 51.0, -3.0},
                          {"LAMB72", "ED50UTM31", 50.2, 3.0}, {"OSGB36", "NTF", 50.5, -1.5},
                          {"CH1903", "BD72", 46.5, 6.8},     {"ED50UTM30", "LAMBIIE", 43.0, -1.8}};
    // The unit code given to DoCalcul: 5 for projections and 4 for systems, as in the test above.
    auto unit = [](CCoord* entry) { return entry->m_isProjection ? 5 : 4; };
    // The source points, made once from WGS 84.
    ASSERT_EQ(engine.LoadRegistry(), 0);
    std::vector<std::array<double, 2>> sources;
    for (const Pair& pair : pairs) {
        CCoord* source = engine.GetpCoordFromName(pair.from);
        ASSERT_NE(source, nullptr) << pair.from;
        for (int i = 0; i < 63; ++i) {
            // Makes a 7 × 9 grid of points for each pair. i/9 picks the row, 0.17° apart, and i%9
            // picks the column, 0.19° apart. For example, i = 20 gives lat0 + 0.34° and lon0 +
            // 0.38°. Each pair thus covers 1.02° by 1.52°.
            const double point[2] = {(pair.lat0 + 0.17 * (i / 9)) * kDeg, (pair.lon0 + 0.19 * (i % 9)) * kDeg};
            std::array<double, 2> in{NO_RESULT, NO_RESULT};
            double gamma = 0;
            engine.DoCalcul(point, engine.GetpCoordFromName("WGS84"), 4, ORIGIN_GREENWICH, in.data(), source,
                            unit(source), ORIGIN_GREENWICH, &gamma, 4);
            // Each source point must exist before any pivot change.
            ASSERT_LT(in[0], NO_RESULT);
            sources.push_back(in);
        }
    }
    // Each conversion as ground positions in metres.
    auto convert = [&] {
        EXPECT_EQ(engine.LoadRegistry(), 0);
        std::vector<std::array<double, 2>> out;
        for (std::size_t k = 0; k < sources.size(); ++k) {
            // Points are stored pair after pair, so k/63 finds the pair. For example, k = 130
            // belongs to pair 2, LV03 to WGS84.
            const Pair& pair = pairs[k / 63];
            CCoord* source = engine.GetpCoordFromName(pair.from);
            CCoord* target = engine.GetpCoordFromName(pair.to);
            std::array<double, 2> result{NO_RESULT, NO_RESULT};
            double gamma = 0;
            engine.DoCalcul(sources[k].data(), source, unit(source), ORIGIN_GREENWICH, result.data(), target,
                            unit(target), ORIGIN_GREENWICH, &gamma, 4);
            // Geographic results become ground metres. Latitude is multiplied by the radius, and
            // longitude by the radius and cos(latitude), since a radian of longitude shrinks
            // toward the poles; at 60° it counts half.
            if (!target->m_isProjection && result[0] < NO_RESULT)
                result = {result[0] * 6378137.0, result[1] * 6378137.0 * std::cos(result[0])};
            out.push_back(result);
        }
        return out;
    };
    const auto before = convert();
    double worst = 0;
    // Pivots are visited more than once and the run ends on WGS84, with a grid system (NTF) and
    // seven-parameter systems among them.
    for (const char* pivot : {"NTF", "ED50", "OSGB36", "WGS84", "OSGB36", "NTF", "ED50", "CH1903", "BD72", "WGS84"}) {
        SCOPED_TRACE(pivot);
        RebaseCatalogue(registry, systems, pivot);
        const auto after = convert();
        for (std::size_t k = 0; k < before.size(); ++k) {
            ASSERT_LT(after[k][0], NO_RESULT) << pairs[k / 63].from;
            // Ground distance between the point before and after the change; 1e-4 m is a tenth of
            // a millimetre.
            const double move = std::hypot(after[k][0] - before[k][0], after[k][1] - before[k][1]);
            EXPECT_LT(move, 1e-4) << pairs[k / 63].from << " -> " << pairs[k / 63].to;
            worst = std::max(worst, move);
        }
        // Shown parameters are decimals of at most six places.
        for (const std::string& name : systems)
            for (int i = 6; i < 13; ++i) {
                // Fields 6 to 12 hold the shown parameters toward the pivot.
                const std::string text = Field(Line(name), i);
                const std::size_t point = text.find('.');
                // The digits after the point number size - point - 1. For example, "1.2345678" has
                // 9 - 1 - 1 = 7 and fails.
                EXPECT_TRUE(point == std::string::npos || text.size() - point - 1 <= 6) << name << ": " << text;
            }
    }
    RecordProperty("worst_move_nm", std::to_string(worst * 1e9));
}

} // namespace
