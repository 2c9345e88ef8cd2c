// Shift grids: the starter NTF through ntf_r93.gsb against cs2cs running the
// official grid, round trips through the grid, and the fall back to the
// parameters outside the grid or without the grid file.
#include "EngineFixture.h"
#include "support/MissingTool.h"

#include <proj.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using enginetest::EngineTest;
using enginetest::ReadFixture;
using enginetest::GroundDistance;
using enginetest::kDeg;

// One point of the fixture, degrees and metres.
struct GridPoint {
    double ntfLat, ntfLon, rgfLat, rgfLon, l2eX, l2eY, l93X, l93Y;
};

std::vector<GridPoint> ReadGridPoints()
{
    return ReadFixture<GridPoint>("ntf_grid_points.txt", [](std::istream& in, GridPoint& p) {
        return bool(in >> p.ntfLat >> p.ntfLon >> p.rgfLat >> p.rgfLon >> p.l2eX >> p.l2eY >> p.l93X >> p.l93Y);
    });
}

class GridShift : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (!engine.GridFound("ntf_r93.gsb"))
            SKIP_WITHOUT("PROJ's grid ntf_r93.gsb");
    }
};

constexpr double kOfficial = 0.01;      // metres from cs2cs with the grid
constexpr double kRoundTrip = 0.0001;   // metres

TEST_F(GridShift, NtfToRgf93AgreesWithTheOfficialGrid)
{
    LoadStarter();
    const std::vector<GridPoint> points = ReadGridPoints();
    ASSERT_EQ(points.size(), 1000u);
    double worstGeographic = 0, worstLambert = 0, worstBack = 0;
    for (const GridPoint& p : points) {
        const double ntf[2] = {p.ntfLat * kDeg, p.ntfLon * kDeg};
        double rgf[2], back[2];
        ASSERT_TRUE(Convert("NTF", ntf, "RGF93", rgf));
        EXPECT_FALSE(engine.GridFellBack()) << p.ntfLat << ", " << p.ntfLon;
        worstGeographic = std::max(worstGeographic, GroundDistance(rgf[0], rgf[1], p.rgfLat * kDeg, p.rgfLon * kDeg));
        ASSERT_TRUE(Convert("RGF93", rgf, "NTF", back));
        EXPECT_FALSE(engine.GridFellBack());
        worstBack = std::max(worstBack, GroundDistance(back[0], back[1], ntf[0], ntf[1]));

        const double l2e[2] = {p.l2eX, p.l2eY};
        double l93[2], l2eBack[2];
        ASSERT_TRUE(Convert("LAMBIIE", l2e, "LAMB93", l93));
        worstLambert = std::max(worstLambert, std::hypot(l93[0] - p.l93X, l93[1] - p.l93Y));
        ASSERT_TRUE(Convert("LAMB93", l93, "LAMBIIE", l2eBack));
        worstBack = std::max(worstBack, std::hypot(l2eBack[0] - p.l2eX, l2eBack[1] - p.l2eY));
    }
    EXPECT_LT(worstGeographic, kOfficial);
    EXPECT_LT(worstLambert, kOfficial);
    EXPECT_LT(worstBack, kRoundTrip);
    RecordProperty("worst_geographic_mm", std::to_string(worstGeographic * 1000));
    RecordProperty("worst_lambert_mm", std::to_string(worstLambert * 1000));
    RecordProperty("worst_round_trip_mm", std::to_string(worstBack * 1000));
}

// The starter LV03 through CH1903's grid to ETRS89, the pivot's frame: the
// official chain, written here for PROJ, which finds the grid under another
// name than its database gives.
TEST_F(GridShift, Lv03FollowsTheSwissGrid)
{
    if (!engine.GridFound("CHENYX06_etrs.gsb"))
        SKIP_WITHOUT("PROJ's grid CHENYX06_etrs.gsb");
    LoadStarter();
    PJ* official = proj_create(PJ_DEFAULT_CTX,
                               "+proj=pipeline +step +inv +proj=somerc +lat_0=46.9524055555556 "
                               "+lon_0=7.43958333333333 +k_0=1 +x_0=600000 +y_0=200000 +ellps=bessel "
                               "+step +proj=hgridshift +grids=CHENYX06_etrs.gsb");
    ASSERT_NE(official, nullptr);
    double worst = 0;
    for (double x = 500000; x <= 820000; x += 40000)
        for (double y = 80000; y <= 280000; y += 25000) {
            const double lv03[2] = {x, y};
            double out[2];
            ASSERT_TRUE(Convert("LV03", lv03, "WGS84", out));
            ASSERT_FALSE(engine.GridFellBack()) << x << ", " << y;
            const PJ_COORD expected = proj_trans(official, PJ_FWD, proj_coord(x, y, 0, 0));
            worst = std::max(worst, GroundDistance(out[0], out[1], expected.lp.phi, expected.lp.lam));
        }
    proj_destroy(official);
    EXPECT_LT(worst, 0.001);
    RecordProperty("worst_mm", std::to_string(worst * 1000));
}

