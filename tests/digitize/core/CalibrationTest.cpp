// The calibration arithmetic without a window: edge reading, interpolation,
// the roundings and texts of each coordinate type and the nearest point of a
// removal.
#include "digitize/core/Calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

using calibration::CaptureStatus;
using calibration::CoordinateType;

const calibration::EdgeTexts kDefaultEdges{"10000", "15000", "30000", "25000"};

struct CaptureCase {
    const char* name;
    CoordinateType type;
    calibration::EdgeTexts edges;
    double width, height, x, y;
    double mapX, mapY;
    const char* xText;
    const char* yText;
};

TEST(Calibration, CaptureInterpolatesRoundsAndWritesPerType)
{
    const CaptureCase cases[] = {
        {"metres at the defaults", CoordinateType::Meters, kDefaultEdges, 6000, 4000, 3000, 1000,
         12500, 28750, "12500", "28750"},
        {"metres are floored", CoordinateType::Meters, {"0", "1", "0", "-1"}, 10, 10, 9, 5,
         0, -1, "0", "-1"},
        {"metres 12500.9 floors to 12500", CoordinateType::Meters, {"12500.9", "12600.9", "0", "10"},
         100, 100, 0, 100, 12500, 10, "12500", "10"},
        {"decimal degrees keep five decimals", CoordinateType::DecimalDegrees,
         {"6.1234599", "7", "46.5", "46"}, 1000, 1000, 0, 0, 6.12345, 46.5, "6.12345", "46.5"},
        {"DMS edges are read and written as DMS", CoordinateType::DegMinSec,
         {"6:00:00", "7:00:00", "46:00:00", "45:00:00"}, 6000, 4000, 1500, 2000,
         6.25, 45.5, "6:15:00", "45:30:00"},
        {"with no type selected nothing is rounded", CoordinateType::Unselected, {"0", "1", "0", "1"},
         1000, 1000, 250.5, 500, 0.2505, 0.5, "0.2505", "0.5"},
        {"reversed axes run backwards", CoordinateType::Meters, {"15000", "10000", "25000", "30000"},
         6000, 4000, 3000, 1000, 12500, 26250, "12500", "26250"},
    };
    for (const CaptureCase& c : cases) {
        calibration::CapturedPoint p;
        ASSERT_EQ(calibration::Capture(c.type, c.edges, c.width, c.height, c.x, c.y, &p),
                  CaptureStatus::Ok) << c.name;
        EXPECT_DOUBLE_EQ(p.x, c.mapX) << c.name;
        EXPECT_DOUBLE_EQ(p.y, c.mapY) << c.name;
        EXPECT_EQ(p.xText, QString::fromUtf8(c.xText)) << c.name;
        EXPECT_EQ(p.yText, QString::fromUtf8(c.yText)) << c.name;
    }
}

// Each DMS text the capture writes for the 2000 pixel columns of a
// calibration reads back as the whole second at or below the column's
// value: within half a second of it where every column falls on a whole
// second, and never a second low from arithmetic noise.
TEST(Calibration, DmsTextsOfEveryColumnReadBack)
{
    const struct {
        const char* name;
        calibration::EdgeTexts edges;
        bool wholeSeconds; // every column falls on a whole second
    } cases[] = {
        {"a second a column", {"6:00:00", "6:33:20", "46:24:00", "45:50:40"}, true},
        {"two seconds a column, westward", {"7:06:40", "6:00:00", "0:00:00", "0:33:20"}, true},
        {"a degree over the columns", {"6:00:00", "7:00:00", "47:00:00", "46:00:00"}, false},
    };
    constexpr int kColumns = 2000;
    constexpr double kTwipsPerColumn = 15;
    constexpr double kSecond = 1.0 / 3600;
    for (const auto& c : cases) {
        int misses = 0;
        for (int column = 0; column < kColumns; ++column) {
            const double at = column * kTwipsPerColumn;
            calibration::CapturedPoint p;
            ASSERT_EQ(calibration::Capture(CoordinateType::DegMinSec, c.edges, kColumns * kTwipsPerColumn,
                                           kColumns * kTwipsPerColumn, at, at, &p),
                      CaptureStatus::Ok);
            for (const auto& [value, text] : {std::pair{p.x, p.xText}, std::pair{p.y, p.yText}}) {
                const double back = calibration::ReadTableText(CoordinateType::DegMinSec, text);
                const bool good = c.wholeSeconds ? std::abs(back - value) < kSecond / 2
                                                 : back <= value + 1e-9 * kSecond && value - back < kSecond;
                if (!good && ++misses <= 3)
                    ADD_FAILURE() << c.name << ": column " << column << " " << value << " written "
                                  << text.toStdString() << " reads " << back;
            }
        }
        EXPECT_EQ(misses, 0) << c.name;
    }
}

