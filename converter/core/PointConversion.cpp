#include "PointConversion.h"

#include "catalogue/Codecs.h"
#include "numbers/NumberText.h"

#include <cmath>
#include <cstring>

const char* const kValueFormat = "%.8lf";

namespace {

constexpr double kHalfPi = M_PI / 2;
constexpr int kValueDecimals = 8; // as kValueFormat

// Compares with the no-result marker bit for bit, as the engine sets it.
bool IsNoResult(double value)
{
    const double marker = NO_RESULT;
    return std::memcmp(&value, &marker, sizeof value) == 0;
}

} // namespace

std::string ValueText(double value)
{
    return numtext::Fixed(value, kValueDecimals);
}

bool ConversionResult::HasResult() const
{
    return !IsNoResult(values[0]) && !IsNoResult(values[1]);
}

bool CanConvert(const CRivuzodion& engine, const ConversionChoices& choices)
{
    return choices.source().entry && choices.target().entry && engine.m_pPivot;
}

ConversionResult ComputeConversion(CRivuzodion& engine, const ConversionChoices& choices,
                                   const std::string& text1, const std::string& text2)
{
    if (text1.empty() || text2.empty())
        return ConversionResult();
    return ComputeConversion(engine, choices, numtext::ReadLeading(text1).value,
                             numtext::ReadLeading(text2).value);
}

ConversionResult ComputeConversion(CRivuzodion& engine, const ConversionChoices& choices,
                                   double value1, double value2)
{
    ConversionResult result;
    double c[2] = {value1, value2};

    const SideChoices& source = choices.source();
    int sourceUnit, sourceOrigin;
    if (source.entry->m_isProjection) {
        const int unit = source.distanceUnit + UNIT_METRES;
        c[0] = DistanceToMetres(c[0], unit);
        c[1] = DistanceToMetres(c[1], unit);
        sourceUnit = UNIT_METRES;
        sourceOrigin = ORIGIN_NONE;
    } else {
        c[0] = AngleToRadians(c[0], source.angleUnit);
        c[1] = AngleToRadians(c[1], source.angleUnit);
        if (c[0] < -kHalfPi || c[0] > kHalfPi || c[1] < -M_PI || c[1] > M_PI)
            return result;
        sourceUnit = UNIT_RADIANS;
        sourceOrigin = source.origin == ORIGIN_INDEX_PARIS ? ORIGIN_PARIS : ORIGIN_GREENWICH;
    }

    const SideChoices& target = choices.target();
    int targetUnit, targetOrigin;
    if (target.entry->m_isProjection) {
        targetUnit = UNIT_METRES;
        targetOrigin = ORIGIN_NONE;
    } else {
        targetUnit = UNIT_RADIANS;
        targetOrigin = target.origin == ORIGIN_INDEX_PARIS ? ORIGIN_PARIS : ORIGIN_GREENWICH;
    }

    engine.DoCalcul(c, source.entry, sourceUnit, sourceOrigin, result.values, target.entry,
                    targetUnit, targetOrigin, &result.convergence, UNIT_RADIANS);
    result.gridFellBack = engine.GridFallBackReason();
    if (result.gridFellBack != GRID_NOT_NEEDED && choices.strictGrids) {
        result.values[0] = result.values[1] = NO_RESULT;
        result.convergence = 0;
    }
    return result;
}

void ShownValues(const ConversionChoices& choices, const ConversionResult& result, double shown[3])
{
    const SideChoices& target = choices.target();
    const int angle = target.angleUnit;
    for (int i = 0; i < 2; ++i) {
        if (target.entry && target.entry->m_isProjection)
            shown[i] = MetresToDistance(result.values[i], target.distanceUnit + UNIT_METRES);
        else
            shown[i] = RadiansToAngle(result.values[i], angle);
    }
    shown[2] = RadiansToAngle(result.convergence, angle);
}

void FormatResults(const ConversionChoices& choices, const ConversionResult& result,
                   std::string texts[3])
{
    if (!result.HasResult()) {
        texts[0].clear();
        texts[1].clear();
        texts[2].clear();
        return;
    }
    double shown[3];
    ShownValues(choices, result, shown);
    for (int i = 0; i < 3; ++i)
        texts[i] = ValueText(shown[i]);
}

double ShownInput(double value)
{
    char text[numtext::kFixedMax];
    const char* end = numtext::FixedTo(text, value, kValueDecimals);
    return numtext::ReadLeading(std::string_view(text, std::size_t(end - text))).value;
}

double ShownInput(const numtext::PlainDecimal& typed)
{
    // A text of at most eight decimals is its own rounding, as long as the
    // nearest double is within half a unit of the eighth decimal of it
    // (below 2^26): it reads back as the very same value.
    constexpr double kOwnRoundingLimit = 1e7;
    if (typed.decimals <= kValueDecimals && std::fabs(typed.value) < kOwnRoundingLimit)
        return typed.value;
    return ShownInput(typed.value);
}

void AppendResults(const ConversionChoices& choices, const ConversionResult& result, std::string& out)
{
    if (!result.HasResult()) {
        out += "   ";
        return;
    }
    double shown[3];
    ShownValues(choices, result, shown);
    char text[numtext::kFixedMax];
    for (double value : shown) {
        out += ' ';
        out.append(text, numtext::FixedTo(text, value, kValueDecimals));
    }
}
