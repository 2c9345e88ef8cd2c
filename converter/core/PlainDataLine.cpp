#include "PlainDataLine.h"

#include "numbers/NumberText.h"

bool ConvertPlainFields(CRivuzodion& engine, const ConversionChoices& choices, const NormalisedLine& line,
                        std::string& out, double point[2], int& gridFellBack)
{
    // A line that may hold a height is the session's.
    if (line.fieldCount < 2 || choices.HasHeights())
        return false;
    const auto first = numtext::ReadPlainDecimal(line.Field(out, 0));
    const auto second = first ? numtext::ReadPlainDecimal(line.Field(out, 1)) : std::nullopt;
    if (!second)
        return false;
    const ConversionResult result = ComputeConversion(engine, choices, first->value, second->value);
    AppendResults(choices, result, out);
    gridFellBack = result.gridFellBack;
    point[0] = first->value;
    point[1] = second->value;
    return true;
}

PlainLine ConvertPlainLine(CRivuzodion& engine, const ConversionChoices& choices, std::string_view raw,
                           std::string& out, double point[2], int& gridFellBack)
{
    const std::size_t start = out.size();
    const NormalisedLine line = AppendNormalised(raw, out);
    if (line.header || (line.fieldCount > 0 && !ConvertPlainFields(engine, choices, line, out, point, gridFellBack))) {
        out.resize(start);
        return PlainLine::Other;
    }
    out += '\n';
    return line.fieldCount == 0 ? PlainLine::Empty : PlainLine::Point;
}
