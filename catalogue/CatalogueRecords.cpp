// The catalogue as stored: field access on definition lines, the ellipsoid
// table, and the registry operations.
#include "catalogue/CatalogueRecords.h"

#include "catalogue/CRegistry.h"
#include "catalogue/Codecs.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace catalogue {

const char* const kSection = "Coordonnées";
const char* const kPivotValue = "Pivot";
const char* const kParisValue = "Paris";
const char* const kCompleteValue = "Catalogue";
const char* const kCompleteText = "complet";

const char* const kNewSystemTemplate = "Nouveau système géodésique (%s),0,%s,0,0,0,0,0,0";
const char* const kNewProjectionTemplate = "Nouvelle projection (%s),1,%s,0,0,0";

// ---- Field access ----------------------------------------------------------

std::string Field(const std::string& line, int index, bool* exists)
{
    // *exists is cleared first so that every early return reports the field as missing. A negative
    // index gives "".
    if (exists)
        *exists = false;
    if (index < 0)
        return std::string();
    std::size_t start = 0;
    // Example: Field("a,b,c", 2) skips two commas, so start is 4, and it returns "c". Field("a,b",
    // 2) finds no second comma and returns "" with exists false. Field("a,b,", 2) returns "" with
    // exists true.
    for (int i = 0; i < index; ++i) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string::npos)
            return std::string();
        start = comma + 1;
    }
    if (exists)
        *exists = true;
    std::size_t end = line.find(',', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> SplitFields(const std::string& line)
{
    // There is always one field more than there are commas, so "" gives one empty field and
    // JoinFields(SplitFields(line)) gives back line unchanged.
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string JoinFields(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += ',';
        line += fields[i];
    }
    return line;
}

long LeadingInt(const std::string& text)
{
    // Saturates instead of overflowing on absurdly long digit runs.
    const long long value = numtext::ReadLeadingInteger(text).value;
    // The clamp changes nothing where long is as wide as long long.
    return static_cast<long>(std::clamp<long long>(value, LONG_MIN, LONG_MAX));
}

int KindOf(const std::string& line)
{
    // A line with no field 1 reads "", which is 0 and so counts as a system.
    long kind = LeadingInt(Field(line, 1));
    if (kind > INT_MAX || kind < INT_MIN)
        return 1; // not a code of the table, but certainly not a system
    return static_cast<int>(kind);
}

bool HasSevenParameters(const std::string& line)
{
    bool exists = false;
    // Field 9 exists as soon as the line has nine commas.
    Field(line, 9, &exists);
    return exists;
}

namespace {
constexpr int kTrimBothEnds = 2;

std::string Trimmed(std::string text)
{
    return TrimSpaces(text, kTrimBothEnds);
}
} // namespace

ShiftGrid GridOf(const std::string& line)
{
    // A grid with either name blank becomes a default ShiftGrid, so both names read as empty.
    // Example: file "a.gsb" with an empty system gives no grid.
    ShiftGrid grid{Trimmed(Field(line, kGridField)), Trimmed(Field(line, kGridSystemField))};
    return grid.empty() ? ShiftGrid() : grid;
}

std::string WithGrid(const std::string& line, const ShiftGrid& grid)
{
    std::vector<std::string> fields = SplitFields(line);
    if (grid.empty()) {
        // A defining shift after the grid stays where it is.
        if (fields.size() > kDefinitionSourceField) {
            fields[kGridField].clear();
            fields[kGridSystemField].clear();
        } else if (fields.size() > kGridField) {
            fields.resize(kGridField);
        }
        return JoinFields(fields);
    }
    // Example: a three-parameter line has fields 0 to 8. It grows to 13 fields with 9 to 12 set to
    // "0", then to 15 fields with the grid in 13 and 14.
    if (fields.size() < kGridField)
        fields.resize(kGridField);
    for (int i = 9; i < kGridField; ++i) // rotations and scale: blank reads as 0
        if (Trimmed(fields[i]).empty())
            fields[i] = "0";
    // The resize never shrinks, so defining-shift fields after 14 are kept.
    fields.resize(std::max<std::size_t>(fields.size(), kGridSystemField + 1));
    fields[kGridField] = grid.file;
    fields[kGridSystemField] = grid.system;
    return JoinFields(fields);
}

DefiningShift DefiningShiftOf(const std::string& line)
{
    const std::vector<std::string> fields = SplitFields(line);
    DefiningShift shift;
    // The source is read whenever field 15 exists, so a line with a source but no defining system
    // returns a shift with only its source.
    if (fields.size() > kDefinitionSourceField)
        shift.source = Trimmed(fields[kDefinitionSourceField]);
    if (fields.size() <= kDefiningSystemField || Trimmed(fields[kDefiningSystemField]).empty())
        return shift;
    shift.system = Trimmed(fields[kDefiningSystemField]);
    // Every field from 17 to the end becomes a parameter, however many the line holds.
    for (std::size_t i = kDefiningParamsField; i < fields.size(); ++i)
        shift.params.push_back(Trimmed(fields[i]));
    return shift;
}

std::string WithDefiningShift(const std::string& line, const DefiningShift& shift)
{
    std::vector<std::string> fields = SplitFields(line);
    // Fields 15 on are dropped first, so the old source, system and parameters never mix with the
    // new ones.
    if (fields.size() > kDefinitionSourceField)
        fields.resize(kDefinitionSourceField);
    if (shift.empty() && shift.source.empty()) {
        // Without a grid either, the line ends with its parameters.
        if (fields.size() > kGridField && GridOf(line).empty())
            fields.resize(kGridField);
        return JoinFields(fields);
    }
    // The defining shift follows the seven parameters and the grid fields.
    for (std::size_t i = fields.size(); i < kDefinitionSourceField; ++i)
        fields.push_back(i >= 9 && i < kGridField ? "0" : ""); // rotations and scale 0, no grid
    fields.push_back(shift.source);
    if (shift.empty())
        return JoinFields(fields); // a source alone: defined toward the pivot
    fields.push_back(shift.system);
    fields.insert(fields.end(), shift.params.begin(), shift.params.end());
    return JoinFields(fields);
}

std::string ParameterText(double value)
{
    // Adding 0.0 turns -0.0 into +0.0.
    value += 0.0; // no "-0"
    // Plain decimals up to the most that Fixed writes: every double from
    // 0.001 up to 1e15 has one; others, rare in a catalogue, may keep the
    // exponent form.
    constexpr double kLargest = 1e15;
    constexpr int kMostDecimals = 20;
    // The negated test also sends NaN and infinities to the exponent form.
    if (!(std::fabs(value) < kLargest))
        return numtext::Shortest(value);
    // The first decimal count whose text reads back to exactly the same double wins, so the fewest
    // decimals are used.
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        std::string text = numtext::Fixed(value, decimals);
        const std::optional<double> back = numtext::ReadWhole(text);
        if (back && *back == value)
            return text;
    }
    return numtext::Shortest(value);
}

