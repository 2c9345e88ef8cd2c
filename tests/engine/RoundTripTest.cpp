// Round trips source -> target -> source for every pair of the starter
// catalogue, over a grid of points of western Europe.
//
// Across datums the way back from the pivot is the exact inverse of the
// catalogue's direction, so these pairs must close as tightly as pairs on
// one datum: to 1e-9 degree or 1 mm. (Chaining the Helmert transformations
// from height 0 each way, as plain 2D shifts do, misses by a few
// millimetres.)
#include "EngineFixture.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using enginetest::EngineTest;
using enginetest::GroundDistance;
using enginetest::kDeg;

using RoundTrip = EngineTest;

TEST_F(RoundTrip, EveryStarterPairCloses)
{
    LoadStarter();
    std::vector<CCoord*> entries;
    for (const auto& [name, entry] : engine.m_catalogue)
        entries.push_back(entry.get());
    ASSERT_EQ(entries.size(), 43u); // ED50's three national entries included

    double worst = 0;
    for (CCoord* source : entries) {
        // The grid in the source's own coordinates, from WGS 84 points.
        std::vector<std::array<double, 2>> grid;
        for (double lat = 41; lat <= 57; lat += 4) {
            for (double lon = -5; lon <= 9; lon += 3.5) {
                const double point[2] = {lat * kDeg, lon * kDeg};
                double in[2];
                if (Convert("WGS84", point, source->m_shortName.c_str(), in))
                    grid.push_back({in[0], in[1]});
            }
        }
        ASSERT_EQ(grid.size(), 25u) << source->m_shortName;

        for (CCoord* target : entries) {
            for (const auto& in : grid) {
                double there[2], back[2];
                ASSERT_TRUE(Convert(source->m_shortName.c_str(), in.data(), target->m_shortName.c_str(), there))
                    << source->m_shortName << " -> " << target->m_shortName;
                ASSERT_TRUE(Convert(target->m_shortName.c_str(), there, source->m_shortName.c_str(), back));
                const double miss = source->m_isProjection
                                        ? std::hypot(back[0] - in[0], back[1] - in[1])
                                        : GroundDistance(back[0], back[1], in[0], in[1]);
                const bool closeInAngle = !source->m_isProjection && std::fabs(back[0] - in[0]) <= 1e-9 * kDeg &&
                                          std::fabs(back[1] - in[1]) <= 1e-9 * kDeg;
                EXPECT_TRUE(closeInAngle || miss < 0.001)
                    << source->m_shortName << " -> " << target->m_shortName << " misses by " << miss << " m";
                worst = std::max(worst, miss);
            }
        }
    }
    RecordProperty("worst_miss_mm", std::to_string(worst * 1000));
}

TEST_F(RoundTrip, ParisOriginOnEitherSide)
{
    LoadStarter();
    const double parisLon = (2 + 20 / 60.0 + 14.025 / 3600) * kDeg;
    // The Panthéon, near the Paris meridian: longitude 0 from Paris is
    // 2°20'14.025" from Greenwich.
    const double fromParis[2] = {48.8462 * kDeg, 0.0};
    double greenwich[2];
    ASSERT_TRUE(Convert("NTF", fromParis, "NTF", greenwich, nullptr, ORIGIN_PARIS, ORIGIN_GREENWICH));
    EXPECT_NEAR(greenwich[1], parisLon, 1e-15);
    EXPECT_NEAR(greenwich[0], fromParis[0], 1e-15);

    double lambert[2], back[2];
    ASSERT_TRUE(Convert("NTF", fromParis, "LAMBIIE", lambert, nullptr, ORIGIN_PARIS));
    EXPECT_NEAR(lambert[0], 600000, 0.001); // on the zone's central meridian
    ASSERT_TRUE(Convert("LAMBIIE", lambert, "NTF", back, nullptr, ORIGIN_NONE, ORIGIN_PARIS));
    EXPECT_NEAR(back[1], 0, 1e-12);
    EXPECT_NEAR(back[0], fromParis[0], 1e-12);

    // West of Greenwich, counted from Paris, wraps into [-pi, pi].
    const double farWest[2] = {0, -179 * kDeg};
    double out[2];
    ASSERT_TRUE(Convert("WGS84", farWest, "WGS84", out, nullptr, ORIGIN_GREENWICH, ORIGIN_PARIS));
    EXPECT_NEAR(out[1], -179 * kDeg - parisLon + 2 * M_PI, 1e-12);
    EXPECT_GE(out[1], -M_PI);
}

TEST_F(RoundTrip, OutOfRangeAndWrongUnitsGiveNoResult)
{
    LoadStarter();
    CCoord* wgs = engine.GetpCoordFromName("WGS84");
    CCoord* lambert = engine.GetpCoordFromName("LAMB93");
    const double tooFarNorth[2] = {M_PI_2 + 1e-9, 0};
    double out[2] = {NO_RESULT, NO_RESULT};
    double gamma = 0;
    engine.DoCalcul(tooFarNorth, wgs, 4, 1, out, lambert, 5, 0, &gamma, 4);
    EXPECT_EQ(out[0], NO_RESULT);
    EXPECT_EQ(out[1], NO_RESULT);

    const double fine[2] = {0.8, 0.04};
    engine.DoCalcul(fine, wgs, 5, 1, out, lambert, 5, 0, &gamma, 4); // metres for a system
    EXPECT_EQ(out[0], NO_RESULT);
    engine.DoCalcul(fine, wgs, 4, 1, out, lambert, 4, 0, &gamma, 4); // radians for a projection
    EXPECT_EQ(out[0], NO_RESULT);
    engine.DoCalcul(fine, wgs, 4, 1, out, nullptr, 5, 0, &gamma, 4);
    EXPECT_EQ(out[0], NO_RESULT);
    EXPECT_EQ(gamma, 0);
    engine.DoCalcul(fine, wgs, 4, 1, out, lambert, 5, 0, &gamma, 4);
    EXPECT_NE(out[0], NO_RESULT);
}

} // namespace
