// Datum shifts of the starter catalogue against PROJ's cct running the same
// Helmert transformations, written here from the EPSG dataset. These are the
// systems' parameters, also the way wherever a system's grid gives nothing:
// the grids are left out here.
#include "EngineFixture.h"
#include "support/MissingTool.h"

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

// Each system to WGS 84, the pivot.
const char* const kNtf = " +step +proj=cart +ellps=clrk80ign +step +proj=helmert +x=-168 +y=-60 +z=320";
const char* const kEd50 = " +step +proj=cart +ellps=intl +step +proj=helmert +x=-87 +y=-98 +z=-121";
const char* const kOsgb = " +step +proj=cart +ellps=airy +step +proj=helmert +x=446.448 +y=-125.157 +z=542.06"
                          " +rx=0.15 +ry=0.247 +rz=0.842 +s=-20.489 +convention=position_vector";
const char* const kCh1903 = " +step +proj=cart +ellps=bessel +step +proj=helmert +x=674.374 +y=15.056 +z=405.346";
// EPSG 15929 is published with the coordinate frame convention.
const char* const kBd72 = " +step +proj=cart +ellps=intl +step +proj=helmert +x=-106.8686 +y=52.2978 +z=-103.7239"
                          " +rx=-0.3366 +ry=0.457 +rz=-1.8422 +s=-1.2747 +convention=coordinate_frame";

std::string ToWgs84(const char* steps)
{
    return std::string("+proj=pipeline") + steps + " +step +inv +proj=cart +ellps=WGS84";
}

// The inverse of a "system to WGS 84" step list, as cct steps.
std::string FromWgs84(const char* steps)
{
    std::string s = steps;
    // Reverse the two steps: inverse helmert first, then inverse cart.
    const std::size_t helmert = s.find(" +step +proj=helmert");
    return " +step +inv" + s.substr(helmert + 6) + " +step +inv" + s.substr(6, helmert - 6);
}

// Runs cct on (lon, lat) points in degrees; returns (lon, lat) results.
std::vector<std::pair<double, double>> RunCct(const std::string& operation,
                                              const std::vector<std::pair<double, double>>& points)
{
    // One file per process: ctest runs the tests side by side.
    const std::string input = ::testing::TempDir() + "engine-cct-input-" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream file(input);
        file.precision(17);
        for (const auto& [lon, lat] : points)
            file << lon << ' ' << lat << " 0 0\n";
    }
    const std::string command = "cct -d 12 " + operation + " " + input;
    std::vector<std::pair<double, double>> results;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return results;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        double lon, lat;
        if (in >> lon >> lat)
            results.emplace_back(lon, lat);
    }
    pclose(pipe);
    std::remove(input.c_str());
    return results;
}

using DatumShift = EngineTest;

struct System {
    const char* name;
    const char* steps; // cct steps from the system to cartesian WGS 84
};

const System kSystems[] = {{"NTF", kNtf}, {"ED50", kEd50}, {"OSGB36", kOsgb}, {"CH1903", kCh1903}, {"BD72", kBd72}};

const char* Steps(const std::string& name)
{
    for (const System& s : kSystems)
        if (name == s.name)
            return s.steps;
    return nullptr;
}

// (lon, lat) degrees over western Europe.
std::vector<std::pair<double, double>> Grid()
{
    std::vector<std::pair<double, double>> points;
    for (double lat = 42; lat <= 58; lat += 4)
        for (double lon = -6; lon <= 10; lon += 4)
            points.emplace_back(lon, lat);
    return points;
}

bool HaveCct()
{
    return std::system("cct --version > /dev/null 2>&1") == 0;
}

// The catalogue's direction, each system to the pivot, is the Helmert
// transformation as cct runs it.
TEST_F(DatumShift, AgreesWithCctWithinAMillimetre)
{
    if (!HaveCct())
        SKIP_WITHOUT("PROJ's cct");
    LoadStarterWithoutGrids();
    const auto points = Grid();
    for (const System& system : kSystems) {
        const auto expected = RunCct(ToWgs84(system.steps), points);
        ASSERT_EQ(expected.size(), points.size()) << system.name;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double in[2] = {points[i].second * kDeg, points[i].first * kDeg};
            double out[2];
            ASSERT_TRUE(Convert(system.name, in, "WGS84", out));
            EXPECT_LT(GroundDistance(out[0], out[1], expected[i].second * kDeg, expected[i].first * kDeg), 0.001)
                << system.name << " at " << points[i].second << ", " << points[i].first;
        }
        // The shift is real: metres to hundreds of metres, not nothing.
        const double in[2] = {points[0].second * kDeg, points[0].first * kDeg};
        double out[2];
        ASSERT_TRUE(Convert(system.name, in, "WGS84", out));
        EXPECT_GT(GroundDistance(out[0], out[1], in[0], in[1]), 1.0) << system.name;
    }
}

// Every other conversion goes back from the pivot by the exact inverse of
// that direction: whatever the engine gives on a system, cct's Helmert
// transformation takes it to the same pivot point as the engine's source did.
// Plain cct -I, which starts from height 0 on the pivot, differs by a few
// millimetres at most.
TEST_F(DatumShift, WayBackInvertsTheCatalogueDirection)
{
    if (!HaveCct())
        SKIP_WITHOUT("PROJ's cct");
    LoadStarterWithoutGrids();
    constexpr double kInverse = 1e-5;      // metres: cct prints 1e-12 degree
    constexpr double kPlainInverse = 0.005; // metres
    const struct {
        const char* from;
        const char* to;
    } pairs[] = {{"WGS84", "NTF"}, {"WGS84", "ED50"}, {"WGS84", "OSGB36"}, {"WGS84", "CH1903"},
                 {"WGS84", "BD72"}, {"NTF", "ED50"},  {"OSGB36", "BD72"},  {"BD72", "CH1903"}};
    const auto points = Grid();
    for (const auto& pair : pairs) {
        std::vector<std::pair<double, double>> converted;
        for (const auto& [lon, lat] : points) {
            const double in[2] = {lat * kDeg, lon * kDeg};
            double out[2];
            ASSERT_TRUE(Convert(pair.from, in, pair.to, out));
            converted.emplace_back(out[1] / kDeg, out[0] / kDeg);
        }
        const char* fromSteps = Steps(pair.from);
        const auto start = fromSteps ? RunCct(ToWgs84(fromSteps), points) : points;
        const auto landed = RunCct(ToWgs84(Steps(pair.to)), converted);
        const auto plain = RunCct("+proj=pipeline" + std::string(fromSteps ? fromSteps : "") +
                                      (fromSteps ? "" : " +step +proj=cart +ellps=WGS84") + FromWgs84(Steps(pair.to)),
                                  points);
        ASSERT_EQ(start.size(), points.size());
        ASSERT_EQ(landed.size(), points.size());
        ASSERT_EQ(plain.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_LT(GroundDistance(landed[i].second * kDeg, landed[i].first * kDeg, start[i].second * kDeg,
                                     start[i].first * kDeg),
                      kInverse)
                << pair.from << " -> " << pair.to << " at " << points[i].second << ", " << points[i].first;
            EXPECT_LT(GroundDistance(converted[i].second * kDeg, converted[i].first * kDeg, plain[i].second * kDeg,
                                     plain[i].first * kDeg),
                      kPlainInverse)
                << pair.from << " -> " << pair.to;
        }
    }
}

} // namespace