// NTF by its parameters alone, to compare the fall back with.
constexpr const char* kNtfParameters = "NTF,0,NTFP,-1,6378249.2,6356515,-168,-60,320";

TEST_F(GridShift, OutsideTheGridTheParametersServeAndSaySo)
{
    LoadStarter();
    Write("NTFP", kNtfParameters);
    ASSERT_EQ(engine.LoadRegistry(), 0);
    const struct {
        double lat, lon;
        bool inGrid;
    } cases[] = {{48.85, 2.35, true}, {55.0, 2.0, false}, {40.0, -3.0, false}, {46.0, 12.0, false}};
    for (const auto& c : cases) {
        const double in[2] = {c.lat * kDeg, c.lon * kDeg};
        double gridded[2], parameters[2];
        ASSERT_TRUE(Convert("NTFP", in, "WGS84", parameters));
        EXPECT_FALSE(engine.GridFellBack()) << "a system without a grid never falls back";
        for (const char* target : {"WGS84", "ED50", "LAMB93"}) {
            double expected[2];
            ASSERT_TRUE(Convert("NTFP", in, target, expected));
            ASSERT_TRUE(Convert("NTF", in, target, gridded)) << c.lat << ", " << c.lon << " to " << target;
            EXPECT_EQ(engine.GridFellBack(), !c.inGrid) << c.lat << ", " << c.lon << " to " << target;
            const double apart = std::string(target) == "LAMB93"
                                     ? std::hypot(gridded[0] - expected[0], gridded[1] - expected[1])
                                     : GroundDistance(gridded[0], gridded[1], expected[0], expected[1]);
            if (c.inGrid)
                EXPECT_GT(apart, 0.5) << "the grid differs from the parameters by metres";
            else
                EXPECT_LT(apart, 1e-6) << c.lat << ", " << c.lon << " to " << target;
        }
        // Towards NTF the same, and the way back closes either way.
        double back[2];
        ASSERT_TRUE(Convert("WGS84", parameters, "NTF", gridded));
        EXPECT_EQ(engine.GridFellBack(), !c.inGrid);
        ASSERT_TRUE(Convert("NTF", gridded, "WGS84", back));
        EXPECT_LT(GroundDistance(back[0], back[1], parameters[0], parameters[1]), kRoundTrip);
    }
}

// Near the edges of the grid a point may go one way through the grid and
// come back by the parameters: the way back must take the same way, or the
// round trip misses by metres. (Within the few metres by which the grid and
// the parameters differ, right at the edge or its image, the two ways
// overlap and no choice closes every round trip.)
TEST_F(GridShift, RoundTripsCloseNearTheEdgesOfTheGrid)
{
    LoadStarter();
    constexpr double kSouth = 41, kNorth = 52, kWest = -5.5, kEast = 10; // the nodes of ntf_r93.gsb
    // 200 m to 1 km off the edge, beyond the shift of about 100 m between
    // the two sides of the grid.
    const double offsets[] = {-0.01, -0.003, 0.003, 0.01};
    std::vector<std::array<double, 2>> points;
    for (double t = 0.005; t < 1; t += 0.01) // the corners left out: they lie on two edges
        for (double d : offsets) {
            points.push_back({kSouth + d, kWest + t * (kEast - kWest)});
            points.push_back({kNorth + d, kWest + t * (kEast - kWest)});
            points.push_back({kSouth + t * (kNorth - kSouth), kWest + d});
            points.push_back({kSouth + t * (kNorth - kSouth), kEast + d});
        }
    // Some tens of metres inside the western edge, where PROJ's inverse grid
    // step fails for the way back.
    for (const auto& [lat, lon] : {std::pair{46.39, -5.4997}, {41.836, -5.4997}, {47.93, -5.5008}, {43.618, -5.5003}})
        points.push_back({lat, lon});
    int throughGrid = 0, byParameters = 0;
    for (const auto& [lat, lon] : points)
        for (const auto& [from, to] : {std::pair{"NTF", "RGF93"}, std::pair{"RGF93", "NTF"}}) {
            const double in[2] = {lat * kDeg, lon * kDeg};
            double there[2], back[2];
            ASSERT_TRUE(Convert(from, in, to, there));
            ++(engine.GridFellBack() ? byParameters : throughGrid);
            ASSERT_TRUE(Convert(to, there, from, back));
            EXPECT_LT(GroundDistance(back[0], back[1], in[0], in[1]), kRoundTrip)
                << from << " -> " << to << " at " << lat << ", " << lon;
        }
    EXPECT_GT(throughGrid, 1000);
    EXPECT_GT(byParameters, 1000);
}

