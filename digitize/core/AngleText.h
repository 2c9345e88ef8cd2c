#pragma once
// Degrees:minutes:seconds texts ("45:30:15") and decimal degrees.
//
// A text is read by its colon-separated fields: "d:m:s", "d:m" (degrees
// and minutes) or "d" (whole degrees). The writer always gives three
// fields, minutes and seconds with two digits ("6:04:09"), so whatever it
// writes reads back to the same whole second. Texts written by earlier
// versions ("6:4:9") read as they always meant.
#include <QString>

#include <cstdint>

namespace angletext {

// Smallest and largest value a text field may hold: fields are 16-bit
// signed whole numbers.
constexpr double kFieldMin = -32768.0;
constexpr double kFieldMax = 32767.0;

constexpr double kSecondsPerDegree = 3600.0;

// Arithmetic on doubles leaves values a hair off the number they stand
// for: 6.05 degrees comes out as 6 degrees and 179.99999999999937 seconds.
// A value short of a whole second by less than this is that second; real
// fractions of a second, however small a map can show, are far larger.
constexpr double kNoiseSeconds = 1e-6;

// A field's whole number: the nearest whole number, halves to the even
// neighbour (2.5 gives 2, 3.5 gives 4). A value that does not fit in a field
// counts as 0.
std::int16_t WholeField(double value);

// The whole number at or below value, where value counts in steps of
// 1 / stepsPerDegree degree; a value short of the next step by no more
// than arithmetic noise (kNoiseSeconds) counts as that step. Truncates
// towards minus infinity like std::floor for every real fraction of a step.
double FloorSteps(double degrees, double stepsPerDegree);

} // namespace angletext

// Decimal degrees of a DMS text: each colon-separated field is the leading
// number of its characters (0 when there is none), rounded by WholeField;
// a fourth field or more is not read. Minutes and seconds are always added,
// also to negative degrees: "-45:30:00" gives -44.5.
double Degre2Decimal(const QString& InputXY);
void Degre2Decimal(const QString& InputXY, double& OutPutXY);

// DMS text of decimal degrees. Every field is truncated towards minus
// infinity, never rounded (arithmetic noise aside, see FloorSteps); minutes
// and seconds are written with two digits. A
// value that is not finite gives an empty text (the by-reference form then
// leaves rep as it was).
QString Decimal2Degre(double decim);
void Decimal2Degre(double decim, QString& rep);
