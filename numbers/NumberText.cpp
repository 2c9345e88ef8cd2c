#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <iterator>
#include <cmath>
#include <limits>

namespace numtext {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// Length of the decimal number (without sign) starting at text[i]: digits,
// optional fraction, optional exponent. 0 when there is no digit.
std::size_t numberLength(std::string_view text, std::size_t start)
{
    std::size_t i = start;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t expStart = j;
        while (j < text.size() && isDigit(text[j]))
            ++j;
        if (j > expStart)
            i = j;
    }
    return i - start;
}

std::string toChars(double value, std::chars_format format, int precision)
{
    // 1e308 in fixed notation with 20 decimals fits in 340 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// Whether an unsigned decimal text that is not 0 (digits, optional point
// and fraction, optional exponent) stands for a number of at least 1. It
// decides, for a text too far out of range to be read, whether it overflows
// or underflows.
bool AtLeastOne(std::string_view number)
{
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    // Decimal exponent of the first significant digit, before the exponent part.
    const long long lead = first < point ? static_cast<long long>(point - first) - 1
                                         : -static_cast<long long>(first - point);
    const long long exponent = e == std::string_view::npos ? 0 : ReadLeadingInteger(number.substr(e + 1)).value;
    return exponent >= -lead;
}

} // namespace

Leading ReadLeading(std::string_view text)
{
    Leading out;
    std::size_t i = skipBlanks(text, 0);
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t length = numberLength(text, i);
    if (length == 0)
        return out;
    double value = 0.0;
    const char* first = text.data() + i;
    const auto result = std::from_chars(first, first + length, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: an overflow reads as HUGE_VAL,
        // an underflow as 0, as strtod does.
        if (AtLeastOne(text.substr(i, length))) {
            value = HUGE_VAL;
            out.inRange = false;
        } else {
            value = 0.0;
            out.tiny = true;
        }
    } else if (value != 0.0 && value < std::numeric_limits<double>::min()) {
        out.tiny = true;
    }
    out.value = negative ? -value : value;
    out.length = i + length;
    return out;
}

std::optional<PlainDecimal> ReadPlainDecimal(std::string_view text)
{
    // Powers of ten a double holds exactly.
    static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kExactDigits = 15; // any such integer is a double exactly
    if (text.empty() || text.size() > kPlainDecimalMax)
        return std::nullopt;
    const bool negative = text[0] == '-';
    std::size_t i = text[0] == '+' || negative ? 1 : 0;
    unsigned long long mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (digits < 19)
                mantissa = mantissa * 10 + unsigned(c - '0');
            ++digits;
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    PlainDecimal out;
    out.decimals = decimals;
    if (digits <= kExactDigits && decimals < int(std::size(kExactPowers))) {
        // Both exact, so one division rounds once, as from_chars does.
        const double magnitude = double(mantissa) / kExactPowers[decimals];
        out.value = negative ? -magnitude : magnitude;
    } else {
        out.value = ReadLeading(text).value;
    }
    return out;
}

std::optional<double> ReadWhole(std::string_view text)
{
    const Leading leading = ReadLeading(text);
    if (leading.length == 0 || !leading.inRange)
        return std::nullopt;
    if (skipBlanks(text, leading.length) != text.size())
        return std::nullopt;
    return leading.value;
}

LeadingInteger ReadLeadingInteger(std::string_view text)
{
    LeadingInteger out;
    std::size_t i = skipBlanks(text, 0);
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t end = i;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    if (end == i)
        return out;
    // Read the magnitude as unsigned so that LLONG_MIN fits.
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + end, magnitude);
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : static_cast<unsigned long long>(LLONG_MAX);
    if (result.ec == std::errc::result_out_of_range || magnitude > limit) {
        out.inRange = false;
        out.value = negative ? LLONG_MIN : LLONG_MAX;
    } else if (negative) {
        out.value = magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
    } else {
        out.value = static_cast<long long>(magnitude);
    }
    out.length = end;
    return out;
}

std::string Fixed(double value, int decimals)
{
    return toChars(value, std::chars_format::fixed, std::clamp(decimals, 0, 20));
}

namespace {

// Fixed notation of a value below 2^31 with at most nine decimals, from its
// exact binary value in integers: v = m 2^e, so v 10^d = m 10^d 2^e, rounded
// half to even as to_chars rounds. false for any other value.
__extension__ typedef unsigned __int128 Wide; // GCC and Clang: products of two 64-bit numbers

bool smallFixed(char*& out, double value, int decimals)
{
    constexpr double kLimit = 2147483648.0; // 2^31
    if (!(std::fabs(value) < kLimit) || decimals > 9)
        return false;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // [0.5, 1) 2^exponent
    const auto m = static_cast<unsigned long long>(std::ldexp(fraction, 53)); // exact
    const int shift = 53 - exponent; // v = m 2^-shift, shift > 22
    unsigned long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    unsigned long long scaled = 0; // round(v 10^d)
    if (m != 0 && shift < 120) {
        const Wide product = static_cast<Wide>(m) * scale;
        const Wide quotient = product >> shift;
        const Wide rest = product - (quotient << shift);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        scaled = static_cast<unsigned long long>(quotient);
        if (rest > half || (rest == half && (scaled & 1)))
            ++scaled;
    }
    if (std::signbit(value))
        *out++ = '-';
    out = std::to_chars(out, out + 24, scaled / scale).ptr;
    if (decimals > 0) {
        *out++ = '.';
        unsigned long long rest = scaled % scale;
        for (int i = decimals - 1; i >= 0; --i) {
            out[i] = char('0' + rest % 10);
            rest /= 10;
        }
        out += decimals;
    }
    return true;
}

} // namespace

char* FixedTo(char* out, double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 20);
    if (smallFixed(out, value, decimals))
        return out;
    return std::to_chars(out, out + kFixedMax, value, std::chars_format::fixed, decimals).ptr;
}

std::string General(double value, int significantDigits)
{
    return toChars(value, std::chars_format::general, std::clamp(significantDigits, 1, 17));
}

std::string Shortest(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FixedWhole(double value, int minDecimals)
{
    // Past 17 significant digits every finite double reads back; the
    // smallest ones need their leading zeros too.
    constexpr int kMostDecimals = 400 - 24;
    if (!std::isfinite(value))
        return Shortest(value);
    for (int decimals = std::max(minDecimals, 0); decimals < kMostDecimals; ++decimals) {
        std::string text = Fixed(value, decimals);
        if (ReadLeading(text).value == value)
            return text;
    }
    return Shortest(value);
}

std::string Integer(long long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace numtext
