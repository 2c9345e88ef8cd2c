// The text a stored parameter takes: nothing of the double is lost, and it
// stays a plain decimal the dialogs show as typed.
#include "catalogue/CatalogueRecords.h"
#include "numbers/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(ParameterText, ShortestPlainDecimal)
{
    const std::pair<double, const char*> cases[] = {
        {60, "60"},
        {20.1234, "20.1234"},
        {-40, "-40"},
        {700000, "700000"},       // not "7e+05"
        {-0.0, "0"},              // no "-0"
        {1e-7, "0.0000001"},
        {0.1 + 0.2, "0.30000000000000004"},
        {6356752.314245179, "6356752.314245179"},
        {1e300, "1e+300"},        // past plain decimals, the exponent form
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(catalogue::ParameterText(value), text) << value;
}

TEST(ParameterText, ReadsBackToTheSameDouble)
{
    // Every magnitude reads back; those of shifts, rotations, axes and
    // false eastings are plain decimals.
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> exponent(-12, 20);
    for (int i = 0; i < 5000; ++i) {
        const double value = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
        const std::string text = catalogue::ParameterText(value);
        EXPECT_EQ(numtext::ReadWhole(text), value) << text;
        if (std::fabs(value) >= 1e-3 && std::fabs(value) < 1e15) {
            EXPECT_EQ(text.find('e'), std::string::npos) << text;
        }
    }
}

} // namespace
