// Meridian convergence: its sign, which side it belongs to, and its value
// against PROJ's factors of the same projection.
#include "EngineFixture.h"

#include <proj.h>

namespace {

using enginetest::EngineTest;
using enginetest::kDeg;

// PROJ's convergence of a projection at (lon, lat) in degrees.
double FactorsConvergence(const char* definition, double lonDeg, double latDeg)
{
    PJ* pj = proj_create(PJ_DEFAULT_CTX, definition);
    EXPECT_NE(pj, nullptr) << definition;
    if (!pj)
        return NAN;
    const PJ_FACTORS f = proj_factors(pj, proj_coord(lonDeg * kDeg, latDeg * kDeg, 0, 0));
    proj_destroy(pj);
    return f.meridian_convergence;
}

using Convergence = EngineTest;

TEST_F(Convergence, SignAndSides)
{
    LoadStarter();
    const double n = std::sin(46.5 * kDeg); // close to LAMB93's cone constant
    const double east[2] = {46.5 * kDeg, 5 * kDeg};
    double out[2], gamma = 0;

    // System -> projection: the target's convergence, positive east of the
    // central meridian in the northern hemisphere.
    ASSERT_TRUE(Convert("RGF93", east, "LAMB93", out, &gamma));
    EXPECT_NEAR(gamma, n * 2 * kDeg, 0.002 * kDeg);
    const double lambert[2] = {out[0], out[1]};

    // Projection -> system: the source's convergence at the source point.
    double gammaBack = 0;
    ASSERT_TRUE(Convert("LAMB93", lambert, "WGS84", out, &gammaBack));
    EXPECT_NEAR(gammaBack, gamma, 1e-12);

    // Projection -> projection: the target's, not the source's.
    ASSERT_TRUE(Convert("LAMB93", lambert, "UTM31N", out, &gamma));
    EXPECT_NEAR(gamma, std::atan(std::tan(2 * kDeg) * std::sin(46.5 * kDeg)), 1e-4);
    ASSERT_TRUE(Convert("LAMB93", lambert, "ED50UTM30", out, &gamma));
    EXPECT_NEAR(gamma, std::atan(std::tan(8 * kDeg) * std::sin(46.5 * kDeg)), 2e-3)
        << "8 degrees east of zone 30's meridian";

    // Between systems there is none.
    gamma = 1;
    ASSERT_TRUE(Convert("NTF", east, "WGS84", out, &gamma));
    EXPECT_EQ(gamma, 0);
}

TEST_F(Convergence, MatchesProjFactors)
{
    // Closed forms (conic, transverse Mercator) and PROJ's own factors (the
    // other types) against proj_factors of the same projection.
    Write("WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0");
    Write("NTF", "NTF,0,NTF,-1,6378249.2,6356515,-168,-60,320");
    SetPivot("WGS84");
    const struct {
        const char* entry;
        const char* line;
        const char* proj;
    } cases[] = {
        {"LCC", "Lambert,4,WGS84,12,0,0,49,44,3,46.5,700000,6600000",
         "+proj=lcc +lat_1=49 +lat_2=44 +lat_0=46.5 +lon_0=3 +ellps=WGS84"},
        {"LCC1", "Lambert 1SP,34,NTF,-1,6378249.2,6356515,0.99987742,0,2.337229166666667,46.8,600000,2200000",
         "+proj=lcc +lat_1=46.8 +lat_0=46.8 +k_0=0.99987742 +lon_0=2.337229166666667 +ellps=clrk80ign"},
        {"TM", "TM,9,WGS84,12,0,0,0.9996,0,9,0,500000,0", "+proj=tmerc +lon_0=9 +k=0.9996 +ellps=WGS84"},
        {"UTM", "UTM,1,WGS84,12,0,0,31,0,0", "+proj=utm +zone=31 +ellps=WGS84"},
        {"ALBERS", "Albers,3,WGS84,12,0,0,43,49,3,46,0,0",
         "+proj=aea +lat_1=43 +lat_2=49 +lat_0=46 +lon_0=3 +ellps=WGS84"},
        {"STEREO", "Stereo,6,WGS84,12,0,0,0,0,-45,70,0,0",
         "+proj=stere +lat_0=90 +lat_ts=70 +lon_0=-45 +ellps=WGS84"},
        {"SWISS", "Swiss,31,WGS84,12,0,0,0,0,7.5,46.9,600000,200000",
         "+proj=somerc +lat_0=46.9 +lon_0=7.5 +k_0=1 +ellps=WGS84"},
    };
    for (const auto& c : cases)
        Write(c.entry, c.line);
    ASSERT_EQ(engine.LoadRegistry(), 0);

    for (const auto& c : cases) {
        for (double lat = 42; lat <= 52; lat += 5) {
            for (double lon = -4; lon <= 11; lon += 5) {
                const double point[2] = {lat * kDeg, lon * kDeg};
                const std::string from = std::string(c.entry) == "LCC1" ? "NTF" : "WGS84";
                double out[2], gamma = 0;
                ASSERT_TRUE(Convert(from.c_str(), point, c.entry, out, &gamma)) << c.entry;
                // The converted point, on the projection's own system.
                double geographic[2];
                ASSERT_TRUE(Convert(from.c_str(), point, from.c_str(), geographic));
                const double expected = FactorsConvergence(c.proj, geographic[1] / kDeg, geographic[0] / kDeg);
                EXPECT_NEAR(gamma, expected, 1e-9) << c.entry << " at " << lat << ", " << lon;
            }
        }
    }

    // North polar stereographic: the convergence is the longitude from the
    // meridian below the pole.
    const double point[2] = {80 * kDeg, -15 * kDeg};
    double out[2], gamma = 0;
    ASSERT_TRUE(Convert("WGS84", point, "STEREO", out, &gamma));
    EXPECT_NEAR(gamma, 30 * kDeg, 1e-9);
}

TEST_F(Convergence, APointOffTheMapDoesNotSpoilTheNextOne)
{
    // PROJ keeps a failed call's error on the projection; the convergence of
    // the next, valid point must not read it as its own.
    Write("WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0");
    Write("ORTHO", "Ortho,14,WGS84,12,0,0,0,0,10,50,0,0");
    SetPivot("WGS84");
    ASSERT_EQ(engine.LoadRegistry(), 0);

    const double valid[2] = {52 * kDeg, 12 * kDeg};
    double out[2], before = 0, after = 0;
    ASSERT_TRUE(Convert("WGS84", valid, "ORTHO", out, &before));
    EXPECT_GT(std::fabs(before), 1e-3);
    const double xy[2] = {out[0], out[1]};

    const double farSide[2] = {-40 * kDeg, -170 * kDeg};
    EXPECT_FALSE(Convert("WGS84", farSide, "ORTHO", out));
    ASSERT_TRUE(Convert("WGS84", valid, "ORTHO", out, &after));
    EXPECT_EQ(after, before);

    // The same for the source side, after an inverse that failed.
    const double offDisc[2] = {1e8, 1e8};
    EXPECT_FALSE(Convert("ORTHO", offDisc, "WGS84", out));
    ASSERT_TRUE(Convert("ORTHO", xy, "WGS84", out, &after));
    EXPECT_NEAR(after, before, 1e-9);
}

} // namespace
