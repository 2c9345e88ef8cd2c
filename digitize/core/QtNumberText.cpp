#include "QtNumberText.h"

#include "numbers/NumberText.h"

#include <cmath>
#include <string>

namespace numbertext {

namespace {

// Digits needed to show a double as the platform's plain number texts do.
constexpr int kSignificantDigits = 15;

// Characters outside ASCII can be no part of a number; they stop the
// reading like any other letter.
constexpr char kNotANumberCharacter = '\x7f';

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

std::string ascii(const QString& text, bool dropBlanks)
{
    std::string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (dropBlanks && isBlank(c))
            continue;
        s.push_back(c.unicode() < 128 ? char(c.unicode()) : kNotANumberCharacter);
    }
    return s;
}

QString fromAscii(const std::string& s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

} // namespace

double LeadingNumber(const QString& text)
{
    const numtext::Leading number = numtext::ReadLeading(ascii(text, true));
    return number.inRange ? number.value : 0.0;
}

bool LeadingNumberOverflows(const QString& text)
{
    const numtext::Leading number = numtext::ReadLeading(ascii(text, true));
    return number.length > 0 && !number.inRange;
}

bool IsNumber(const QString& text)
{
    return numtext::ReadWhole(ascii(text.trimmed(), false)).has_value();
}

QString DecimalText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0
    return fromAscii(numtext::General(value, kSignificantDigits));
}

QString IntegerText(long long value)
{
    return fromAscii(numtext::Integer(value));
}

QString BasicNumberText(double value)
{
    if (value == 0.0)
        return QStringLiteral(" 0");
    QString digits = fromAscii(numtext::General(std::fabs(value), kSignificantDigits));
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

} // namespace numbertext
