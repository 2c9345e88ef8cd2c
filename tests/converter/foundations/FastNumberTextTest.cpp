// The number texts of the coordinate files' quick path give the very
// characters and values of the general ones, ties and edges included.
#include "numbers/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

// Writes the value with the quick writer into a stack buffer of numtext::kFixedMax characters,
// then makes a string of exactly the count FixedTo returns, so the result compares directly with
// the text numtext::Fixed gives.
std::string FixedToText(double value, int decimals)
{
    char text[numtext::kFixedMax];
    return std::string(text, numtext::FixedTo(text, value, decimals));
}

TEST(FastNumberText, FixedToWritesWhatFixedWrites)
{
    // Signed zeros, binary fractions that are ties at some decimal counts, values on either side
    // of the 32-bit signed range, huge and tiny magnitudes, NaN, infinity and the smallest
    // subnormal, each written at seven decimal counts.
    const double edges[] = {0.0, -0.0, 1.0 / 512, -1.0 / 512, 0.5, 2.5, 1e-9, -1e-300, 0.000000005,
                            0.000000015, 123456.125, 2147483647.999999999, 2147483648.0, -2147483648.0,
                            1e15, 1e300, NAN, INFINITY, 48.51298800, 6862260.56247851, 4.9e-324};
    for (double value : edges)
        for (int decimals : {0, 1, 2, 6, 8, 9, 10})
            EXPECT_EQ(FixedToText(value, decimals), numtext::Fixed(value, decimals)) << value << ' ' << decimals;

    // Random magnitudes, exact ties at the eighth decimal (odd multiples of
    // 2^-9), and other exact binary fractions.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-12, 10);
    for (int i = 0; i < 200000; ++i) {
        // Signs alternate with i, and the magnitude is 10 to a power drawn from [-12, 10), so
        // values run from about 1e-12 to just under 1e10.
        const double value = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
        ASSERT_EQ(FixedToText(value, 8), numtext::Fixed(value, 8)) << value;
    }
    for (std::uint64_t k = 1; k < 20000; k += 2) {
        const double tie = double(k) / 512; // k 10^8 / 2^9 = k 195312.5
        ASSERT_EQ(FixedToText(tie, 8), numtext::Fixed(tie, 8)) << tie;
        // k times 2^-20 is exact in a double but needs more than eight decimals, so it is rounded:
        // k = 1 gives 0.00000095367431640625, written as 0.00000095.
        const double exact = std::ldexp(double(k), -20);
        ASSERT_EQ(FixedToText(exact, 8), numtext::Fixed(exact, 8)) << exact;
    }
}

TEST(FastNumberText, PlainDecimalsReadAsReadLeadingReadsThem)
{
    const char* const plain[] = {"0", "-0", "+5", ".5", "5.", "48.8583", "-3.7038", "652469.02",
                                 "0.000000001", "1234567890123456", "12345678901234567890.5",
                                 "0.1234567890123456789", "9007199254740993", "00000000000000000000001.5"};
    for (const char* text : plain) {
        const auto read = numtext::ReadPlainDecimal(text);
        ASSERT_TRUE(read) << text;
        const double expected = numtext::ReadLeading(text).value;
        EXPECT_EQ(read->value, expected) << text;
        // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign bit is compared on its own; "-0" must
        // read as negative zero on both paths.
        EXPECT_EQ(std::signbit(read->value), std::signbit(expected)) << text;
    }
    // decimals counts the digits after the point: four in "48.8583".
    EXPECT_EQ(numtext::ReadPlainDecimal("48.8583")->decimals, 4);
    // Empty text, a sign or a point alone, a second point, an exponent, blanks at either end, two
    // signs, hex, a comma, "inf" and forty digits before the point must all be refused by the
    // quick reader.
    for (const char* text : {"", "-", ".", "1.2.3", "1e5", " 1", "1 ", "--1", "0x1", "1,5", "inf",
                             "1234567890123456789012345678901234567890.5"})
        EXPECT_FALSE(numtext::ReadPlainDecimal(text)) << text;

    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::uint64_t> digits(0, 999999999999999ull);
    std::uniform_int_distribution<int> decimals(0, 15);
    for (int i = 0; i < 200000; ++i) {
        std::string text = std::to_string(digits(random));
        // The point goes d digits from the end, and d is capped at the digit count: "42" drawn
        // with 5 decimals becomes ".42".
        const int d = std::min<int>(decimals(random), int(text.size()));
        text.insert(text.size() - std::size_t(d), ".");
        ASSERT_EQ(numtext::ReadPlainDecimal(text)->value, numtext::ReadLeading(text).value) << text;
    }
}

} // namespace