TEST(Calibration, RoundingPerType)
{
    EXPECT_EQ(calibration::RoundForType(CoordinateType::Meters, 12500.9), 12500);
    EXPECT_EQ(calibration::RoundForType(CoordinateType::Meters, -0.5), -1);
    EXPECT_DOUBLE_EQ(calibration::RoundForType(CoordinateType::DecimalDegrees, 6.1234599), 6.12345);
    EXPECT_DOUBLE_EQ(calibration::RoundForType(CoordinateType::DecimalDegrees, 46.5), 46.5);
    // Arithmetic noise below a step is no step lower.
    EXPECT_DOUBLE_EQ(calibration::RoundForType(CoordinateType::DecimalDegrees, 2 + 0.001 * 249.5), 2.2495);
    EXPECT_DOUBLE_EQ(calibration::RoundForType(CoordinateType::DegMinSec, 6.123456789), 6.123456789);
    EXPECT_EQ(calibration::TableText(CoordinateType::Meters, -1), QStringLiteral("-1"));
}

TEST(Calibration, CaptureRefusesWhatCannotBeCalibrated)
{
    calibration::CapturedPoint p;
    p.x = 7;
    EXPECT_EQ(calibration::Capture(CoordinateType::Meters, kDefaultEdges, 0, 4000, 10, 10, &p),
              CaptureStatus::NoMap);
    EXPECT_EQ(calibration::Capture(CoordinateType::Meters, kDefaultEdges, 6000, 0, 10, 10, &p),
              CaptureStatus::NoMap);
    EXPECT_EQ(calibration::Capture(CoordinateType::Meters, {"10000", "", "30000", "25000"}, 6000,
                                   4000, 10, 10, &p),
              CaptureStatus::EdgeNotANumber);
    EXPECT_EQ(calibration::Capture(CoordinateType::DegMinSec, {"6:00:00", "7.5", "1", "2"}, 6000,
                                   4000, 10, 10, &p),
              CaptureStatus::EdgeNotANumber);
    EXPECT_EQ(calibration::Capture(CoordinateType::Meters, {"-1e308", "1e308", "0", "1"}, 6000, 4000,
                                   10, 10, &p),
              CaptureStatus::EdgeNotANumber);
    EXPECT_EQ(p.x, 7) << "a refused capture leaves the point alone";
}

TEST(Calibration, WhatAnEdgeTextMustHoldPerType)
{
    struct Case {
        const char* text;
        bool plainNumber; // metres and decimal degrees
        bool dms;
    } const cases[] = {
        {"10000", true, true},
        {" 12.5 ", true, false},
        {"-3", true, true},
        {"1e4", true, false},
        {"45:30:15", false, true},
        {"-45:30:00", false, true},
        {"6 :15: 00", false, true},
        {"", false, false},
        {"   ", false, false},
        {"::", false, false},
        {"12abc", false, false},
        {"45:3-0", false, false},
        {"abc", false, false},
        // Degrees, minutes and seconds: no fourth field.
        {"6:00:00:00", false, false},
        // A number no double holds is no number, not 0.
        {"1e999", false, false},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(calibration::EdgeGivesNumber(CoordinateType::Meters, t), c.plainNumber) << c.text;
        EXPECT_EQ(calibration::EdgeGivesNumber(CoordinateType::DecimalDegrees, t), c.plainNumber)
            << c.text;
        EXPECT_EQ(calibration::EdgeGivesNumber(CoordinateType::DegMinSec, t), c.dms) << c.text;
    }
}

