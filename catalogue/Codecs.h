#pragma once
// Angle and number text codecs of the converter: unit conversions between
// the user's units and the engine's radians and metres, the number syntax
// check, and in-place text trimming. Pure functions.
#include "catalogue/UnitCodes.h"

#include <string>

// Results of CheckNumber.
enum NumberCheck { NUMBER_EMPTY = 0, NUMBER_INVALID = 1, NUMBER_VALID = 2 };

double RoundToStep(double x, double m);
double PackedDmsToDegrees(double x);
double PackedDmToDegrees(double x);
double DegreesToPackedDms(double x);
double DegreesToPackedDm(double x);
double AngleToRadians(double value, int unitCode);
double RadiansToAngle(double value, int unitCode);
// RadiansToAngle for a value written with that many decimals (0 to 15):
// a packed unit carries where its written digits would reach 60, so that
// 59.99996" written with four decimals of seconds reads 1'00.0000", and
// 59.9996" keeps its digits (RadiansToAngle carries from a thousandth of a
// second, as the window's eight decimals have always done).
double RadiansToAngle(double value, int unitCode, int decimals);
double DistanceToMetres(double value, int unitCode);
double MetresToDistance(double value, int unitCode);

// 0 empty, 1 not a number, 2 a number (stored in *out when out is given).
int CheckNumber(const std::string& text, int integerOnly, double* out = nullptr);

// Modes: 0 remove ch everywhere; 1 trim both ends and reduce inner runs to
// one ch; 2 trim both ends; 3 trim the end only; 4 trim the start only.
std::string& TrimChar(std::string& text, int mode, char ch);
std::string& TrimSpaces(std::string& text, int mode);
// Replaces every occurrence of find, resuming after each replacement.
std::string& ReplaceAll(std::string& text, const std::string& find, const std::string& replacement);

// The leading number of a text, read as the C library's text-to-double
// reads decimal numbers in the "C" locale: '.' as the decimal point whatever
// the process locale; *end (when given) after the number, or at text when
// there is none; errno set to ERANGE for a number beyond the range of a
// double or too small for a normal one. Hexadecimal, "inf" and "nan" are no
// numbers here.
double CStrToDouble(const char* text, char** end = nullptr);

// Display formats of numeric fields: at most this many characters...
constexpr std::size_t kMaxFormatLength = 15;
// ...with exactly one floating-point conversion (flags, width and precision
// as digits up to numtext::kMaxWidthOrPrecision, optional 'l'; no '*'), and
// any "%%" (see numbers/FloatFormat.h).
bool IsFloatFormat(const std::string& format);
// value written through format as printf writes it in the "C" locale, with
// '.' as the decimal point; "" when the format is not a valid float format.
std::string FormatFloat(const std::string& format, double value);
