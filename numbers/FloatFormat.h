#pragma once
// Layouts of one floating-point number in the manner of printf ("%.8f",
// "x=%+10.3e %%"), written without printf: the digits come from
// std::to_chars, so the text is the same whatever the process locale, with
// '.' as the decimal point, and exactly what printf gives in the "C" locale.
#include <optional>
#include <string>
#include <string_view>

namespace numtext {

// Widths and precisions above this are refused: a layout is a display
// format, and printf would fill memory with padding or digits for them.
constexpr int kMaxWidthOrPrecision = 9999;

// One conversion of a double: "%" [flags] [width] ["." precision] ["l"] letter.
struct FloatConversion {
    bool leftAlign = false; // '-'
    bool plusSign = false;  // '+'
    bool spaceSign = false; // ' '
    bool alternate = false; // '#': always a decimal point; %g keeps its trailing zeros
    bool zeroPad = false;   // '0'
    int width = 0;
    int precision = -1;     // -1 when none is given
    char letter = 'f';      // f F e E g G a A
};

// A whole layout: the text around exactly one conversion ("%%" already
// turned into '%').
struct FloatLayout {
    std::string before;
    FloatConversion conversion;
    std::string after;
};

// Reads a layout: any text, "%%" for a percent sign, and exactly one
// conversion of a double (flags among "-+ #0", width and precision as
// digits, an optional 'l'; no '*', no 'L'). nullopt for anything else.
std::optional<FloatLayout> ParseFloatLayout(std::string_view format);

// value written through one conversion, or through a whole layout.
std::string FormatFloat(const FloatConversion& conversion, double value);
std::string FormatFloat(const FloatLayout& layout, double value);

} // namespace numtext
