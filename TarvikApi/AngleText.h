#pragma once
// Angle texts of the catalogue: decimal degrees, or degrees, minutes and
// seconds with marks, with an optional hemisphere letter.
namespace tarvik {

// Reads an angle text into decimal degrees. Returns false (and leaves *degrees
// alone) when the text is not an angle.
//
// Accepted forms, with blanks allowed around the parts:
//   48.8583   -0.5   +2.5°
//   2°20'14.025"   2d20m14.025s   2:20:14.025   2 20 14.025
//   48°51.5'   48d51m   2°20'14.025"E   W 2.5   45:30S
// Degrees marks: ° d D; minutes marks: ' m M ′; seconds marks: " s S ″ ''.
// ':' and blanks separate parts without naming them. Only the last part may
// have decimals; minutes and seconds must be below 60. A leading sign and a
// hemisphere letter (N E positive, S W negative; before or after the number)
// may be given; W or S makes the angle negative even without a sign.
bool ParseAngleDegrees(const char* text, double* degrees);

} // namespace tarvik
