#include "AngleCalculator.h"

#include "digitize/core/QtNumberText.h"

#include <cmath>

namespace digitizefiles {

namespace {

const QChar kDegreeSign(0x00B0);
const QString kMinuteMark = QStringLiteral("'");
const QString kSecondMark = QStringLiteral("''");

// Seconds are cut, never rounded, to this many steps per second.
constexpr double kSecondSteps = 100.0;

} // namespace

std::optional<QString> DecimalToDmsText(const QString& input)
{
    if (!numbertext::IsNumber(input))
        return std::nullopt;
    const double value = numbertext::LeadingNumber(input);
    const double degrees = std::floor(value);
    const double minutes = std::floor((value - degrees) * 60.0);
    double seconds = ((value - degrees) - minutes / 60.0) * 3600.0;
    seconds = std::floor(seconds * kSecondSteps) / kSecondSteps;

    using numbertext::BasicNumberText;
    return BasicNumberText(degrees) + kDegreeSign + QLatin1Char(' ') + BasicNumberText(minutes)
           + kMinuteMark + QLatin1Char(' ') + BasicNumberText(seconds) + kSecondMark;
}

std::optional<QString> DmsTextToDecimal(const QString& input)
{
    const double degrees = std::floor(numbertext::LeadingNumber(input));
    const int degreeAt = input.indexOf(kDegreeSign);
    if (degreeAt < 0)
        return std::nullopt;
    const int minuteAt = input.indexOf(kMinuteMark);
    if (minuteAt < 0)
        return std::nullopt;

    // A mark before the degree sign leaves no minutes text: 0 minutes.
    double minutes = 0.0;
    if (minuteAt > degreeAt)
        minutes = numbertext::LeadingNumber(input.mid(degreeAt + 1, minuteAt - degreeAt - 1));

    // Seconds stand between the first "'" and the first "''"; when that
    // "''" is the first mark itself, there are none.
    double seconds = 0.0;
    const int secondAt = input.indexOf(kSecondMark);
    if (secondAt > minuteAt)
        seconds = numbertext::LeadingNumber(input.mid(minuteAt + 1, secondAt - minuteAt - 1));

    return numbertext::BasicNumberText(degrees + minutes / 60.0 + seconds / 3600.0);
}

} // namespace digitizefiles
