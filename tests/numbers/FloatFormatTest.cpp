// printf-style layouts of a double, checked against snprintf in the "C"
// locale over a table of layouts and awkward values.
#include "numbers/FloatFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string Printf(const char* format, double value)
{
    std::vector<char> buffer(32768);
    const int n = std::snprintf(buffer.data(), buffer.size(), format, value);
    return n < 0 ? std::string("(error)") : std::string(buffer.data(), static_cast<std::size_t>(n));
}

TEST(FloatFormat, AgreesWithPrintf)
{
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    const char* const formats[] = {
        "%f", "%.0f", "%.1f", "%.8lf", "%.20f", "%#.0f", "%F", "%e", "%.0e", "%#.0e", "%.3E", "%.30e",
        "%g", "%G", "%.0g", "%.1g", "%#g", "%#.3g", "%#.1g", "%.17g", "%.3g", "%a", "%A", "%.0a",
        "%.3a", "%#a", "%#.0a", "%010.2a", "%+f", "% f", "%+ f", "% +.2e", "%-12.3f|", "%012.3f",
        "%-012.3f|", "%15.3f", "%+08.3e", "%08g", "%-+10g|", "x=%f %%", "%%%.2f%%", "%0#10.0f",
        "%.1100f",
    };
    const double values[] = {
        0.0, -0.0, 0.5, 1.5, 2.5, 0.125, 1.0, -1.0, 12.5, -0.1, 1e-5, 1e-4, 0.0001234, 123456789.0,
        100000.0, 999999.5, 9.9999995, 1e300, -1e300, 1.7976931348623157e308, 5e-324,
        2.2250738585072014e-308, 1.0 / 3, M_PI, 2.337229166666667, 6378137.0,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
    };
    for (const char* format : formats) {
        const std::optional<numtext::FloatLayout> layout = numtext::ParseFloatLayout(format);
        ASSERT_TRUE(layout) << format;
        for (double value : values) {
            if (std::string(format) == "%#g" && value == 999999.5)
                continue; // glibc's own slip, below
            EXPECT_EQ(numtext::FormatFloat(*layout, value), Printf(format, value)) << format << " " << value;
        }
    }
    // '#' keeps the trailing zeros of %g, also when rounding carries into a
    // new power of ten; glibc drops them there ("1.e+06").
    EXPECT_EQ(numtext::FormatFloat(*numtext::ParseFloatLayout("%#g"), 999999.5), "1.00000e+06");
}

TEST(FloatFormat, LayoutsHoldExactlyOneFloatConversion)
{
    const struct {
        const char* format;
        bool ok;
    } cases[] = {
        {"%lf", true}, {"%.8lf", true}, {"%+08.3e", true}, {"x=%f %%", true}, {"%-#0 +g", true},
        {"%.f", true}, {"%9999.9999f", true},
        {"", false}, {"text", false}, {"%s", false}, {"%n", false}, {"%d", false}, {"%f%f", false},
        {"%*f", false}, {"%.*f", false}, {"%Lf", false}, {"%", false}, {"%%", false}, {"%5%", false},
        {"%10000f", false}, {"%.10000f", false}, {"%.99999999999f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numtext::ParseFloatLayout(c.format).has_value(), c.ok) << c.format;
    const std::optional<numtext::FloatLayout> layout = numtext::ParseFloatLayout("a%%b%+.2fc%%");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->before, "a%b");
    EXPECT_EQ(layout->after, "c%");
    EXPECT_TRUE(layout->conversion.plusSign);
    EXPECT_EQ(layout->conversion.precision, 2);
}

} // namespace
