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
        // Fields are read whole, one digit or two: 6 degrees 5 minutes 3 seconds.
        {"6:5:3", 6.084166666666667},
        {"6:00:9", 6.0025},
        // Two fields are degrees and minutes.
        {"45:30", 45.5},
        // No colon: whole degrees.
        {"45", 45.0},
        // Minutes and seconds are added to negative degrees.
        {"-45:30:00", -44.5},
        {"", 0.0},
        {"abc", 0.0},
        // An empty field counts as 0.
        {"6:", 6.0},
        {"6::30", 6.0 + 30.0 / 3600},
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
        {6.083333, "6:04:59"},
        {-44.5, "-45:30:00"},
        {45.5041666, "45:30:14"},
        {0.0, "0:00:00"},
        {-0.0, "0:00:00"},
        {0.0166666, "0:00:59"},
        // Binary noise is no fraction of a second: 6.05 is stored a hair
        // below 6:03:00, 46.4 below 46:24:00; a value a hair below 7
        // carries into the degrees.
        {6.05, "6:03:00"},
        {46.4, "46:24:00"},
        {-6.05, "-7:57:00"},
        {6.9999999999999991, "7:00:00"},
        // A real fraction, however small a map shows, is still cut.
        {6.05 - 0.001 / 3600, "6:02:59"},
        // Minutes and seconds always have two digits.
        {6.0 + 15.0 / 60 + 7.5 / 3600, "6:15:07"},
        {6.0 + 4.0 / 60 + 9.0 / 3600, "6:04:09"},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(Decimal2Degre(c.degrees), QString::fromUtf8(c.text)) << c.degrees;
}

TEST(AngleText, SingleDigitSecondsSurviveARoundTrip)
{
    const QString written = Decimal2Degre(6.0 + 15.0 / 60 + 7.5 / 3600);
    EXPECT_DOUBLE_EQ(Degre2Decimal(written), 6.25 + 7.0 / 3600);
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
