#include "NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace numbertext {

namespace {

// Digits needed to show a double as the platform's plain number texts do.
constexpr int kSignificantDigits = 15;

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Removes blanks, then returns the longest prefix that forms a number, as
// Latin-1 (the only characters a number can hold).
std::string numberPrefix(const QString& text)
{
    std::string s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!isBlank(c))
            s.push_back(c.unicode() < 128 ? char(c.unicode()) : '\x7f');

    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digitsStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    size_t mantissaDigits = i - digitsStart;
    if (i < s.size() && s[i] == '.') {
        size_t fracStart = ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        mantissaDigits += i - fracStart;
    }
    if (mantissaDigits == 0)
        return std::string();
    size_t mantissaEnd = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        size_t expStart = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            ++j;
        if (j > expStart)
            mantissaEnd = j;
    }
    return s.substr(0, mantissaEnd);
}

// printf's %.15g, but always with "." whatever the C locale says: the GUI
// application takes the user's locale, which may use ",".
QString printed(double value)
{
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general,
                                      kSignificantDigits);
    return QString::fromLatin1(buf, result.ptr - buf);
}

} // namespace

double LeadingNumber(const QString& text)
{
    std::string prefix = numberPrefix(text);
    if (prefix.empty())
        return 0.0;
    // from_chars takes no "+" and reads "." whatever the locale.
    const char* first = prefix.data();
    const char* last = first + prefix.size();
    const bool negative = *first == '-';
    if (*first == '+' || negative)
        ++first;
    double v = 0.0;
    const auto result = std::from_chars(first, last, v);
    if (result.ec != std::errc())
        return 0.0; // out of range for a double
    if (negative)
        v = -v;
    return std::isfinite(v) ? v : 0.0;
}

bool IsNumber(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    std::string prefix = numberPrefix(t);
    return !prefix.empty() && int(prefix.size()) == t.size();
}

QString DecimalText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    return printed(value);
}

QString BasicNumberText(double value)
{
    if (value == 0.0)
        return QStringLiteral(" 0");
    QString digits = printed(std::fabs(value));
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

} // namespace numbertext