TEST_F(GridShift, AMissingOrUnusableGridFallsBackToTheParameters)
{
    Write("WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0");
    Write("RGF93", "RGF93,0,RGF93,8,0,0,0,0,0");
    Write("NTFP", kNtfParameters);
    const char* const lines[] = {
        "NTF,0,X,-1,6378249.2,6356515,-168,-60,320,0,0,0,0,no_such_grid.gsb,RGF93", // no file
        "NTF,0,X,-1,6378249.2,6356515,-168,-60,320,0,0,0,0,ntf_r93.gsb,NOSUCH",     // no such system
        "NTF,0,X,-1,6378249.2,6356515,-168,-60,320,0,0,0,0,ntf_r93.gsb +proj=noop,RGF93", // not a name
    };
    SetPivot("WGS84");
    const double paris[2] = {48.85 * kDeg, 2.35 * kDeg};
    for (const char* line : lines) {
        Write("X", line);
        ASSERT_EQ(engine.LoadRegistry(), 0);
        double expected[2], out[2];
        ASSERT_TRUE(Convert("NTFP", paris, "RGF93", expected));
        ASSERT_TRUE(Convert("X", paris, "RGF93", out)) << line;
        EXPECT_TRUE(engine.GridFellBack()) << line;
        EXPECT_LT(GroundDistance(out[0], out[1], expected[0], expected[1]), 1e-6) << line;
    }
    // Without a system to lead to, or with blanks, no grid is named at all.
    Write("X", "NTF,0,X,-1,6378249.2,6356515,-168,-60,320,0,0,0,0,ntf_r93.gsb, ");
    ASSERT_EQ(engine.LoadRegistry(), 0);
    double out[2];
    ASSERT_TRUE(Convert("X", paris, "RGF93", out));
    EXPECT_FALSE(engine.GridFellBack());
}

TEST_F(GridShift, GridsAreFoundWherePROJLooksAndBesideTheProgram)
{
    EXPECT_TRUE(engine.GridFound("ntf_r93.gsb"));
    EXPECT_FALSE(engine.GridFound("no_such_grid.gsb"));
    EXPECT_FALSE(engine.GridFound(""));
    EXPECT_FALSE(engine.GridFound(nullptr));
    EXPECT_FALSE(engine.GridFound("ntf_r93.gsb +proj=noop"));

    // A copy beside the test program, under a name PROJ does not know.
    const std::string name = "beside_program_" + std::to_string(getpid()) + ".gsb";
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string folder = self;
    folder.erase(folder.rfind('/'));
    const std::string copy = folder + "/" + name;
    {
        std::ifstream from("/usr/share/proj/ntf_r93.gsb", std::ios::binary);
        if (!from)
            SKIP_WITHOUT("/usr/share/proj/ntf_r93.gsb");
        std::ofstream to(copy, std::ios::binary);
        to << from.rdbuf();
    }
    CRivuzodion fresh;
    EXPECT_TRUE(fresh.GridFound(name.c_str()));
    std::remove(copy.c_str());
}

