#pragma once
// Numbers in texts, read and written with "." as the decimal separator
// whatever the process locale. Built on std::from_chars / std::to_chars:
// no locale is consulted and nothing process-wide is touched, so every
// component (libraries included) reads and writes numbers the same way.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace numtext {

// A number read from the start of a text.
struct Leading {
    double value = 0.0;      // 0 when no number was read
    std::size_t length = 0;  // characters read, leading blanks included; 0: no number
    bool inRange = true;     // false when the number overflows a double (value is then +-HUGE_VAL)
    bool tiny = false;       // a number other than 0 below the smallest normal double: it reads
                             // as a subnormal or 0 (the texts strtod reports with ERANGE)
};

// Reads the number a text starts with, as the C library's strtod does in
// the "C" locale for decimal texts: optional leading blanks (space, tab,
// newline, CR, VT, FF), an optional sign, digits with an optional "." and
// fraction (at least one digit in all), and an optional exponent ("e" or
// "E", optional sign, digits; an "e" with no digits after it is not read).
// Hexadecimal texts, "inf" and "nan" are not numbers here. A value too
// small for a normal double reads as the nearest subnormal or 0, and is
// marked tiny.
Leading ReadLeading(std::string_view text);

// The number a whole text holds: blanks are allowed at both ends, anything
// else must be part of the number. nullopt when the text is not exactly one
// number, or when it overflows a double.
std::optional<double> ReadWhole(std::string_view text);

// A plain decimal text: an optional sign, digits with at most one point
// and at least one digit, nothing else (no blank, no exponent), at most
// kPlainDecimalMax characters. Its value exactly as ReadLeading reads it,
// and how many decimals it has; nullopt for any other text. Quicker than
// ReadLeading on the short texts of coordinate files.
constexpr std::size_t kPlainDecimalMax = 40;
struct PlainDecimal {
    double value = 0.0;
    int decimals = 0;
};
std::optional<PlainDecimal> ReadPlainDecimal(std::string_view text);

// A whole number read from the start of a text (as strtol does: optional
// blanks, sign, decimal digits). Saturates at the limits of long long.
struct LeadingInteger {
    long long value = 0;
    std::size_t length = 0;  // 0: no number
    bool inRange = true;
};
LeadingInteger ReadLeadingInteger(std::string_view text);

// printf's "%.<decimals>f": fixed notation with that many decimals.
std::string Fixed(double value, int decimals);
// The same written at out, for loops that must not allocate; returns the
// end of the text, the same characters as Fixed. kFixedMax characters
// always suffice.
constexpr std::size_t kFixedMax = 400;
char* FixedTo(char* out, double value, int decimals);
// printf's "%.<digits>g": at most that many significant digits, trailing
// zeros removed, exponent form for very large or small magnitudes.
std::string General(double value, int significantDigits);
// The shortest text that reads back as exactly the same double.
std::string Shortest(double value);

// Fixed notation with at least minDecimals decimals, and as many more as it
// takes to read back as exactly the same double: a value shown without
// losing any of its digits.
std::string FixedWhole(double value, int minDecimals);
// A whole number in decimal digits, '-' before a negative one.
std::string Integer(long long value);

} // namespace numtext