TEST(Calibration, LettersComeFromTheExactCaptions)
{
    EXPECT_EQ(calibration::XLetter("X Coord. EAST"), "E");
    EXPECT_EQ(calibration::XLetter("X Coord. WEST"), "W");
    EXPECT_EQ(calibration::XLetter("X Coord. NORTH"), "W");
    EXPECT_EQ(calibration::XLetter("X Coord. EAST "), "W");
    EXPECT_EQ(calibration::YLetter("Y Coord. NORTH"), "N");
    EXPECT_EQ(calibration::YLetter("Y Coord. SOUTH"), "S");
    EXPECT_EQ(calibration::YLetter("Y Coord. EAST"), "S");
}

TEST(Calibration, OrientationComparesNumbers)
{
    EXPECT_EQ(calibration::XOrientation(10000, 15000), "X Coord. EAST");
    EXPECT_EQ(calibration::XOrientation(15000, 10000), "X Coord. WEST");
    EXPECT_EQ(calibration::XOrientation(5, 5), "X Coord. WEST");
    EXPECT_EQ(calibration::YOrientation(30000, 25000), "Y Coord. NORTH");
    // 10000 is not below 9000, although "10000" sorts before "9000" as text.
    EXPECT_EQ(calibration::YOrientation(9000, 10000), "Y Coord. SOUTH");
    EXPECT_EQ(calibration::YOrientation(5, 5), "Y Coord. SOUTH");
}

TEST(Calibration, OrientationFollowsTheEdgeTextsOfTheType)
{
    const struct {
        CoordinateType type;
        calibration::EdgeTexts edges;
        const char* x; // "" when the X edges give no caption
        const char* y;
    } cases[] = {
        {CoordinateType::DecimalDegrees, {"6.5", "7.5", "46.5", "46.0"}, "X Coord. EAST", "Y Coord. NORTH"},
        {CoordinateType::Meters, {"15000", "10000", "9000", "10000"}, "X Coord. WEST", "Y Coord. SOUTH"},
        {CoordinateType::DegMinSec, {"10", "9:59", "46", "45:59:59"}, "X Coord. WEST", "Y Coord. NORTH"},
        {CoordinateType::Meters, {"10", "9:59", "46", "x"}, "", ""},
        {CoordinateType::Unselected, {"1", "2", "", "3"}, "X Coord. EAST", ""},
    };
    for (const auto& c : cases) {
        const calibration::Orientation o = calibration::OrientationOf(c.type, c.edges);
        EXPECT_EQ(o.xCaption.value_or(QString()), QString::fromUtf8(c.x)) << c.edges.right.toStdString();
        EXPECT_EQ(o.yCaption.value_or(QString()), QString::fromUtf8(c.y)) << c.edges.bottom.toStdString();
    }
}

TEST(Calibration, NearestPointForRemoval)
{
    using Points = std::vector<std::pair<double, double>>;
    const Points two{{10000, 30000}, {10100, 30000}};
    EXPECT_EQ(calibration::NearestPoint(10060, 30000, two), 1);
    EXPECT_EQ(calibration::NearestPoint(10040, 30000, two), 0);
    EXPECT_EQ(calibration::NearestPoint(10050, 30000, two), 1) << "ties go to the later point";
    EXPECT_EQ(calibration::NearestPoint(10000, 30000, {}), -1);
    EXPECT_EQ(calibration::NearestPoint(50000, 30000, Points{{10000, 30000}}), -1);
    EXPECT_EQ(calibration::NearestPoint(39999, 30000, Points{{10000, 30000}}), 0)
        << "exactly at the threshold still counts";
    // Distances are compared after flooring to four decimals, so these tie.
    EXPECT_EQ(calibration::NearestPoint(0, 0, Points{{1.00001, 0}, {1.00009, 0}}), 1);
    EXPECT_DOUBLE_EQ(calibration::FloorTo4(12.34569), 12.3456);
    EXPECT_DOUBLE_EQ(calibration::FloorTo4(-0.00001), -0.0001);
}

} // namespace
