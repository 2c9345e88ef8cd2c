#include "ShiftChains.h"

#include "CatalogueEdits.h"
#include "catalogue/CatalogueRecords.h"
#include "catalogue/Codecs.h"
#include "numbers/NumberText.h"

#include <cmath>
#include <utility>

namespace catalogue {

namespace {

constexpr double kRadiansPerArcSecond = M_PI / (180.0 * 3600.0);
constexpr int kFirstTransformField = 6; // Tx; Rx is field 9
constexpr int kSevenParamField = 9;
constexpr int kSevenFieldCount = 13;
// Shown parameters are rounded to this many decimals: far below what the
// parameters mean, far above the noise of composing them.
constexpr int kShownDecimals = 6;

// The system a system leads to and the parameters of that step; "" for the
// frame, or when the pivot is not a system of the catalogue.
std::string Next(const std::map<std::string, std::string>& lines, const std::string& pivot,
                 const std::string& name, const std::string& line, double params[7])
{
    const DefiningShift shift = DefiningShiftOf(line);
    if (!shift.empty()) {
        if (shift.system == name)
            return std::string();
        if (lines.count(shift.system)) {
            for (int i = 0; i < 7; ++i)
                params[i] = i < int(shift.params.size()) ? LeadingDouble(shift.params[i]) : 0;
            return shift.system;
        }
    }
    if (name == pivot || !lines.count(pivot))
        return std::string();
    const PivotParams own = ReadPivotParams(line);
    std::copy(own.values, own.values + 7, params);
    return pivot;
}

// The decimal text of a value rounded to kShownDecimals, trailing zeros
// dropped: "-107.3686", "0".
std::string ShownText(double value)
{
    std::string text = numtext::Fixed(value, kShownDecimals);
    TrimChar(text, 3, '0');
    TrimChar(text, 3, '.');
    return text == "-0" ? "0" : text;
}

} // namespace

Affine HelmertAffine(const double p[7])
{
    const double rx = p[3] * kRadiansPerArcSecond, ry = p[4] * kRadiansPerArcSecond,
                 rz = p[5] * kRadiansPerArcSecond;
    const double k = 1 + p[6] * 1e-6;
    Affine f;
    f.t = {p[0], p[1], p[2]};
    f.m = {{{k, -k * rz, k * ry}, {k * rz, k, -k * rx}, {-k * ry, k * rx, k}}};
    return f;
}

Affine Compose(const Affine& g, const Affine& f)
{
    Affine h;
    for (int i = 0; i < 3; ++i) {
        h.t[i] = g.t[i];
        for (int j = 0; j < 3; ++j) {
            h.t[i] += g.m[i][j] * f.t[j];
            h.m[i][j] = 0;
            for (int k = 0; k < 3; ++k)
                h.m[i][j] += g.m[i][k] * f.m[k][j];
        }
    }
    return h;
}

Affine Inverse(const Affine& f)
{
    // By cofactors.
    Affine g;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            g.m[i][j] = f.m[r0][c0] * f.m[r1][c1] - f.m[r0][c1] * f.m[r1][c0];
        }
    const double det = f.m[0][0] * g.m[0][0] + f.m[0][1] * g.m[1][0] + f.m[0][2] * g.m[2][0];
    for (int i = 0; i < 3; ++i) {
        g.t[i] = 0;
        for (int j = 0; j < 3; ++j)
            g.m[i][j] /= det;
        for (int j = 0; j < 3; ++j)
            g.t[i] -= g.m[i][j] * f.t[j];
    }
    return g;
}

std::array<double, 7> HelmertParams(const Affine& f)
{
    const double k = (f.m[0][0] + f.m[1][1] + f.m[2][2]) / 3;
    return {f.t[0],
            f.t[1],
            f.t[2],
            (f.m[2][1] - f.m[1][2]) / (2 * k) / kRadiansPerArcSecond,
            (f.m[0][2] - f.m[2][0]) / (2 * k) / kRadiansPerArcSecond,
            (f.m[1][0] - f.m[0][1]) / (2 * k) / kRadiansPerArcSecond,
            (k - 1) * 1e6};
}

ShiftChains::ShiftChains(std::map<std::string, std::string> lines, std::string pivot)
    : m_lines(std::move(lines)), m_pivot(std::move(pivot))
{
}

ShiftChains ShiftChains::Read(CRegistry& registry)
{
    std::map<std::string, std::string> lines;
    for (const std::string& name : ListEntries(registry)) {
        std::string line = ReadEntry(registry, name);
        if (!IsProjection(line))
            lines.emplace(name, std::move(line));
    }
    return ShiftChains(std::move(lines), ReadPivot(registry));
}

Affine ShiftChains::ToFrame(const std::string& line) const
{
    Affine map;
    std::vector<std::string> seen;
    std::string name = Field(line, 2), at = line;
    for (;;) {
        double params[7];
        const std::string next = Next(m_lines, m_pivot, name, at, params);
        if (next.empty())
            return map;
        for (const std::string& visited : seen)
            if (visited == next)
                return Affine();
        seen.push_back(next);
        map = Compose(HelmertAffine(params), map);
        name = next;
        at = m_lines.at(next);
    }
}

std::array<double, 7> ShiftChains::TowardPivot(const std::string& line) const
{
    const auto pivot = m_lines.find(m_pivot);
    const Affine toPivot = pivot == m_lines.end() ? Affine() : Inverse(ToFrame(pivot->second));
    return HelmertParams(Compose(toPivot, ToFrame(line)));
}

std::string WithShownParams(const std::string& line, const std::array<double, 7>& params)
{
    std::vector<std::string> fields = SplitFields(line);
    bool rotates = false;
    for (int i = 3; i < 7; ++i)
        rotates = rotates || ShownText(params[i]) != "0";
    const bool seven = rotates || fields.size() > kSevenParamField;
    const std::size_t needed = seven ? kSevenFieldCount : kSevenParamField;
    if (fields.size() < needed)
        fields.resize(needed);
    for (int i = 0; i < (seven ? 7 : 3); ++i)
        fields[kFirstTransformField + i] = ShownText(params[i]);
    return JoinFields(fields);
}

std::string LineUnderPivot(const std::string& line, const std::string& shortName, const ShiftChains& chains)
{
    const DefiningShift shift = DefiningShiftOf(line);
    if (shift.empty())
        return line;
    if (shift.system != chains.Pivot()) {
        const std::array<double, 7> zero{};
        return WithShownParams(line, shortName == chains.Pivot() ? zero : chains.TowardPivot(line));
    }
    // Defined toward the pivot: the definition goes back into fields 6 to
    // 12, as it was given; its source stays.
    std::vector<std::string> fields = SplitFields(WithDefiningShift(line, DefiningShift()));
    const bool seven = shift.params.size() > 3;
    const bool grid = !GridOf(line).empty();
    fields.resize(std::max(fields.size(), std::size_t(seven || grid ? kSevenFieldCount : kSevenParamField)));
    if (!seven && !grid)
        fields.resize(kSevenParamField);
    for (int i = 0; i < (seven || grid ? 7 : 3); ++i) {
        const std::string text = i < int(shift.params.size()) ? shift.params[i] : std::string();
        fields[kFirstTransformField + i] = text.empty() ? "0" : text;
    }
    DefiningShift sourceOnly;
    sourceOnly.source = shift.source;
    return WithDefiningShift(JoinFields(fields), sourceOnly);
}

} // namespace catalogue
