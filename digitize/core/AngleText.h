#pragma once
// Degrees:minutes:seconds texts ("45:30:15") and decimal degrees.
//
// The reader and the writer are not exact inverses: the reader takes the
// seconds from the last two characters of the text, while the writer puts a
// leading zero only on a zero field ("6:4:59", "6:15:07" is never written).
// Both keep these rules because map information files and point tables
// written earlier were made with them.
#include <QString>

#include <cstdint>

namespace angletext {

// Smallest and largest value a text field may hold: fields are 16-bit
// signed whole numbers.
constexpr double kFieldMin = -32768.0;
constexpr double kFieldMax = 32767.0;

// A field's whole number: the nearest whole number, halves to the even
// neighbour (2.5 gives 2, 3.5 gives 4). A value that does not fit in a field
// counts as 0.
std::int16_t WholeField(double value);

} // namespace angletext

// Decimal degrees of a DMS text: degrees from the text up to the first ":",
// minutes from the two characters after it, seconds from the last two
// characters; each field is the leading number of its characters (0 when
// there is none). Minutes and seconds are always added, also to negative
// degrees: "-45:30:00" gives -44.5.
double Degre2Decimal(const QString& InputXY);
void Degre2Decimal(const QString& InputXY, double& OutPutXY);

// DMS text of decimal degrees. Every field is truncated towards minus
// infinity, never rounded; a zero minutes or seconds field is written "00".
// A value that is not finite gives an empty text (the by-reference form then
// leaves rep as it was).
QString Decimal2Degre(double decim);
void Decimal2Degre(double decim, QString& rep);
