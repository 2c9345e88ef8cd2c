// atofDeg (angle texts) and sphdz (ellipsoid axes).
#include "EngineFixture.h"

#include <cmath>

namespace {

constexpr double kParis = 2.0 + 20.0 / 60.0 + 14.025 / 3600.0;

struct AngleCase {
    const char* text;
    double degrees;
};

TEST(AtofDeg, ReadsDecimalAndSexagesimalTexts)
{
    const AngleCase cases[] = {
        {"2.33722916666667", 2.33722916666667},
        {"-0.5", -0.5},
        {"  48  ", 48},
        {"2\xC2\xB0" "20'14.025\"", kParis},   // 2°20'14.025" in UTF-8
        {"2\xB0" "20'14.025\"", kParis},       // the same in Latin-1
        {"2d20m14.025s", kParis},
        {"2:20:14.025", kParis},
        {"2 20 14.025", kParis},
        {"2\xC2\xB0" "20'14.025\"E", kParis},
        {"2d20m14.025sW", -kParis},
        {"W 2:20:14.025", -kParis},
        {"-2\xC2\xB0" "20'14.025\"", -kParis},
        {"48\xC2\xB0" "51.5'", 48 + 51.5 / 60},
        {"45:30 S", -45.5},
        {"45.5s", -45.5},                      // a lone s after degrees is the hemisphere
        {"49\xC2\xB0" "50'00.00204\"N", 49 + 50 / 60.0 + 0.00204 / 3600},
        {"12d", 12},
        {"1\xC2\xB0" "2\xE2\x80\xB2" "3\xE2\x80\xB3", 1 + 2 / 60.0 + 3 / 3600.0}, // 1°2′3″
        {"0\xE2\x80\xB2" "30\xE2\x80\xB3", 30 / 3600.0},                        // 0′30″
    };
    CRivuzodion engine;
    for (const AngleCase& c : cases)
        EXPECT_NEAR(engine.atofDeg(c.text, 0), c.degrees, 1e-13) << c.text;
}

TEST(AtofDeg, RefusesTextsThatAreNoAngle)
{
    const char* bad[] = {"", "   ", "abc", "2.5.1", "2:60:00", "2:20:60", "2.5:30", "2:20:14:3",
                         "2\xC2\xB0" "20'14\"5", "1e5", "12 X", "N", "2'30\"1\xC2\xB0"};
    CRivuzodion engine;
    for (const char* text : bad)
        EXPECT_TRUE(std::isnan(engine.atofDeg(text, 0))) << text;
    EXPECT_TRUE(std::isnan(engine.atofDeg(nullptr, 0)));
}

TEST(Sphdz, GivesTheEpsgAxesOfEveryCode)
{
    struct Axes {
        long code;
        double a, b;
    };
    // Spot checks against the EPSG dataset (b from 1/f where EPSG gives 1/f).
    const Axes expected[] = {
        {0, 6378206.4, 6356583.8},                               // Clarke 1866
        {8, 6378137.0, 6378137.0 * (1 - 1 / 298.257222101)},      // GRS 1980
        {12, 6378137.0, 6378137.0 * (1 - 1 / 298.257223563)},     // WGS 84
        {4, 6378388.0, 6378388.0 * (1 - 1 / 297.0)},              // International 1924
        {9, 6377563.396, 6377563.396 * (1 - 1 / 299.3249646)},    // Airy 1830
        {19, 6370997.0, 6370997.0},                               // sphere
        {31, 6376523.0, 6376523.0 * (1 - 1 / 308.64)},            // Plessis 1817
    };
    CRivuzodion engine;
    for (const Axes& e : expected) {
        double a = 0, b = 0, r = 0;
        engine.sphdz(e.code, nullptr, &a, &b, &r);
        EXPECT_DOUBLE_EQ(a, e.a) << e.code;
        EXPECT_NEAR(b, e.b, 1e-6) << e.code;
    }
    // Every code of the systems dialog's list has axes, b at most a.
    for (const catalogue::Ellipsoid& row : catalogue::kEllipsoids) {
        if (row.code == -1)
            continue;
        double a = 0, b = 0;
        engine.sphdz(row.code, nullptr, &a, &b, nullptr);
        EXPECT_GT(a, 6370000) << row.label;
        EXPECT_GT(b, 6350000) << row.label;
        EXPECT_LE(b, a) << row.label;
    }
    double a = -1, b = -1;
    engine.sphdz(-1, nullptr, &a, &b, nullptr);
    EXPECT_EQ(a, 0);
    engine.sphdz(99, nullptr, &a, &b, nullptr);
    EXPECT_EQ(b, 0);
}

} // namespace
