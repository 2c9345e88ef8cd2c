// Heights against PROJ's cs2cs on the same operations: ellipsoidal heights
// and EGM96 altitudes on one datum, and seven-parameter shifts between two
// systems that carry the height.
#include "EngineFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using enginetest::EngineTest;
using enginetest::GroundDistance;
using enginetest::kDeg;

constexpr char kEgm96[] = "egm96_15.gtx";

// The catalogue's OSGB36 and BD72 parameters as PROJ CRSs (position vector).
const char kOsgb36[] =
    "+proj=longlat +ellps=airy +towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489 +type=crs";
const char kBd72[] =
    "+proj=longlat +ellps=intl +towgs84=-106.8686,52.2978,-103.7239,0.3366,-0.457,1.8422,-1.2747 +type=crs";

struct Point {
    double lat, lon, h; // degrees, metres
};

// Runs cs2cs --3d; each side's axis order is given (latitude first or not).
std::vector<Point> RunCs2cs(const std::string& from, bool fromLatFirst, const std::string& to, bool toLatFirst,
                            const std::vector<Point>& points)
{
    const std::string input = ::testing::TempDir() + "engine-cs2cs-heights-" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream file(input);
        file.precision(17);
        for (const Point& p : points)
            file << (fromLatFirst ? p.lat : p.lon) << ' ' << (fromLatFirst ? p.lon : p.lat) << ' ' << p.h << '\n';
    }
    std::vector<Point> results;
    FILE* pipe = popen(("cs2cs --3d -f %.12f " + from + " +to " + to + " " + input).c_str(), "r");
    if (!pipe)
        return results;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        double a, b, h;
        if (in >> a >> b >> h)
            results.push_back(toLatFirst ? Point{a, b, h} : Point{b, a, h});
    }
    pclose(pipe);
    std::remove(input.c_str());
    return results;
}

bool HaveCs2csWithEgm96()
{
    return std::system("echo '45 5 0' | cs2cs EPSG:4979 EPSG:4326+5773 2>/dev/null | grep -q '45'") == 0;
}

using Heights = EngineTest;

TEST_F(Heights, AgreeWithCs2csWithinAMillimetre)
{
    if (!HaveCs2csWithEgm96())
        GTEST_SKIP() << "cs2cs or the EGM96 grid is not installed";
    LoadStarterWithoutGrids();
    ASSERT_TRUE(engine.GeoidFound(kEgm96));
    const std::vector<Point> points = {
        {48.8583, 2.2945, 100}, {51.5, -0.12, 0}, {50.8, 4.3, 2000}, {43.3, -1.9, -35.5}, {56.1234567, -3.9876543, 1234.567},
    };
    const struct {
        const char* from;
        const char* fromHeight;
        const char* to;
        const char* toHeight;
        std::string cs2csFrom;
        bool fromLatFirst;
        std::string cs2csTo;
        bool toLatFirst;
    } cases[] = {
        {"WGS84", "ELL", "WGS84", kEgm96, "EPSG:4979", true, "EPSG:4326+5773", true},
        {"WGS84", kEgm96, "WGS84", "ELL", "EPSG:4326+5773", true, "EPSG:4979", true},
        {"OSGB36", "ELL", "BD72", "ELL", kOsgb36, false, kBd72, false},
        {"BD72", "ELL", "OSGB36", "ELL", kBd72, false, kOsgb36, false},
        {"OSGB36", "ELL", "WGS84", kEgm96, kOsgb36, false, "EPSG:4326+5773", true},
        {"WGS84", kEgm96, "OSGB36", "ELL", "EPSG:4326+5773", true, kOsgb36, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.fromHeight + " -> " + c.to + " " + c.toHeight);
        const std::vector<Point> expected = RunCs2cs(c.cs2csFrom, c.fromLatFirst, c.cs2csTo, c.toLatFirst, points);
        ASSERT_EQ(expected.size(), points.size());
        CCoord* s = Entry(c.from);
        CCoord* t = Entry(c.to);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double in[3] = {points[i].lat * kDeg, points[i].lon * kDeg, points[i].h};
            double out[3] = {NO_RESULT, NO_RESULT, NO_RESULT};
            double gamma = 0;
            engine.DoCalcul(in, s, 4, ORIGIN_GREENWICH, c.fromHeight, out, t, 4, ORIGIN_GREENWICH, c.toHeight, &gamma, 4);
            ASSERT_NE(out[2], NO_RESULT) << i;
            EXPECT_LT(GroundDistance(out[0], out[1], expected[i].lat * kDeg, expected[i].lon * kDeg), 0.001) << i;
            EXPECT_NEAR(out[2], expected[i].h, 0.001) << i;
        }
    }
}

// A point through a projection keeps its height; a geoid that is not found,
// or a height that is no number, gives no height but the point all the same.
TEST_F(Heights, ThroughProjectionsAndWithoutAGeoid)
{
    LoadStarterWithoutGrids();
    const double in[3] = {48.8583 * kDeg, 2.2945 * kDeg, 100};
    double xy[3] = {NO_RESULT, NO_RESULT, NO_RESULT};
    double gamma = 0;
    engine.DoCalcul(in, Entry("WGS84"), 4, ORIGIN_GREENWICH, "ELL", xy, Entry("LAMB93"), 5, ORIGIN_NONE, "ELL", &gamma, 4);
    ASSERT_NE(xy[2], NO_RESULT);
    EXPECT_NEAR(xy[2], 100, 1e-6);
    double back[3] = {NO_RESULT, NO_RESULT, NO_RESULT};
    engine.DoCalcul(xy, Entry("LAMB93"), 5, ORIGIN_NONE, "ELL", back, Entry("WGS84"), 4, ORIGIN_GREENWICH, "ELL", &gamma, 4);
    EXPECT_LT(GroundDistance(back[0], back[1], in[0], in[1]), 1e-6);
    EXPECT_NEAR(back[2], 100, 1e-6);

    EXPECT_FALSE(engine.GeoidFound("absent_geoid.gtx"));
    EXPECT_FALSE(engine.GeoidFound("egm96_15.gtx +proj=noop"));
    double out[3] = {NO_RESULT, NO_RESULT, NO_RESULT};
    engine.DoCalcul(in, Entry("WGS84"), 4, ORIGIN_GREENWICH, "absent_geoid.gtx", out, Entry("ED50"), 4,
                    ORIGIN_GREENWICH, "ELL", &gamma, 4);
    EXPECT_NE(out[0], NO_RESULT);
    EXPECT_EQ(out[2], NO_RESULT);
    const double nan[3] = {in[0], in[1], std::nan("")};
    engine.DoCalcul(nan, Entry("WGS84"), 4, ORIGIN_GREENWICH, "ELL", out, Entry("ED50"), 4, ORIGIN_GREENWICH, "ELL",
                    &gamma, 4);
    EXPECT_NE(out[0], NO_RESULT);
    EXPECT_EQ(out[2], NO_RESULT);
}

} // namespace
