// Published worked examples, forward and inverse, through DoCalcul.
//
// Sources: IOGP Guidance Note 7-2 (GN7-2) for the EPSG methods; Ordnance
// Survey, "A guide to coordinate systems in Great Britain", for the British
// National Grid; Snyder, "Map Projections: A Working Manual" (USGS PP 1395)
// for the types GN7-2 has no example of. The published coordinates are
// rounded; a result must lie within half their last digit plus 1 mm.
#include "EngineFixture.h"

#include <proj.h>

#include <cmath>

namespace {

using enginetest::EngineTest;
using enginetest::GroundDistance;
using enginetest::kDeg;

constexpr double kUsFoot = 1200.0 / 3937.0;

double Dms(double d, double m, double s)
{
    const double sign = d < 0 ? -1 : 1;
    return sign * (std::fabs(d) + m / 60 + s / 3600);
}

struct Example {
    const char* source;
    int ellipsoidCode;      // of the projection's system
    const char* projection; // code and parameters of the projection line
    double lat, lon;        // degrees
    double easting, northing;
    double tolerance;       // metres: half the last published digit, plus 1 mm
};

const Example kExamples[] = {
    {"OS guide, annex C: British National Grid", 9, "9,0.9996012717,0,-2,49,400000,-100000",
     Dms(52, 39, 27.2531), Dms(1, 43, 4.5177), 651409.903, 313177.270, 0.0015},
    {"GN7-2 EPSG 9801: JAD69 / Jamaica National Grid", 0, "34,1,0,-77,18,250000,150000",
     Dms(17, 55, 55.80), -Dms(76, 56, 37.26), 255966.58, 142493.51, 0.006},
    {"GN7-2 EPSG 9802: NAD27 / Texas South Central (US feet)", 0,
     "4,28\xC2\xB0" "23',30\xC2\xB0" "17',-99,27\xC2\xB0" "50',609601.2192024384,0",
     28.5, -96, 2963503.91 * kUsFoot, 254759.80 * kUsFoot, 0.005 * kUsFoot + 0.001},
    {"GN7-2 EPSG 9805: Pulkovo 1942 / Mercator Caspian Sea", 15, "5,0,0,51,42,0,0",
     53, 53, 165704.29, 5171848.07, 0.006},
    {"GN7-2 EPSG 9829: WGS 84 / Australian Antarctic Polar Stereographic", 12,
     "6,0,0,70,-71,6000000,6000000", -75, 120, 7255380.79, 7053389.56, 0.006},
    {"GN7-2 EPSG 9820: ETRS89 / LAEA Europe", 8, "11,0,0,10,52,4321000,3210000",
     50, 5, 3962799.45, 2999718.85, 0.006},
    {"GN7-2 EPSG 9840: WGS 84 / Orthographic", 12, "14,0,0,5,55,0,0",
     Dms(53, 48, 33.82), Dms(2, 7, 46.38), -189011.711, -128640.567, 0.0015},
    {"Snyder p. 292: Albers, Clarke 1866", 0, "3,29.5,45.5,-96,23,0,0",
     35, -75, 1885472.7, 1535925.0, 0.051},
    {"Snyder p. 295: Polyconic, Clarke 1866", 0, "7,0,0,-96,30,0,0",
     40, -75, 1776774.5, 1319657.8, 0.051},
};

class ProjectionExamples : public EngineTest, public ::testing::WithParamInterface<Example> {};

TEST_P(ProjectionExamples, ForwardAndInverse)
{
    const Example& ex = GetParam();
    Write("SYS", "System,0,SYS," + std::to_string(ex.ellipsoidCode) + ",0,0,0,0,0");
    const std::string projection = ex.projection;
    const std::size_t comma = projection.find(',');
    Write("PROJ", "Projection," + projection.substr(0, comma) + ",SYS," + std::to_string(ex.ellipsoidCode) +
                      ",0,0" + projection.substr(comma));
    SetPivot("SYS");
    ASSERT_EQ(engine.LoadRegistry(), 0);

    const double geographic[2] = {ex.lat * kDeg, ex.lon * kDeg};
    double projected[2];
    ASSERT_TRUE(Convert("SYS", geographic, "PROJ", projected)) << ex.source;
    EXPECT_NEAR(projected[0], ex.easting, ex.tolerance) << ex.source;
    EXPECT_NEAR(projected[1], ex.northing, ex.tolerance) << ex.source;

    // Inverse of the published coordinates: back to the published point.
    const double published[2] = {ex.easting, ex.northing};
    double back[2];
    ASSERT_TRUE(Convert("PROJ", published, "SYS", back)) << ex.source;
    EXPECT_LT(GroundDistance(back[0], back[1], geographic[0], geographic[1]), ex.tolerance) << ex.source;

    // Inverse of our own result closes to 1 mm (PROJ's authalic latitude
    // series keeps the equal-area inverses from closing to 1e-9 degree).
    ASSERT_TRUE(Convert("PROJ", projected, "SYS", back));
    EXPECT_LT(GroundDistance(back[0], back[1], geographic[0], geographic[1]), 0.001) << ex.source;
}

INSTANTIATE_TEST_SUITE_P(Published, ProjectionExamples, ::testing::ValuesIn(kExamples));

// Types whose parameters are checked against the EPSG definition of a real
// grid rather than a printed example.
using ProjectionDefinitions = EngineTest;

// Converts (lon, lat) in degrees with a PROJ string, as a reference.
bool ProjForward(const char* definition, double lonDeg, double latDeg, double* x, double* y)
{
    PJ* pj = proj_create(PJ_DEFAULT_CTX, definition);
    if (!pj)
        return false;
    PJ_COORD c = proj_trans(pj, PJ_FWD, proj_coord(lonDeg * kDeg, latDeg * kDeg, 0, 0));
    proj_destroy(pj);
    *x = c.xy.x;
    *y = c.xy.y;
    return std::isfinite(*x);
}

TEST_F(ProjectionDefinitions, Lambert72EqualsTheEquivalentTwoParallelGrid)
{
    // EPSG 31300 (method 9803, grid turned by 29.2985") and EPSG 31370 (plain
    // 2SP, central meridian moved accordingly) give the same grid.
    LoadStarter();
    const char* lambert2008 = "+proj=lcc +lat_0=90 +lon_0=4.36748666666667 +lat_1=51.1666672333333 "
                              "+lat_2=49.8333339 +x_0=150000.013 +y_0=5400088.438 +ellps=intl";
    for (double lat = 49.5; lat <= 51.5; lat += 0.5) {
        for (double lon = 2.5; lon <= 6.5; lon += 1) {
            const double point[2] = {lat * kDeg, lon * kDeg};
            double ours[2], x, y;
            ASSERT_TRUE(Convert("BD72", point, "LAMB72", ours));
            ASSERT_TRUE(ProjForward(lambert2008, lon, lat, &x, &y));
            EXPECT_NEAR(ours[0], x, 0.001) << lat << " " << lon;
            EXPECT_NEAR(ours[1], y, 0.001) << lat << " " << lon;
        }
    }
}

TEST_F(ProjectionDefinitions, StarterGridsMatchTheirEpsgDefinitions)
{
    LoadStarter();
    const struct {
        const char* system;
        const char* entry;
        const char* epsg; // PROJ's rendering of the EPSG projected CRS, without datum
        double lat, lon;
    } grids[] = {
        {"NTF", "LAMBIIE", "+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=0 +k_0=0.99987742 +x_0=600000 +y_0=2200000 +ellps=clrk80ign +pm=paris", 45.2, 5.7},
        {"NTF", "LAMBIV", "+proj=lcc +lat_1=42.165 +lat_0=42.165 +lon_0=0 +k_0=0.99994471 +x_0=234.358 +y_0=185861.369 +ellps=clrk80ign +pm=paris", 42.0, 9.0},
        {"RGF93", "LAMB93", "+proj=lcc +lat_0=46.5 +lon_0=3 +lat_1=49 +lat_2=44 +x_0=700000 +y_0=6600000 +ellps=GRS80", 48.85, 2.35},
        {"RGF93", "CC46", "+proj=lcc +lat_0=46 +lon_0=3 +lat_1=45.25 +lat_2=46.75 +x_0=1700000 +y_0=5200000 +ellps=GRS80", 45.9, 6.1},
        {"ED50", "ED50UTM31", "+proj=utm +zone=31 +ellps=intl", 43.3, 5.4},
        {"WGS84", "UTM33N", "+proj=utm +zone=33 +ellps=WGS84", 41.9, 12.5},
        {"CH1903", "LV03", "+proj=somerc +lat_0=46.9524055555556 +lon_0=7.43958333333333 +k_0=1 +x_0=600000 +y_0=200000 +ellps=bessel", 46.2, 6.15},
        {"OSGB36", "BNG", "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy", 55.95, -3.19},
    };
    for (const auto& g : grids) {
        const double point[2] = {g.lat * kDeg, g.lon * kDeg};
        double ours[2], x, y;
        ASSERT_TRUE(Convert(g.system, point, g.entry, ours)) << g.entry;
        // PROJ's +pm=paris wants longitudes from Greenwich too.
        ASSERT_TRUE(ProjForward(g.epsg, g.lon, g.lat, &x, &y)) << g.entry;
        EXPECT_NEAR(ours[0], x, 0.001) << g.entry;
        EXPECT_NEAR(ours[1], y, 0.001) << g.entry;
    }
}

TEST_F(ProjectionDefinitions, UtmZoneFromParametersOrFromAPoint)
{
    Write("WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0");
    Write("Z31", "UTM 31,1,WGS84,12,0,0,31,0,0");
    Write("Z31S", "UTM 31 sud,1,WGS84,12,0,0,-31,0,0");
    Write("ZPOINT", "UTM par un point,1,WGS84,12,0,0,0,2\xC2\xB0" "20'E,48\xC2\xB0" "50'S");
    Write("TM31", "TM 31,9,WGS84,12,0,0,0.9996,0,3,0,500000,0");
    Write("Z61", "Zone 61,1,WGS84,12,0,0,61,0,0");
    SetPivot("WGS84");
    ASSERT_EQ(engine.LoadRegistry(), 0);

    const double point[2] = {-20 * kDeg, 4.5 * kDeg};
    double utm[2], south[2], byPoint[2], tm[2];
    ASSERT_TRUE(Convert("WGS84", point, "Z31", utm));
    ASSERT_TRUE(Convert("WGS84", point, "Z31S", south));
    ASSERT_TRUE(Convert("WGS84", point, "ZPOINT", byPoint));
    ASSERT_TRUE(Convert("WGS84", point, "TM31", tm));
    EXPECT_NEAR(utm[0], tm[0], 1e-6);
    EXPECT_NEAR(utm[1], tm[1], 1e-6);
    EXPECT_NEAR(south[0], utm[0], 1e-6);
    EXPECT_NEAR(south[1], utm[1] + 10000000, 1e-6);
    EXPECT_NEAR(byPoint[0], south[0], 1e-6);
    EXPECT_NEAR(byPoint[1], south[1], 1e-6);
    double none[2];
    EXPECT_FALSE(Convert("WGS84", point, "Z61", none));
}

} // namespace
