// printf's floating-point conversions on std::to_chars: to_chars gives the
// digits (exactly rounded, as glibc's printf rounds), this file the sign,
// the flags and the padding.
#include "FloatFormat.h"

#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace numtext {

namespace {

constexpr int kDefaultPrecision = 6;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the digits at format[p] (none reads as 0); false when they exceed
// the limit.
bool ReadCount(std::string_view format, std::size_t& p, int* count)
{
    long long value = 0;
    for (; p < format.size() && IsDigit(format[p]); ++p) {
        value = value * 10 + (format[p] - '0');
        if (value > kMaxWidthOrPrecision)
            return false;
    }
    *count = static_cast<int>(value);
    return true;
}

// Reads the conversion after a '%' at format[p - 1]; p ends after its letter.
std::optional<FloatConversion> ReadConversion(std::string_view format, std::size_t& p)
{
    FloatConversion c;
    for (; p < format.size() && format[p] != '\0' && std::strchr("-+ #0", format[p]); ++p) {
        switch (format[p]) {
        case '-': c.leftAlign = true; break;
        case '+': c.plusSign = true; break;
        case ' ': c.spaceSign = true; break;
        case '#': c.alternate = true; break;
        default: c.zeroPad = true; break;
        }
    }
    if (!ReadCount(format, p, &c.width))
        return std::nullopt;
    if (p < format.size() && format[p] == '.') {
        ++p;
        if (!ReadCount(format, p, &c.precision))
            return std::nullopt;
    }
    if (p < format.size() && format[p] == 'l')
        ++p; // "%lf" is "%f"; "L" would want a long double and is refused
    if (p >= format.size() || format[p] == '\0' || !std::strchr("fFeEgGaA", format[p]))
        return std::nullopt;
    c.letter = format[p++];
    return c;
}

// Digits of a non-negative finite value in a to_chars format.
std::string Digits(double value, std::chars_format format, int precision)
{
    // Room for 309 integer digits, the point, the precision and an exponent.
    std::vector<char> buffer(static_cast<std::size_t>(precision < 0 ? 0 : precision) + 400);
    char* first = buffer.data();
    char* last = first + buffer.size();
    const std::to_chars_result result = precision < 0 ? std::to_chars(first, last, value, format)
                                                      : std::to_chars(first, last, value, format, precision);
    return std::string(first, result.ptr);
}

// '#' wants a decimal point even when no digit follows it: before the
// exponent mark, or at the end.
void EnsurePoint(std::string& body, char exponentMark)
{
    if (body.find('.') != std::string::npos)
        return;
    const std::size_t mark = body.find(exponentMark);
    body.insert(mark == std::string::npos ? body.size() : mark, 1, '.');
}

// %g: scientific when the exponent X after rounding to P significant digits
// is below -4 or at least P, otherwise fixed with P - 1 - X decimals; then
// trailing zeros go, unless '#' keeps them.
std::string General(double value, int precision, bool alternate)
{
    const int p = precision < 0 ? kDefaultPrecision : precision == 0 ? 1 : precision;
    std::string body = Digits(value, std::chars_format::scientific, p - 1);
    const std::size_t mark = body.find('e');
    const long long x = ReadLeadingInteger(std::string_view(body).substr(mark + 1)).value;
    if (x >= -4 && x < p)
        body = Digits(value, std::chars_format::fixed, p - 1 - static_cast<int>(x));
    if (alternate)
        return body;
    const std::size_t exponent = body.find('e');
    std::string mantissa = body.substr(0, exponent);
    const std::string tail = exponent == std::string::npos ? std::string() : body.substr(exponent);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    return mantissa + tail;
}

// The text of a non-negative value without sign or padding, lower case.
std::string Body(const FloatConversion& c, double value)
{
    if (std::isinf(value))
        return "inf";
    if (std::isnan(value))
        return "nan";
    const char letter = static_cast<char>(c.letter | 0x20);
    const int precision = c.precision < 0 && letter != 'a' ? kDefaultPrecision : c.precision;
    std::string body;
    switch (letter) {
    case 'f':
        body = Digits(value, std::chars_format::fixed, precision);
        break;
    case 'e':
        body = Digits(value, std::chars_format::scientific, precision);
        break;
    case 'g':
        body = General(value, c.precision, c.alternate);
        break;
    default: // 'a'
        body = "0x" + Digits(value, std::chars_format::hex, precision);
        break;
    }
    if (c.alternate)
        EnsurePoint(body, letter == 'a' ? 'p' : 'e');
    return body;
}

} // namespace

std::optional<FloatLayout> ParseFloatLayout(std::string_view format)
{
    FloatLayout layout;
    bool converted = false;
    for (std::size_t p = 0; p < format.size();) {
        std::string& text = converted ? layout.after : layout.before;
        if (format[p] != '%') {
            text += format[p++];
            continue;
        }
        ++p;
        if (p < format.size() && format[p] == '%') {
            text += format[p++];
            continue;
        }
        const std::optional<FloatConversion> conversion = ReadConversion(format, p);
        if (!conversion || converted)
            return std::nullopt;
        layout.conversion = *conversion;
        converted = true;
    }
    if (!converted)
        return std::nullopt;
    return layout;
}

std::string FormatFloat(const FloatConversion& c, double value)
{
    std::string sign = std::signbit(value) ? "-" : c.plusSign ? "+" : c.spaceSign ? " " : "";
    std::string body = Body(c, std::fabs(value));
    if (c.letter >= 'A' && c.letter <= 'Z')
        for (char& ch : body)
            if (ch >= 'a' && ch <= 'z')
                ch = static_cast<char>(ch - 0x20);
    const std::size_t length = sign.size() + body.size();
    if (static_cast<std::size_t>(c.width) <= length)
        return sign + body;
    const std::size_t fill = static_cast<std::size_t>(c.width) - length;
    if (c.leftAlign)
        return sign + body + std::string(fill, ' ');
    if (c.zeroPad && std::isfinite(value)) {
        // Zeros go after the sign, and after "0x".
        const std::size_t at = (c.letter | 0x20) == 'a' ? 2 : 0;
        body.insert(at, fill, '0');
        return sign + body;
    }
    return std::string(fill, ' ') + sign + body;
}

std::string FormatFloat(const FloatLayout& layout, double value)
{
    return layout.before + FormatFloat(layout.conversion, value) + layout.after;
}

} // namespace numtext
