#pragma once
// The catalogue as it is stored: one definition line per short name under
// the subkey "Coordonnées", plus the values "Pivot" and "Paris" of the base
// key. Also the constant tables that the dialogs and the engine share: the
// ellipsoid codes, and the projection types (ProjectionTypes.h).
#include "catalogue/ProjectionTypes.h"

#include <string>
#include <vector>

class CRegistry;

namespace catalogue {

// Name of the subkey that holds the definition lines.
extern const char* const kSection;    // "Coordonnées"
extern const char* const kPivotValue; // "Pivot"
extern const char* const kParisValue; // "Paris"
// The mark of a whole catalogue, written last when the catalogue is filled:
// value kCompleteValue of the base key holding kCompleteText.
extern const char* const kCompleteValue; // "Catalogue"
extern const char* const kCompleteText;  // "complet"

// Templates of new entries.
extern const char* const kNewSystemTemplate;     // "Nouveau système géodésique (%s),0,%s,0,0,0,0,0,0"
extern const char* const kNewProjectionTemplate; // "Nouvelle projection (%s),1,%s,0,0,0"

// ---- Field access on a definition line ---------------------------------
// Field 0 runs to the first comma; field i from just after the i-th comma to
// the next comma or the end. A field past the end is "" and *exists false.
std::string Field(const std::string& line, int index, bool* exists = nullptr);
std::vector<std::string> SplitFields(const std::string& line);
std::string JoinFields(const std::vector<std::string>& fields);
// Leading integer of a text (optional blanks and sign, then digits; 0 when none).
long LeadingInt(const std::string& text);
// Field 1 as an integer: 0 for a geodetic system, the projection code otherwise.
int KindOf(const std::string& line);
inline bool IsProjection(const std::string& line) { return KindOf(line) != 0; }
// A system line carries the seven-parameter transformation as soon as field 9
// exists, even when it is empty.
bool HasSevenParameters(const std::string& line);

// A system's horizontal shift grid: fields 13 and 14 of its line, after the
// seven parameters. Both must be given, or the system has no grid.
constexpr int kGridField = 13;
constexpr int kGridSystemField = 14;
struct ShiftGrid {
    std::string file;   // the grid file (a name, or a path without blanks)
    std::string system; // short name of the catalogue system the grid leads to
    bool empty() const { return file.empty() || system.empty(); }
};
// The grid of a system line, blanks around the names dropped; empty when
// the line names none.
ShiftGrid GridOf(const std::string& line);
// The system line with that grid, or without any grid when grid is empty.
// A grid needs the 13-field form: a three-parameter line gets zero rotations
// and scale, which change nothing. Without a grid the line is cut back after
// its parameters; every other field stays as it was.
std::string WithGrid(const std::string& line, const ShiftGrid& grid);

// A system's defining shift: what the system was given as, kept through
// changes of pivot so that no conversion moves. Fields 6 to 12 say the
// transformation toward the current pivot (what the dialogs show and what
// a reader that knows nothing more uses); when the system was defined
// toward another system, field 15 names where the definition came from
// (free text, may be empty), field 16 the system it leads to and fields 17
// on its parameters as they were given (3 or 7 texts). A line without field
// 16 is defined toward the pivot by fields 6 to 12. A system whose defining
// system is itself is the frame every other one leads to.
constexpr int kDefinitionSourceField = 15;
constexpr int kDefiningSystemField = 16;
constexpr int kDefiningParamsField = 17;
struct DefiningShift {
    std::string source;              // e.g. "EPSG:1311"; may be empty
    std::string system;              // short name of the system it leads to
    std::vector<std::string> params; // Tx, Ty, Tz [, Rx, Ry, Rz, scale] as given
    bool empty() const { return system.empty(); }
};
DefiningShift DefiningShiftOf(const std::string& line);
// The line with that defining shift, or without one when shift is empty
// (the line is then cut back after its grid, or after its parameters when
// it has no grid); a shift that has only a source keeps the source in field
// 15. Every other field stays as it was.
std::string WithDefiningShift(const std::string& line, const DefiningShift& shift);

// The text a parameter is stored as: the shortest plain decimal (no
// exponent) that reads back to the same double, so that nothing is lost
// and the dialogs show it as typed ("60", "20.1234", "-0.000001"). A value
// without such a decimal of at most 20 decimals (below 0.001 with many
// digits, or from 1e15 on) gets the shortest text with an exponent.
std::string ParameterText(double value);

// ---- Ellipsoid table ---------------------------------------------------
struct Ellipsoid {
    const char* label; // list text of the systems dialog
    int code;          // GCTP spheroid number; 31 Plessis 1817; -1 user-defined
};
constexpr int kEllipsoidCount = 33;
extern const Ellipsoid kEllipsoids[kEllipsoidCount];
// Row of a code in kEllipsoids, -1 when the code is not in the table.
int EllipsoidRow(int code);

// ---- Building lines ----------------------------------------------------
// The two templates filled in (the texts are copied, never formatted).
std::string NewSystemLine(const std::string& shortName);
std::string NewProjectionLine(const std::string& shortName, const std::string& pivotName);

// ---- Registry operations (all through the given accessor) ---------------
std::vector<std::string> ListEntries(CRegistry& registry);
std::string ReadEntry(CRegistry& registry, const std::string& shortName);
void WriteEntry(CRegistry& registry, const std::string& shortName, const std::string& line);
void DeleteEntry(CRegistry& registry, const std::string& shortName);
std::string ReadPivot(CRegistry& registry);
void WritePivot(CRegistry& registry, const std::string& shortName);
std::string ReadParis(CRegistry& registry);
void WriteParis(CRegistry& registry, const std::string& text);

} // namespace catalogue