// ---- Ellipsoids ------------------------------------------------------------

// List order of the systems dialog. Codes are the GCTP spheroid numbers,
// with 31 added for Plessis 1817 and -1 for axes given by the user.
const Ellipsoid kEllipsoids[kEllipsoidCount] = {
    {"Airy", 9},
    {"Airy modifiée", 11},
    {"Amérique du sud 1969", 29},
    {"Asie du sud est", 13},
    {"Australie nationale", 14},
    {"Bessel", 2},
    {"Bessel 1841 (Namibie)", 20},
    {"Clarke 1866", 0},
    {"Clarke 1880", 1},
    {"Everest", 6},
    {"Everest modifiée", 10},
    {"Everest (Inde 1956)", 22},
    {"Everest (Malaisie 1969)", 23},
    {"Everest (Malaisie - Singapour 1948)", 24},
    {"Everest (Pakistan)", 25},
    {"Everest (Sabah - Sarawak)", 21},
    {"GRS 1980", 8},
    {"Hayford 1924", 26},
    {"Helmert 1906", 27},
    {"Hough", 16},
    {"Indonésie 1974", 28},
    {"Internationale 1909", 4},
    {"Internationale 1967", 3},
    {"Krassovski", 15},
    {"Mercury 1960", 17},
    {"Mercury modifiée 1968", 18},
    {"Plessis 1817", 31},
    {"WGS 60", 30},
    {"WGS 66", 7},
    {"WGS 72", 5},
    {"WGS 84", 12},
    {"Sphère de 63709997 m", 19},
    {"Définie par l'utilisateur", -1},
};

int EllipsoidRow(int code)
{
    // Code -1 finds the user-defined row, so a result of -1 only ever means a code missing from
    // the table.
    for (int i = 0; i < kEllipsoidCount; ++i)
        if (kEllipsoids[i].code == code)
            return i;
    return -1;
}

// ---- Building lines --------------------------------------------------------

namespace {
// The templates hold exactly two "%s"; filling them by hand keeps user text
// away from any printf-style formatting.
std::string FillTemplate(const char* pattern, const std::string& first, const std::string& second)
{
    std::string out;
    int used = 0;
    // The first "%s" takes first and every later one takes second. A '%' that is not followed by
    // 's' is copied as it stands.
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += used++ == 0 ? first : second;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}
} // namespace

std::string NewSystemLine(const std::string& shortName)
{
    // Both placeholders of the system template take the short name.
    return FillTemplate(kNewSystemTemplate, shortName, shortName);
}

std::string NewProjectionLine(const std::string& shortName, const std::string& pivotName)
{
    // The projection template puts the short name in its label and pivotName in field 2.
    return FillTemplate(kNewProjectionTemplate, shortName, pivotName);
}

// ---- Registry operations ---------------------------------------------------

std::vector<std::string> ListEntries(CRegistry& registry)
{
    std::string names = registry.ListValueNames(kSection);
    // An empty listing gives no entries, rather than one empty name. Otherwise the names are split
    // back at each '|'.
    if (names.empty())
        return {};
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = names.find('|', start);
        entries.push_back(names.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return entries;
        start = bar + 1;
    }
}

std::string ReadEntry(CRegistry& registry, const std::string& shortName)
{
    // GetValue creates a missing value holding its default, so reading a name that is not there
    // can add it with empty text. Use GetExistingValue when nothing must be written.
    return registry.GetValue(kSection, shortName.c_str(), "");
}

void WriteEntry(CRegistry& registry, const std::string& shortName, const std::string& line)
{
    // A failed write is not reported here. It shows only in the accessor's FailedWrites and
    // LastWriteError.
    registry.SetValue(kSection, shortName.c_str(), line.c_str());
}

void DeleteEntry(CRegistry& registry, const std::string& shortName)
{
    registry.DeleteValue(kSection, shortName.c_str());
}

std::string ReadPivot(CRegistry& registry)
{
    // A null section reads from the base key itself, not from the Coordonnées subkey.
    return registry.GetValue(nullptr, kPivotValue, "");
}

void WritePivot(CRegistry& registry, const std::string& shortName)
{
    registry.SetValue(nullptr, kPivotValue, shortName.c_str());
}

std::string ReadParis(CRegistry& registry)
{
    return registry.GetValue(nullptr, kParisValue, "");
}

void WriteParis(CRegistry& registry, const std::string& text)
{
    registry.SetValue(nullptr, kParisValue, text.c_str());
}

} // namespace catalogue
