#pragma once
// The digitizer's number texts: the project's number module (numtext) for
// Qt strings. "." is always the decimal separator, whatever the locale.
#include <QString>

namespace numbertext {

// The leading number of a text, blanks anywhere in it ignored (" 6 :"
// reads 6, "1 000" reads 1000): an optional sign, digits, an optional "."
// with more digits and an optional exponent; reading stops at the first
// character that cannot continue the number. A text that does not start
// with a number, or whose number overflows a double, gives 0 ("6:" gives
// 6, ":3" gives 0).
double LeadingNumber(const QString& text);

// True when the text starts with a number too large for a double
// ("1e400"), which LeadingNumber reads as 0.
bool LeadingNumberOverflows(const QString& text);

// True when the whole text, blanks at both ends aside, is one number that
// a double can hold.
bool IsNumber(const QString& text);

// The shortest text that shows the number to 15 significant digits:
// "12345", "6.12345", "-0.5". Used for table texts and restored edges.
QString DecimalText(double value);

// A whole number in decimal digits, "-" before a negative one: "249".
QString IntegerText(long long value);

// The basic number form: a blank before a non-negative number (its sign
// place) or "-" before a negative one, 15 significant digits, and no "0"
// before the point when the magnitude is below 1: " 12345", " .5", "-.25".
QString BasicNumberText(double value);

} // namespace numbertext
