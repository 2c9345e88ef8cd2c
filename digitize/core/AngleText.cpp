#include "AngleText.h"

#include "digitize/core/QtNumberText.h"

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

} // namespace angletext

namespace {

int fieldOf(const QString& characters)
{
    return angletext::WholeField(numbertext::LeadingNumber(characters));
}

} // namespace

double Degre2Decimal(const QString& InputXY)
{
    const qsizetype colon = InputXY.indexOf(QLatin1Char(':')); // -1: none
    const int seconds = fieldOf(InputXY.right(2));
    // With no colon the minutes are the first two characters.
    const int minutes = fieldOf(InputXY.mid(colon + 1, 2));
    // The degrees' characters end with the colon; with none there are none.
    const int degrees = fieldOf(InputXY.left(colon + 1));
    return (minutes / 60.0 + degrees) + seconds / 3600.0;
}

void Degre2Decimal(const QString& InputXY, double& OutPutXY)
{
    OutPutXY = Degre2Decimal(InputXY);
}

QString Decimal2Degre(double decim)
{
    if (!std::isfinite(decim))
        return QString();
    const double d = std::floor(decim);
    const double m = std::floor((decim - d) * 60.0);
    const double s = std::floor(((decim - d) * 60.0 - m) * 60.0);
    QString text = numbertext::DecimalText(d) + QLatin1Char(':') + numbertext::DecimalText(m)
        + QLatin1Char(':') + numbertext::DecimalText(s);
    text.replace(QLatin1String(":0:"), QLatin1String(":00:"));
    if (text.endsWith(QLatin1String(":0")))
        text.append(QLatin1Char('0'));
    return text;
}

void Decimal2Degre(double decim, QString& rep)
{
    if (std::isfinite(decim))
        rep = Decimal2Degre(decim);
}
