// Degrees:minutes:seconds texts: reading, writing, and the whole-number
// rounding of their fields.
#include "digitize/core/AngleText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ReadCase {
    const char* text;
    double degrees;
};

TEST(AngleText, Degre2DecimalReadsTheThreeFields)
{
    const ReadCase cases[] = {
        {"45:30:15", 45.50416666666667},
        {"6:00:00", 6.0},
        {"0:00:36", 0.01},
        // Seconds come from the last two characters only: ":3" reads as 0.
        {"6:5:3", 6.083333333333333},
        // Two fields: the minutes are also the last two characters.
        {"45:30", 45.50833333333333},
        // No colon: no degrees, and the first two characters are the minutes.
        {"45", 0.7625},
        // Minutes and seconds are added to negative degrees.
        {"-45:30:00", -44.5},
        {"", 0.0},
        {"abc", 0.0},
        // A short text is also its own seconds field: "6:" is 6 degrees and 6 seconds.
        {"6:", 6.0 + 6.0 / 3600},
        // Blanks are ignored inside a field.
        {" 6 :15:00", 6.25},
        // Fields are rounded halves-to-even: degrees 2.5 give 2, 3.5 give 4.
        {"2.5:00:00", 2.0},
        {"3.5:00:00", 4.0},
        // A field that does not fit in 16 bits counts as 0.
        {"40000:30:00", 0.5},
        {"-32768:00:00", -32768.0},
        {"32767:00:00", 32767.0},
    };
    for (const ReadCase& c : cases) {
        double out = -1;
        Degre2Decimal(QString::fromUtf8(c.text), out);
        EXPECT_DOUBLE_EQ(out, c.degrees) << c.text;
        EXPECT_DOUBLE_EQ(Degre2Decimal(QString::fromUtf8(c.text)), c.degrees) << c.text;
    }
}

struct WriteCase {
    double degrees;
    const char* text;
};

TEST(AngleText, Decimal2DegreTruncatesEveryField)
{
    const WriteCase cases[] = {
        {6.25, "6:15:00"},
        {45.0, "45:00:00"},
        {45.0125, "45:00:45"},
        {6.083333, "6:4:59"},
        {-44.5, "-45:30:00"},
        {45.5041666, "45:30:14"},
        {0.0, "0:00:00"},
        {-0.0, "0:00:00"},
        {0.0166666, "0:00:59"},
        // A single non-zero digit keeps no leading zero.
        {6.0 + 15.0 / 60 + 7.5 / 3600, "6:15:7"},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(Decimal2Degre(c.degrees), QString::fromUtf8(c.text)) << c.degrees;
}

TEST(AngleText, SingleDigitSecondsDoNotSurviveARoundTrip)
{
    const QString written = Decimal2Degre(6.0 + 15.0 / 60 + 7.5 / 3600);
    EXPECT_DOUBLE_EQ(Degre2Decimal(written), 6.25);
}

TEST(AngleText, NonFiniteValuesWriteNothing)
{
    QString rep = QStringLiteral("1:00:00");
    Decimal2Degre(std::numeric_limits<double>::infinity(), rep);
    EXPECT_EQ(rep, QStringLiteral("1:00:00"));
    EXPECT_TRUE(Decimal2Degre(std::numeric_limits<double>::quiet_NaN()).isEmpty());
}

TEST(AngleText, WholeFieldRoundsHalvesToEvenAndDropsOverflow)
{
    const std::pair<double, int> cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3},
        {32767.0, 32767}, {32767.4, 32767}, {32767.5, 0}, {-32768.5, -32768}, {-32768.6, 0},
        {1e300, 0},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(angletext::WholeField(value), expected) << value;
}

} // namespace
