#pragma once
// The edits that the reference-data dialogs make to definition lines, as
// plain functions on texts and on the registry accessor: building a system
// or projection line, carrying a system's ellipsoid into its projections,
// and re-expressing every system relative to a new pivot.
#include <array>
#include <string>
#include <vector>

class CRegistry;

namespace catalogue {

// Leading decimal number of a text, as the C library's text-to-double reads
// it (blanks, sign, digits, point, exponent; 0 when there is none), always
// with "." as the decimal separator whatever the process locale.
double LeadingDouble(const std::string& text);

// "%lf" of an axis with the trailing zeros and then a trailing point removed:
// 6378137.000000 gives "6378137", 12.500000 gives "12.5".
std::string AxisText(double metres);

// The four seven-parameter texts Rx, Ry, Rz, scale.
using SevenParams = std::array<std::string, 4>;

// "full,0,short,code,a,b,tx,ty,tz" and, when seven is given, ",rx,ry,rz,scale".
std::string SystemLine(const std::string& fullName, const std::string& shortName,
                       int ellipsoidCode, const std::string& a, const std::string& b,
                       const std::string& tx, const std::string& ty, const std::string& tz,
                       const SevenParams* seven);

// "full,code,system,ellipsoid,a,b" followed by ",value" for each value.
std::string ProjectionLine(const std::string& fullName, int projectionCode,
                           const std::string& system, int ellipsoidCode,
                           const std::string& a, const std::string& b,
                           const std::vector<std::string>& values);

// Rewrites fields 3 to 5 of every projection on the system with its
// ellipsoid code and axes; every other field stays as stored.
void PropagateEllipsoid(CRegistry& registry, const std::string& system,
                        int ellipsoidCode, const std::string& a, const std::string& b);

// Whether the catalogue lists an entry of that name. Reading a missing
// entry would create it empty: a name that may be missing is checked first.
bool HasEntry(CRegistry& registry, const std::string& name);

// The first projection (registry order) that names the system, "" for none.
std::string FirstProjectionOn(CRegistry& registry, const std::string& system);

// Transformation parameters of a system to the pivot: Tx, Ty, Tz in metres,
// Rx, Ry, Rz in arc-seconds, scale in ppm.
struct PivotParams {
    double values[7] = {0, 0, 0, 0, 0, 0, 0};
    bool sevenParams = false; // the line has field 9
};
PivotParams ReadPivotParams(const std::string& line);

// The system line re-expressed relative to a new pivot whose own parameters
// (to the old pivot) are newPivot. Each parameter becomes its difference to
// the new pivot's, written as the shortest plain decimal that reads back to
// the same double (ParameterText), so that pivot changes lose nothing; the seven-parameter form is
// written when the system or the new pivot has it. Fields after the
// parameters (a shift grid and the system it leads to) are kept. A system without
// rotations and scale counts them as zero, so it receives the negated
// rotations and scale of the new pivot: to first order, which is what the
// parameters are, that keeps its transformation to every other system.
std::string RebasedSystemLine(const std::string& line, const PivotParams& newPivot);

// Makes newPivot the pivot, every listed system keeping its results: each
// keeps the shift it was defined by (toward the old pivot unless it says
// otherwise, see DefiningShift) and shows in fields 6 to 12 its parameters
// toward the new pivot; a system defined toward the new pivot gets its
// definition back there. Conversions follow the definitions, so none
// moves. Without the old pivot among the systems, the parameters are
// re-expressed by RebasedSystemLine.
void RebaseCatalogue(CRegistry& registry, const std::vector<std::string>& systems,
                     const std::string& newPivot);

} // namespace catalogue
