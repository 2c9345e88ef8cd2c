// The catalogue as stored: field access on definition lines, the constant
// tables of ellipsoids and projection types, and the registry operations.
#include "catalogue/CatalogueRecords.h"

#include "catalogue/CRegistry.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace catalogue {

const char* const kSection = "Coordonnées";
const char* const kPivotValue = "Pivot";
const char* const kParisValue = "Paris";

const char* const kNewSystemTemplate = "Nouveau système géodésique (%s),0,%s,0,0,0,0,0,0";
const char* const kNewProjectionTemplate = "Nouvelle projection (%s),1,%s,0,0,0";

// ---- Field access ----------------------------------------------------------

std::string Field(const std::string& line, int index, bool* exists)
{
    if (exists)
        *exists = false;
    if (index < 0)
        return std::string();
    std::size_t start = 0;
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
    // Text-to-integer as the C library reads it, but saturating instead of
    // overflowing on absurdly long digit runs.
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');
    long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        int digit = *p - '0';
        if (value > (LONG_MAX - digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

int KindOf(const std::string& line)
{
    long kind = LeadingInt(Field(line, 1));
    if (kind > INT_MAX || kind < INT_MIN)
        return 1; // not a code of the table, but certainly not a system
    return static_cast<int>(kind);
}

bool HasSevenParameters(const std::string& line)
{
    bool exists = false;
    Field(line, 9, &exists);
    return exists;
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
    for (int i = 0; i < kEllipsoidCount; ++i)
        if (kEllipsoids[i].code == code)
            return i;
    return -1;
}

// ---- Projection types ------------------------------------------------------

// Shorthands for the usage matrix: unused, entered by the user, fixed.
constexpr int O = PARAM_UNUSED;
constexpr int E = PARAM_ENTERED;
constexpr int F = PARAM_FIXED;

// List order of the projections dialog. Codes are GCTP projection numbers;
// 31 to 34 are our own types, and the A/B variants of GCTP 8, 20 and 22 are
// told apart by the fixed parameter (7 or 11).
const ProjectionType kProjectionTypes[kProjectionCount] = {
    //                                                            1  2  3  4  5  6  7  8  9 10 11
    {"Alaska conforme",                             23, true,  { O, O, O, O, E, E, O, O, O, O, O },  6},
    {"Albers equal area",                            3, true,  { E, E, E, E, E, E, O, O, O, O, O },  6},
    {"Azimutale",                                   12, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Bonne",                                       33, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Equidistante conique A",                     -80, true,  { E, O, E, E, E, E, F, O, O, O, O },  7},
    {"Equidistante conique B",                     -81, true,  { E, E, E, E, E, E, F, O, O, O, O },  7},
    {"Equirectangulaire",                           17, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"General vertical near-side perspective",      15, true,  { E, O, E, E, E, E, O, O, O, O, O },  6},
    {"Gnomonique",                                  13, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Goode interrompue",                           24, true,  { O, O, O, O, O, O, O, O, O, O, O },  0},
    {"Hammer",                                      27, true,  { O, O, E, O, E, E, O, O, O, O, O },  6},
    {"Hotine oblique Mercator A",                 -200, true,  { E, O, O, E, E, E, E, E, E, E, F }, 11},
    {"Hotine oblique Mercator B",                 -201, true,  { E, E, E, E, E, E, O, O, O, O, F }, 11},
    {"Lambert 72 (Belgique)",                       32, true,  { E, E, E, E, E, E, O, O, O, O, O },  6},
    {"Lambert azimutale",                           11, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Lambert conforme conique",                     4, true,  { E, E, E, E, E, E, O, O, O, O, O },  6},
    {"Lambert conique tronquée",                    34, true,  { E, O, E, E, E, E, O, O, O, O, O },  6},
    {"Mercator",                                     5, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Miller cylindrique",                          18, true,  { O, O, E, O, E, E, O, O, O, O, O },  6},
    {"Mollweide",                                   25, true,  { O, O, E, O, E, E, O, O, O, O, O },  6},
    {"Mollweide interrompue",                       26, true,  { O, O, O, O, O, O, O, O, O, O, O },  0},
    {"Oblated equal area",                          30, true,  { E, E, E, E, E, E, E, O, O, O, O },  7},
    {"Orthographique",                              14, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Polaire stereographique",                      6, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Polyconique",                                  7, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Robinson",                                    21, true,  { O, O, E, O, E, E, O, O, O, O, O },  6},
    {"Sinusoidale",                                 16, true,  { O, O, E, O, E, E, O, O, O, O, O },  6},
    {"Space oblique Mercator A",                  -220, true,  { O, E, E, O, E, E, E, E, E, O, F }, 11},
    {"Space oblique Mercator B",                  -221, true,  { E, E, O, O, E, E, O, O, O, O, F }, 11},
    {"State plane",                                  2, false, { O, O, O, O, O, O, O, O, O, O, O },  0},
    {"Stereographique",                             10, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Suisse (oblique conforme cylindrique)",       31, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Transverse Mercator",                          9, true,  { E, O, E, E, E, E, O, O, O, O, O },  6},
    {"UTM (Universal Transverse Mercator)",          1, true,  { E, E, E, O, O, O, O, O, O, O, O },  3},
    {"Van der Grinten",                             19, true,  { O, O, E, E, E, E, O, O, O, O, O },  6},
    {"Wagner IV",                                   28, true,  { O, O, E, O, E, E, O, O, O, O, O },  6},
    {"Wagner VII",                                  29, true,  { O, O, E, O, E, E, O, O, O, O, O },  6},
};

int ProjectionRow(int code)
{
    for (int i = 0; i < kProjectionCount; ++i)
        if (kProjectionTypes[i].code == code)
            return i;
    return -1;
}

const FixedParam kFixedParams[kFixedParamCount] = {
    {-80, 7, "0"},
    {-81, 7, "1"},
    {-200, 11, "0"},
    {-201, 11, "1"},
    {-220, 11, "0"},
    {-221, 11, "1"},
};

const char* FixedValue(int code, int param)
{
    for (const FixedParam& fixed : kFixedParams)
        if (fixed.code == code && fixed.param == param)
            return fixed.value;
    return nullptr;
}

// ---- Building lines --------------------------------------------------------

namespace {
// The templates hold exactly two "%s"; filling them by hand keeps user text
// away from any printf-style formatting.
std::string FillTemplate(const char* pattern, const std::string& first, const std::string& second)
{
    std::string out;
    int used = 0;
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
    return FillTemplate(kNewSystemTemplate, shortName, shortName);
}

std::string NewProjectionLine(const std::string& shortName, const std::string& pivotName)
{
    return FillTemplate(kNewProjectionTemplate, shortName, pivotName);
}

// ---- Registry operations ---------------------------------------------------

std::vector<std::string> ListEntries(CRegistry& registry)
{
    std::string names = registry.ListValueNames(kSection);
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
    return registry.GetValue(kSection, shortName.c_str(), "");
}

void WriteEntry(CRegistry& registry, const std::string& shortName, const std::string& line)
{
    registry.SetValue(kSection, shortName.c_str(), line.c_str());
}

void DeleteEntry(CRegistry& registry, const std::string& shortName)
{
    registry.DeleteValue(kSection, shortName.c_str());
}

std::string ReadPivot(CRegistry& registry)
{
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
