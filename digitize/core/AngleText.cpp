#include "AngleText.h"

#include "digitize/core/QtNumberText.h"

#include <QStringList>

#include <cmath>

namespace angletext {

std::int16_t WholeField(double value)
{
    // std::nearbyint rounds in the current mode, which is to-nearest-even
    // unless someone changed it; rounding by hand keeps this independent.
    double whole = std::floor(value);
    double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (!(whole >= kFieldMin && whole <= kFieldMax))
        return 0;
    return static_cast<std::int16_t>(whole);
}

double FloorSteps(double degrees, double stepsPerDegree)
{
    const double noiseSteps = kNoiseSeconds / kSecondsPerDegree * stepsPerDegree;
    return std::floor(degrees * stepsPerDegree + noiseSteps);
}

} // namespace angletext

namespace {

int fieldOf(const QString& characters)
{
    return angletext::WholeField(numbertext::LeadingNumber(characters));
}

QString twoDigits(int value)
{
    return (value < 10 ? QStringLiteral("0") : QString()) + numbertext::IntegerText(value);
}

} // namespace

double Degre2Decimal(const QString& InputXY)
{
    const QStringList fields = InputXY.split(QLatin1Char(':'));
    const int degrees = fieldOf(fields.value(0));
    const int minutes = fieldOf(fields.value(1));
    const int seconds = fieldOf(fields.value(2));
    return (minutes / 60.0 + degrees) + seconds / angletext::kSecondsPerDegree;
}

void Degre2Decimal(const QString& InputXY, double& OutPutXY)
{
    OutPutXY = Degre2Decimal(InputXY);
}

QString Decimal2Degre(double decim)
{
    if (!std::isfinite(decim))
        return QString();
    // Whole seconds of the value, then degrees at or below them and the
    // minutes and seconds that remain, so a carry (59.9999999999 seconds
    // that are 60) reaches the minutes and degrees.
    const double totalSeconds = angletext::FloorSteps(decim, angletext::kSecondsPerDegree);
    if (!std::isfinite(totalSeconds)) // beyond any angle: the degrees alone
        return numbertext::DecimalText(std::floor(decim)) + QStringLiteral(":00:00");
    const double d = std::floor(totalSeconds / angletext::kSecondsPerDegree);
    double rest = totalSeconds - d * angletext::kSecondsPerDegree;
    if (!(rest >= 0.0 && rest < angletext::kSecondsPerDegree))
        rest = 0.0; // only for magnitudes no map has, where seconds are lost anyway
    const int m = int(rest) / 60;
    const int s = int(rest) % 60;
    return numbertext::DecimalText(d) + QLatin1Char(':') + twoDigits(m) + QLatin1Char(':') + twoDigits(s);
}

void Decimal2Degre(double decim, QString& rep)
{
    if (std::isfinite(decim))
        rep = Decimal2Degre(decim);
}
