#pragma once
// The quick path of a coordinate file's data line: two plain decimal
// fields converted and their results appended, without allocation and
// without the session's fields, to the very characters the fields' path
// gives. Any other line is left to the session.
#include "CoordinateFile.h"
#include "PointConversion.h"

#include <string>
#include <string_view>

// A normalised data line (in out, from its start) of two plain decimal
// fields: converts it with engine and choices, which must be able to
// convert (CanConvert), and appends the results to out; point gets the two
// values as read, and gridFellBack is the reason a shift grid fell back to
// the parameters (GRID_NOT_NEEDED when it did not). false, out untouched, for
// fields of any other kind, and for every line while heights are converted.
bool ConvertPlainFields(CRivuzodion& engine, const ConversionChoices& choices, const NormalisedLine& line,
                        std::string& out, double point[2], int& gridFellBack);

// What a line as read is to the quick path.
enum class PlainLine {
    Empty, // no field: written as an empty line
    Point, // converted; point holds its values
    Other  // a header, a line of other fields: out untouched
};
// Appends the line, normalised and converted, with its LF; nothing for Other.
PlainLine ConvertPlainLine(CRivuzodion& engine, const ConversionChoices& choices, std::string_view raw,
                           std::string& out, double point[2], int& gridFellBack);
