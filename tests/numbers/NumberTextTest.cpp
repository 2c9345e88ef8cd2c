// Reading numbers from texts, checked against the C library in the "C"
// locale: the value to the last bit (sign of zero included), the characters
// read, and the range report.
#include "numbers/FloatFormat.h"
#include "numbers/NumberText.h"

#include "support/CommaLocale.h"
#include "support/MissingTool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool SameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A number hidden behind many zeros: 1e-391 written as 0.000...1e10.
std::string ManyLeadingZeros()
{
    return "0." + std::string(400, '0') + "1e10";
}

TEST(ReadLeading, AgreesWithStrtod)
{
    const std::string cases[] = {
        "", "   ", " \t\n\v\f\r12", "+5", "-5", "+-5", "--5", "5", "1e", "1e+", "1e-", "1E3", "1e+03x",
        ".5", "5.", ".", "-.", "-.e1", "e5", "12abc", "1.5e3x", "1.2.3", "1,5", "0", "-0", "+0.0",
        "0e-999", "1e400", "-1e400", "1e-400", "-1e-400", "1e-310", "2.2250738585072014e-308",
        "2.2250738585072011e-308", "4.9406564584124654e-324", "2.4703282292062327e-324",
        "2.4703282292062328e-324", "1.7976931348623157e308", "1.7976931348623159e308",
        "99999999999999999999999", "123456789012345678901234567890.5e-10", "1e99999999999999999999",
        "1e-99999999999999999999", "0.1e-99999999999999999999", ManyLeadingZeros(),
        "1" + std::string(400, '0'), "0.30000000000000004", "9007199254740993", " - 3",
    };
    for (const std::string& text : cases) {
        errno = 0;
        char* end = nullptr;
        const double expected = std::strtod(text.c_str(), &end);
        const bool outOfRange = errno == ERANGE;
        const numtext::Leading read = numtext::ReadLeading(text);
        EXPECT_TRUE(SameDouble(read.value, expected)) << "'" << text << "': " << read.value << " vs " << expected;
        EXPECT_EQ(read.length, static_cast<std::size_t>(end - text.c_str())) << "'" << text << "'";
        EXPECT_EQ(!read.inRange || read.tiny, outOfRange) << "'" << text << "'";
        EXPECT_EQ(read.inRange, !std::isinf(expected)) << "'" << text << "'";
    }
}

TEST(ReadLeading, HexadecimalInfinityAndNanAreNoNumbers)
{
    // strtod reads these; number texts of ours never hold them.
    const struct {
        const char* text;
        std::size_t length;
    } cases[] = {{"0x10", 1}, {"inf", 0}, {"-infinity", 0}, {"nan", 0}, {"NAN(1)", 0}};
    for (const auto& c : cases) {
        const numtext::Leading read = numtext::ReadLeading(c.text);
        EXPECT_EQ(read.length, c.length) << c.text;
        EXPECT_EQ(read.value, 0.0) << c.text;
    }
}

TEST(ReadWhole, OnlyOneNumberWithBlanksAround)
{
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {" 12.5 ", true, 12.5}, {"-0.5", true, -0.5}, {"1e-400", true, 0.0}, {"5.", true, 5.0},
        {"", false, 0}, {" ", false, 0}, {"1e400", false, 0}, {"12 3", false, 0}, {"1e", false, 0},
        {"1,5", false, 0}, {"0x1", false, 0},
    };
    for (const auto& c : cases) {
        const std::optional<double> read = numtext::ReadWhole(c.text);
        EXPECT_EQ(read.has_value(), c.ok) << "'" << c.text << "'";
        if (read && c.ok) {
            EXPECT_EQ(*read, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(ReadLeadingInteger, AgreesWithStrtoll)
{
    const char* const cases[] = {
        "", "-", " x", " -12x", "+7", "007", "12.9", "9223372036854775807", "9223372036854775808",
        "-9223372036854775808", "-9223372036854775809", "99999999999999999999", " \t+0", "+-1",
    };
    for (const char* text : cases) {
        errno = 0;
        char* end = nullptr;
        const long long expected = std::strtoll(text, &end, 10);
        const numtext::LeadingInteger read = numtext::ReadLeadingInteger(text);
        EXPECT_EQ(read.value, expected) << "'" << text << "'";
        EXPECT_EQ(read.length, static_cast<std::size_t>(end - text)) << "'" << text << "'";
        EXPECT_EQ(read.inRange, errno != ERANGE) << "'" << text << "'";
    }
}

TEST(WriteNumbers, FixedGeneralShortestAndInteger)
{
    EXPECT_EQ(numtext::Fixed(2.5, 0), "2");
    EXPECT_EQ(numtext::Fixed(-0.125, 2), "-0.12");
    EXPECT_EQ(numtext::General(0.1, 17), "0.10000000000000001");
    EXPECT_EQ(numtext::General(1e-5, 6), "1e-05");
    EXPECT_EQ(numtext::Shortest(0.1), "0.1");
    EXPECT_EQ(numtext::Integer(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(numtext::Integer(0), "0");
    // Every digit a value needs, never fewer decimals than asked.
    EXPECT_EQ(numtext::FixedWhole(45.5, 8), "45.50000000");
    EXPECT_EQ(numtext::FixedWhole(45.442996589012, 8), "45.442996589012");
    EXPECT_EQ(numtext::FixedWhole(-1e-9, 0), "-0.000000001");
    EXPECT_EQ(numtext::FixedWhole(0.1 + 0.2, 0), "0.30000000000000004");
}

TEST(NumberTexts, IgnoreTheLocale)
{
    // A German locale would read and write a decimal comma.
    CommaLocale locale;
    if (!locale.active())
        SKIP_WITHOUT("a locale with a decimal comma (package locales)");
    EXPECT_EQ(numtext::ReadLeading("12.5").value, 12.5);
    EXPECT_EQ(numtext::ReadLeading("12,5").length, 2u);
    EXPECT_EQ(numtext::Fixed(12.5, 2), "12.50");
    EXPECT_EQ(numtext::FormatFloat(*numtext::ParseFloatLayout("%+.3e"), 1250.0), "+1.250e+03");
}

} // namespace
