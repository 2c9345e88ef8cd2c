// The angle calculator in both directions.
#include "digitize/core/AngleCalculator.h"

#include <gtest/gtest.h>

using digitizefiles::DecimalToDmsText;
using digitizefiles::DmsTextToDecimal;

namespace {

// Degree sign, written once so the tables stay readable.
QString dms(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('o'), QChar(0x00B0));
}

} // namespace

TEST(AngleCalculator, DecimalToText)
{
    const struct {
        const char* input;
        const char* text; // 'o' stands for the degree sign
    } cases[] = {
        {"11.36334", " 11o  21'  48.02''"},
        {"-11.36334", "-12o  38'  11.97''"},
        {"0.5", " 0o  30'  0''"},
        {"45", " 45o  0'  0''"},
        {" 6.25 ", " 6o  15'  0''"},
        {"0.0001", " 0o  0'  .36''"},
    };
    for (const auto& c : cases) {
        auto text = DecimalToDmsText(QString::fromUtf8(c.input));
        ASSERT_TRUE(text.has_value()) << c.input;
        EXPECT_EQ(*text, dms(c.text)) << c.input;
    }
    for (const char* notNumber : {"", "abc", "11.5abc", "1,5"})
        EXPECT_FALSE(DecimalToDmsText(QString::fromUtf8(notNumber)).has_value()) << notNumber;
}

TEST(AngleCalculator, TextToDecimal)
{
    const struct {
        const char* text;
        const char* decimal;
    } cases[] = {
        {" 11o  21'  48.02''", " 11.3633388888889"},
        {"-12o  38'  11.97''", "-11.3633416666667"},
        {"11o 30'", " 11.5"},               // no seconds mark
        {"11o 30''", " 11.5"},              // the first mark is the seconds mark
        {"0o 30' 0''", " .5"},
    };
    for (const auto& c : cases) {
        auto decimal = DmsTextToDecimal(dms(c.text));
        ASSERT_TRUE(decimal.has_value()) << c.text;
        EXPECT_EQ(*decimal, QString::fromUtf8(c.decimal)) << c.text;
    }
    for (const char* bad : {"11 21' 48''", "11o 21", "", "11.36334"})
        EXPECT_FALSE(DmsTextToDecimal(dms(bad)).has_value()) << bad;
}

TEST(AngleCalculator, BothDirectionsAgree)
{
    for (double v : {11.36334, -11.36334, 0.75, -0.75, 179.999}) {
        auto text = DecimalToDmsText(QString::number(v, 'f', 5));
        ASSERT_TRUE(text.has_value());
        auto back = DmsTextToDecimal(*text);
        ASSERT_TRUE(back.has_value());
        // Seconds are cut to hundredths: at most 1/360000 degree is lost.
        EXPECT_NEAR(back->toDouble(), v, 1.0 / 360000 + 1e-12) << v;
    }
}
