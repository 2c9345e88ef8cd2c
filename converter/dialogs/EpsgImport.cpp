#include "EpsgImport.h"

#include "CatalogueEdits.h"
#include "ShiftChains.h"
#include "catalogue/CatalogueRecords.h"

#include <utility>

namespace catalogue {

namespace {

// PROJ's short name of WGS 84 (EPSG 4326), and the starter catalogue's.
const char* const kWgs84Names[] = {"EPSG4326", "WGS84"};
// GCTP spheroid number of the WGS 84 ellipsoid.
constexpr int kWgs84Ellipsoid = 12;
constexpr int kEllipsoidField = 3;
constexpr int kFirstTransformField = 6;

bool IsSystemEntry(CRegistry& registry, const std::string& name, std::string* line)
{
    *line = HasEntry(registry, name) ? ReadEntry(registry, name) : std::string();
    return !line->empty() && !IsProjection(*line);
}

// The catalogue's WGS 84 system: by one of its usual names, or else the
// first system on the WGS 84 ellipsoid. False when there is none.
bool FindWgs84(CRegistry& registry, std::string* found)
{
    std::string line;
    for (const char* name : kWgs84Names)
        if (IsSystemEntry(registry, name, &line)) {
            *found = name;
            return true;
        }
    for (const std::string& name : ListEntries(registry))
        if (IsSystemEntry(registry, name, &line) && LeadingInt(Field(line, kEllipsoidField)) == kWgs84Ellipsoid) {
            *found = name;
            return true;
        }
    return false;
}

// A record's system line, whose parameters lead to WGS 84, defined toward
// the catalogue's WGS 84 and shown toward the pivot.
std::string UnderPivot(std::string line, const std::string& wgs84, const ShiftChains& chains,
                       const std::string& source = std::string())
{
    DefiningShift shift;
    shift.source = source;
    shift.system = wgs84;
    const int count = HasSevenParameters(line) ? 7 : 3;
    for (int i = 0; i < count; ++i) {
        const std::string text = Field(line, kFirstTransformField + i);
        shift.params.push_back(text.empty() ? "0" : text);
    }
    line = WithDefiningShift(line, shift);
    return LineUnderPivot(line, Field(line, 2), chains);
}

} // namespace

bool ImportEpsgRecord(CRegistry& registry, const EpsgRecord& record, const std::string& name,
                      EpsgImport* result)
{
    *result = EpsgImport();
    // The shifts lead to WGS 84: the systems are defined toward the
    // catalogue's own, so that they convert the same whatever the pivot.
    std::string wgs84;
    if (!FindWgs84(registry, &wgs84)) {
        result->message = "Le catalogue n'a pas de système WGS 84 : les paramètres d'un code EPSG, donnés vers "
                          "WGS 84, ne peuvent pas être exprimés vers le pivot "
                          + ReadPivot(registry) + ".";
        return false;
    }
    const ShiftChains chains = ShiftChains::Read(registry);

    // The systems the entry needs, under their EPSG names.
    std::vector<std::pair<std::string, std::string>> needed;
    if (!record.systemName.empty())
        needed.emplace_back(record.systemName, record.systemLine);
    if (!record.gridSystemName.empty())
        needed.emplace_back(record.gridSystemName, record.gridSystemLine);
    std::vector<std::pair<std::string, std::string>> writes;
    for (const auto& [system, line] : needed) {
        const std::string existing = HasEntry(registry, system) ? ReadEntry(registry, system) : std::string();
        if (system == name || (!existing.empty() && IsProjection(existing))) {
            result->message = "Le nom " + system + " est déjà celui d'une projection : le système de même nom "
                              "ne peut pas être ajouté.";
            return false;
        }
        if (existing.empty())
            writes.emplace_back(system, UnderPivot(line, wgs84, chains,
                                                   system == record.systemName ? record.source : std::string()));
    }
    if (IsProjection(record.line)) {
        writes.emplace_back(name, record.line);
    } else {
        // A system line holds its own short name.
        std::vector<std::string> fields = SplitFields(record.line);
        fields[2] = name;
        writes.emplace_back(name, UnderPivot(JoinFields(fields), wgs84, chains, record.source));
    }
    for (const auto& [entry, line] : writes) {
        WriteEntry(registry, entry, line);
        if (!IsProjection(line))
            result->systemsAdded.push_back(entry);
    }
    return true;
}

} // namespace catalogue
