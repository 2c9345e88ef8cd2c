// Datum shifts of the starter catalogue against PROJ's cct running the same
// Helmert transformations, written here from the EPSG dataset.
#include "EngineFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using enginetest::EngineTest;
using enginetest::GroundDistance;
using enginetest::kDeg;

struct Shift {
    const char* from;
    const char* to;
    const char* pipeline; // cct operation, geographic degrees in and out
};

// Each system to WGS 84 (the pivot), and two pairs that go through it.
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
    const std::string input = ::testing::TempDir() + "engine-cct-input.txt";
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

TEST_F(DatumShift, AgreesWithCctWithinAMillimetre)
{
    if (std::system("cct --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "PROJ's cct is not installed";
    LoadStarter();
    const Shift shifts[] = {
        {"NTF", "WGS84", nullptr},
        {"ED50", "WGS84", nullptr},
        {"OSGB36", "WGS84", nullptr},
        {"CH1903", "WGS84", nullptr},
        {"BD72", "WGS84", nullptr},
        {"NTF", "ED50", nullptr},
        {"OSGB36", "BD72", nullptr},
    };
    const struct {
        const char* name;
        const char* steps;
    } systems[] = {{"NTF", kNtf}, {"ED50", kEd50}, {"OSGB36", kOsgb}, {"CH1903", kCh1903}, {"BD72", kBd72}};
    auto steps = [&](const char* name) -> const char* {
        for (const auto& s : systems)
            if (std::string(s.name) == name)
                return s.steps;
        return nullptr;
    };

    std::vector<std::pair<double, double>> points;
    for (double lat = 42; lat <= 58; lat += 4)
        for (double lon = -6; lon <= 10; lon += 4)
            points.emplace_back(lon, lat);

    for (const Shift& shift : shifts) {
        std::string operation;
        if (std::string(shift.to) == "WGS84")
            operation = ToWgs84(steps(shift.from));
        else
            operation = "+proj=pipeline" + std::string(steps(shift.from)) + FromWgs84(steps(shift.to));
        const auto expected = RunCct(operation, points);
        ASSERT_EQ(expected.size(), points.size()) << operation;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double in[2] = {points[i].second * kDeg, points[i].first * kDeg};
            double out[2];
            ASSERT_TRUE(Convert(shift.from, in, shift.to, out));
            EXPECT_LT(GroundDistance(out[0], out[1], expected[i].second * kDeg, expected[i].first * kDeg), 0.001)
                << shift.from << " -> " << shift.to << " at " << points[i].second << ", " << points[i].first;
        }
        // The shift is real: metres to hundreds of metres, not nothing.
        const double in[2] = {points[0].second * kDeg, points[0].first * kDeg};
        double out[2];
        ASSERT_TRUE(Convert(shift.from, in, shift.to, out));
        EXPECT_GT(GroundDistance(out[0], out[1], in[0], in[1]), 1.0) << shift.from;
    }
}

} // namespace
