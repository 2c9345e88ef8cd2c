// Reading of angle texts. The parser walks the text once: an optional sign or
// hemisphere, then up to three numbers each followed by an optional mark that
// says which part it is, then an optional hemisphere.
#include "AngleText.h"

#include "numbers/NumberText.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace tarvik {

namespace {

enum Part { DEGREES = 0, MINUTES = 1, SECONDS = 2, NEXT = 3, NO_MARK = 4 };

void SkipBlanks(const char*& p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
}

bool StartsWith(const char* p, const char* prefix)
{
    return std::strncmp(p, prefix, std::strlen(prefix)) == 0;
}

// Reads the mark after a number and returns the part it names, NEXT for a
// plain separator, NO_MARK when nothing that is a mark follows. A lone 's' or
// 'S' is the seconds mark only when seconds may follow (after minutes);
// otherwise it is left for the hemisphere.
int ReadMark(const char*& p, int expected)
{
    struct Mark {
        const char* text;
        int part;
    };
    static const Mark kMarks[] = {
        {"\xC2\xB0", DEGREES},     // ° in UTF-8
        {"\xE2\x80\xB2", MINUTES}, // ′ prime
        {"\xE2\x80\xB3", SECONDS}, // ″ double prime
        {"''", SECONDS},
        {"\xB0", DEGREES},         // ° in Latin-1
        {"d", DEGREES}, {"D", DEGREES},
        {"'", MINUTES}, {"m", MINUTES}, {"M", MINUTES},
        {"\"", SECONDS},
        {":", NEXT},
    };
    for (const Mark& mark : kMarks) {
        if (StartsWith(p, mark.text)) {
            p += std::strlen(mark.text);
            return mark.part;
        }
    }
    if ((*p == 's' || *p == 'S') && expected == SECONDS) {
        // "10s" is seconds; "10sS" or "10s S" still leaves the hemisphere.
        ++p;
        return SECONDS;
    }
    return NO_MARK;
}

// Reads a hemisphere letter; returns +1, -1, or 0 when there is none.
int ReadHemisphere(const char*& p)
{
    switch (std::toupper(static_cast<unsigned char>(*p))) {
    case 'N':
    case 'E':
        ++p;
        return 1;
    case 'S':
    case 'W':
        ++p;
        return -1;
    default:
        return 0;
    }
}

// Reads an unsigned decimal number (digits with at most one point).
bool ReadNumber(const char*& p, double* value, bool* hasFraction)
{
    const char* start = p;
    int digits = 0;
    bool point = false;
    while (std::isdigit(static_cast<unsigned char>(*p)) || (*p == '.' && !point)) {
        if (*p == '.')
            point = true;
        else
            ++digits;
        ++p;
    }
    if (digits == 0) {
        p = start;
        return false;
    }
    *value = numtext::ReadLeading(std::string_view(start, static_cast<std::size_t>(p - start))).value;
    *hasFraction = point;
    return true;
}

} // namespace

bool ParseAngleDegrees(const char* text, double* degrees)
{
    if (!text)
        return false;
    const char* p = text;
    SkipBlanks(p);

    int sign = 1;
    int hemisphere = ReadHemisphere(p);
    SkipBlanks(p);
    if (*p == '+' || *p == '-') {
        if (*p == '-')
            sign = -1;
        ++p;
        SkipBlanks(p);
    }

    double parts[3] = {0, 0, 0};
    int next = DEGREES; // the part the next unmarked number fills
    bool fractionSeen = false;
    int count = 0;
    for (;;) {
        double value;
        bool hasFraction;
        if (!ReadNumber(p, &value, &hasFraction))
            break;
        if (fractionSeen)
            return false; // only the last part may have decimals
        fractionSeen = hasFraction;
        SkipBlanks(p);
        int part = ReadMark(p, next);
        if (part == NEXT || part == NO_MARK)
            part = next;
        if (part < next || part > SECONDS)
            return false; // parts out of order, or a fourth number
        parts[part] = value;
        next = part + 1;
        ++count;
        SkipBlanks(p);
        if (next > SECONDS)
            break;
    }
    if (count == 0)
        return false;

    SkipBlanks(p);
    if (hemisphere == 0)
        hemisphere = ReadHemisphere(p);
    SkipBlanks(p);
    if (*p != '\0')
        return false;
    if (parts[MINUTES] >= 60 || parts[SECONDS] >= 60)
        return false;

    double value = parts[DEGREES] + parts[MINUTES] / 60.0 + parts[SECONDS] / 3600.0;
    if (sign < 0 || hemisphere < 0)
        value = -value;
    *degrees = value;
    return true;
}

} // namespace tarvik
