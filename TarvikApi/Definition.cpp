// Parsing of definition lines into CCoordDefinition.
#include "Definition.h"

#include "Ellipsoids.h"
#include "catalogue/CatalogueRecords.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <climits>

namespace tarvik {

namespace {

// Fields 6 to 8 of a system line are the translations, 9 to 12 (when field 9
// exists) the rotations and the scale.
constexpr int kFirstTransformField = 6;
constexpr int kFirstRotationField = 9;
constexpr int kFirstParameterField = 6; // projection parameter 1

// Reads a whole decimal integer with blanks around it; nothing else.
bool ReadInteger(const std::string& text, long* value)
{
    const numtext::LeadingInteger read = numtext::ReadLeadingInteger(text);
    if (read.length == 0 || text.find_first_not_of(" \t", read.length) != std::string::npos)
        return false;
    *value = static_cast<long>(std::clamp<long long>(read.value, LONG_MIN, LONG_MAX));
    return true;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ReadSystem(const std::vector<std::string>& fields, CCoordDefinition* def)
{
    if (fields.size() < 9)
        return false;
    if (!ReadInteger(fields[3], &def->ellipsoidCode))
        return false;
    if (def->ellipsoidCode == -1) {
        if (!ReadDecimal(fields[4], &def->a) || !ReadDecimal(fields[5], &def->b))
            return false;
        if (!(def->a > 0 && def->b > 0 && def->b <= def->a))
            return false;
    } else if (!EllipsoidAxes(def->ellipsoidCode, &def->a, &def->b)) {
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (!ReadDecimal(fields[kFirstTransformField + i], &def->helmert[i]))
            return false;
    def->sevenParameters = fields.size() > kFirstRotationField;
    if (def->sevenParameters) {
        for (int i = 0; i < 4; ++i) {
            const int index = kFirstRotationField + i;
            const std::string text = index < static_cast<int>(fields.size()) ? fields[index] : std::string();
            if (!ReadDecimal(text, &def->helmert[3 + i]))
                return false;
        }
    }
    return true;
}

bool ReadProjection(const std::vector<std::string>& fields, CCoordDefinition* def)
{
    if (fields.size() < kFirstParameterField)
        return false;
    def->systemName = fields[2];
    def->params.assign(fields.begin() + kFirstParameterField, fields.end());
    return true; // the parameters are checked when the projection is set up
}

} // namespace

bool ReadDecimal(const std::string& text, double* value)
{
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty()) {
        *value = 0;
        return true;
    }
    const numtext::Leading read = numtext::ReadLeading(trimmed);
    if (read.length != trimmed.size() || !read.inRange)
        return false;
    *value = read.value;
    return true;
}

CCoordDefinition ParseDefinition(const std::string& line)
{
    CCoordDefinition def;
    const std::vector<std::string> fields = catalogue::SplitFields(line);
    def.code = catalogue::KindOf(line);
    def.usable = def.code == 0 ? ReadSystem(fields, &def) : ReadProjection(fields, &def);
    if (def.code == 0) {
        const catalogue::ShiftGrid grid = catalogue::GridOf(line);
        def.grid = grid.file;
        def.gridSystem = grid.system;
        const catalogue::DefiningShift shift = catalogue::DefiningShiftOf(line);
        if (!shift.empty()) {
            def.frame = shift.system;
            def.frameSevenParameters = shift.params.size() > 3;
            for (std::size_t i = 0; i < shift.params.size() && i < 7; ++i)
                if (!ReadDecimal(shift.params[i], &def.frameShift[i]))
                    def.usable = false;
        }
    }
    return def;
}

} // namespace tarvik