// A grid is a file name, found the same from any folder, and only a
// regular file: a path, a device, a pipe or a folder never reaches PROJ (a
// pipe would block the run, a device feed it other data).
TEST_F(GridShift, OnlyRegularFilesNamedPlainlyAreGrids)
{
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string folder = self;
    folder.erase(folder.rfind('/'));
    const std::string tag = std::to_string(getpid());
    const std::string fifo = "fifo_" + tag + ".gsb", dir = "dir_" + tag + ".gsb", here = "here_" + tag + ".gsb";
    ASSERT_EQ(mkfifo((folder + "/" + fifo).c_str(), 0600), 0);
    ASSERT_EQ(mkdir((folder + "/" + dir).c_str(), 0700), 0);
    // A real grid in the current folder only, which must not count.
    const std::string previous = std::filesystem::current_path().string();
    const std::string elsewhere = testing::TempDir() + "/grid_cwd_" + tag;
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    {
        std::ifstream from("/usr/share/proj/ntf_r93.gsb", std::ios::binary);
        std::ofstream to(elsewhere + "/" + here, std::ios::binary);
        to << from.rdbuf();
    }
    ASSERT_EQ(chdir(elsewhere.c_str()), 0);
    const struct {
        std::string name;
        bool found;
    } cases[] = {
        {"ntf_r93.gsb", true},
        {"NTF_R93.GSB", true},             // letter case aside
        {"fr_ign_ntf_r93.tif", true},      // PROJ's name of the installed ntf_r93.gsb
        {"/usr/share/proj/ntf_r93.gsb", false},
        {"../proj/ntf_r93.gsb", false},
        {"/dev/stdin", false},
        {"/dev/zero", false},
        {fifo, false},
        {dir, false},
        {here, false},                     // in the current folder only
        {"./" + here, false},
        {"..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.GridFound(c.name.c_str()), c.found) << c.name;
    // A catalogue naming the pipe converts by the parameters, and at once.
    Write("WGS84", "WGS 84,0,WGS84,12,0,0,0,0,0");
    Write("RGF93", "RGF93,0,RGF93,8,0,0,0,0,0");
    Write("X", "NTF,0,X,-1,6378249.2,6356515,-168,-60,320,0,0,0,0," + fifo + ",RGF93");
    SetPivot("WGS84");
    ASSERT_EQ(engine.LoadRegistry(), 0);
    const double paris[2] = {48.85 * kDeg, 2.35 * kDeg};
    double out[2];
    EXPECT_TRUE(Convert("X", paris, "RGF93", out));
    EXPECT_EQ(engine.GridFallBackReason(), GRID_NOT_FOUND);

    EXPECT_EQ(chdir(previous.c_str()), 0);
    std::remove((elsewhere + "/" + here).c_str());
    rmdir(elsewhere.c_str());
    std::remove((folder + "/" + fifo).c_str());
    rmdir((folder + "/" + dir).c_str());
}

// The Swiss grid EPSG names as PROJ's GeoTIFF is found as the NTv2 file
// installed under its older name, in another letter case.
TEST_F(GridShift, AGridIsFoundUnderItsOtherNames)
{
    if (!std::ifstream("/usr/share/proj/CHENYX06_etrs.gsb"))
        GTEST_SKIP() << "CHENYX06_etrs.gsb is not in /usr/share/proj";
    EXPECT_TRUE(engine.GridFound("ch_swisstopo_CHENyx06_ETRS.tif"));
    EXPECT_TRUE(engine.GridFound("CHENyx06_ETRS.gsb"));
}

// Records without a grid come out of the starter catalogue as they were
// written; records with one keep the seven parameters as their fall back.
TEST_F(GridShift, StarterGridEntriesLeadToCatalogueSystems)
{
    LoadStarter();
    const struct {
        const char* system;
        const char* grid;
        const char* leadsTo;
    } cases[] = {{"NTF", "ntf_r93.gsb", "RGF93"}, {"CH1903", "CHENYX06_etrs.gsb", "ETRS89"},
                 {"ED50ES", "SPED2ETV2.gsb", "ETRS89"}};
    for (const auto& c : cases) {
        const std::vector<std::string> fields =
            catalogue::SplitFields(catalogue::ReadEntry(engine.m_registry, c.system));
        ASSERT_EQ(fields.size(), 15u) << c.system;
        EXPECT_EQ(fields[13], c.grid);
        EXPECT_EQ(fields[14], c.leadsTo);
        EXPECT_NE(engine.GetpCoordFromName(c.leadsTo), nullptr);
    }
    // Bern in CH1903 goes through the Swiss grid, Spain's grid is not here.
    const double bern[2] = {46.95 * kDeg, 7.44 * kDeg};
    double out[2];
    ASSERT_TRUE(Convert("CH1903", bern, "WGS84", out));
    EXPECT_EQ(engine.GridFellBack(), !engine.GridFound("CHENYX06_etrs.gsb"));
    const double madrid[2] = {40.4 * kDeg, -3.7 * kDeg};
    ASSERT_TRUE(Convert("ED50ES", madrid, "WGS84", out));
    EXPECT_EQ(engine.GridFellBack(), !engine.GridFound("SPED2ETV2.gsb"));
}

} // namespace
