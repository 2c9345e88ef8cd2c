/*
 * Implements the line builders and catalogue rewrites declared in the header. SystemLine and
 * ProjectionLine join comma-separated fields. PropagateEllipsoid and FirstProjectionOn scan every
 * registry entry for projections whose field 2 names the system. The rebase functions read the
 * transformation fields from field 6 onward as doubles. RebaseCatalogue loads each listed system
 * line into a map, then either subtracts the new pivot's parameters or gives each line a defining
 * shift and rewrites it through ShiftChains; in both paths it writes the new pivot name last.
 */
#include "CatalogueEdits.h"

#include "ShiftChains.h"
#include "catalogue/CatalogueRecords.h"
#include "catalogue/CRegistry.h"
#include "catalogue/Codecs.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <map>

namespace catalogue {

namespace {

// Tx, Ty and Tz are fields 6 to 8, and Rx, Ry, Rz and scale are fields 9 to 12.
const int kFirstTransformField = 6; // Tx; Rx is field 9
const int kSevenParamField = 9;

} // namespace

double LeadingDouble(const std::string& text)
{
    // Only the number is kept: trailing text is ignored, and a text with no number gives 0.
    return numtext::ReadLeading(text).value;
}

std::string AxisText(double metres)
{
    std::string text = numtext::Fixed(metres, 6);
    // Zeros are trimmed before the point, and the order matters: 6378137.000000 becomes "6378137."
    // and then "6378137". Trimming the point first would leave the zeros in place.
    TrimChar(text, 3, '0');
    TrimChar(text, 3, '.');
    return text;
}

std::string SystemLine(const std::string& fullName, const std::string& shortName,
                       int ellipsoidCode, const std::string& a, const std::string& b,
                       const std::string& tx, const std::string& ty, const std::string& tz,
                       const SevenParams* seven)
{
    // Field 1 is always "0" for a system, where ProjectionLine puts the projection code. The
    // rotations and scale are appended only when seven is given, so a three-parameter line ends at
    // field 8.
    std::string line = fullName + ",0," + shortName + "," + numtext::Integer(ellipsoidCode)
        + "," + a + "," + b + "," + tx + "," + ty + "," + tz;
    if (seven)
        for (const std::string& p : *seven)
            line += "," + p;
    return line;
}

std::string ProjectionLine(const std::string& fullName, int projectionCode,
                           const std::string& system, int ellipsoidCode,
                           const std::string& a, const std::string& b,
                           const std::vector<std::string>& values)
{
    std::string line = fullName + "," + numtext::Integer(projectionCode) + "," + system + ","
        + numtext::Integer(ellipsoidCode) + "," + a + "," + b;
    for (const std::string& v : values)
        line += "," + v;
    return line;
}

void PropagateEllipsoid(CRegistry& registry, const std::string& system,
                        int ellipsoidCode, const std::string& a, const std::string& b)
{
    for (const std::string& name : ListEntries(registry)) {
        const std::string line = ReadEntry(registry, name);
        if (!IsProjection(line) || Field(line, 2) != system)
            continue;
        std::vector<std::string> fields = SplitFields(line);
        // A short projection line is padded with empty fields so that indices 3 to 5 exist. For
        // example, a 4-field line grows to 6 before the ellipsoid is written.
        if (fields.size() < 6)
            fields.resize(6);
        fields[3] = numtext::Integer(ellipsoidCode);
        fields[4] = a;
        fields[5] = b;
        // Each matching projection is written back, even when its fields already held these
        // values.
        WriteEntry(registry, name, JoinFields(fields));
    }
}

bool HasEntry(CRegistry& registry, const std::string& name)
{
    const std::vector<std::string> names = ListEntries(registry);
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string FirstProjectionOn(CRegistry& registry, const std::string& system)
{
    for (const std::string& name : ListEntries(registry)) {
        const std::string line = ReadEntry(registry, name);
        if (IsProjection(line) && Field(line, 2) == system)
            return name;
    }
    return std::string();
}

PivotParams ReadPivotParams(const std::string& line)
{
    PivotParams p;
    Field(line, kSevenParamField, &p.sevenParams);
    // Without field 9, values[3] to values[6] keep the zeros of the initializer.
    const int count = p.sevenParams ? 7 : 3;
    for (int i = 0; i < count; ++i)
        p.values[i] = LeadingDouble(Field(line, kFirstTransformField + i));
    return p;
}

std::string RebasedSystemLine(const std::string& line, const PivotParams& newPivot)
{
    const PivotParams own = ReadPivotParams(line);
    double d[7];
    for (int i = 0; i < 7; ++i)
        d[i] = own.values[i] - newPivot.values[i];

    // Every parameter in full: a rounded one would move the system's points
    // for good, and a little more at each change of pivot.
    std::vector<std::string> fields = SplitFields(line);
    const bool seven = own.sevenParams || newPivot.sevenParams;
    const int count = seven ? 7 : 3;
    // A nine-field line written in seven-parameter form is padded to 13 fields before fields 9 to
    // 12 are filled.
    if (fields.size() < static_cast<std::size_t>(kFirstTransformField + count))
        fields.resize(kFirstTransformField + count);
    for (int i = 0; i < count; ++i)
        fields[kFirstTransformField + i] = ParameterText(d[i]);
    // Fields past the parameters (a shift grid and the system it leads to)
    // stay as they are.
    return JoinFields(fields);
}

void RebaseCatalogue(CRegistry& registry, const std::vector<std::string>& systems,
                     const std::string& newPivot)
{
    const std::string oldPivot = ReadPivot(registry);
    std::map<std::string, std::string> lines;
    for (const std::string& name : systems)
        lines[name] = ReadEntry(registry, name);
    // The map only holds listed systems. The new pivot's own parameters are therefore read
    // straight from the registry.
    if (!lines.count(oldPivot) || !lines.count(newPivot)) {
        // Without the two pivots among the systems there is no chain to
        // keep: the parameters are re-expressed by themselves.
        const PivotParams pivot = ReadPivotParams(ReadEntry(registry, newPivot));
        for (const std::string& name : systems)
            WriteEntry(registry, name, RebasedSystemLine(lines[name], pivot));
        WritePivot(registry, newPivot);
        return;
    }
    // Every system keeps what it was defined by: a system defined toward
    // the old pivot is now defined toward it by name, and the old pivot
    // toward itself, the frame all the others lead to.
    for (auto& [name, line] : lines) {
        DefiningShift shift = DefiningShiftOf(line);
        // A line that already states its defining shift keeps it. Only lines without one are
        // defined toward the old pivot.
        if (!shift.empty())
            continue;
        shift.system = oldPivot;
        if (name == oldPivot) {
            shift.params = {"0", "0", "0"};
        } else {
            const int count = HasSevenParameters(line) ? 7 : 3;
            for (int i = 0; i < count; ++i) {
                std::string text = Field(line, kFirstTransformField + i);
                // The stored text is copied as it is, not reparsed, so no rounding enters the
                // definition. A blank field becomes "0".
                shift.params.push_back(TrimSpaces(text, 2).empty() ? "0" : text);
            }
        }
        line = WithDefiningShift(line, shift);
    }
    // The chains are built from the whole map, and only after every line carries its defining
    // shift.
    const ShiftChains chains(lines, newPivot);
    for (const auto& [name, line] : lines)
        WriteEntry(registry, name, LineUnderPivot(line, name, chains));
    WritePivot(registry, newPivot);
}

} // namespace catalogue
