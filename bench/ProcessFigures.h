#pragma once
// What the benchmarks that open scans read of their own process and of
// their command line.
#include "numbers/NumberText.h"

#include <QString>

#include <fstream>
#include <string>
#include <string_view>

namespace benchfigures {

// The process's peak resident size so far (VmHWM), in KiB; -1 when unknown.
inline long long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return numtext::ReadLeadingInteger(std::string_view(line).substr(6)).value;
    return -1;
}

// A whole number given on the command line.
inline long long IntegerArgument(const QString& text)
{
    return numtext::ReadLeadingInteger(text.toStdString()).value;
}

} // namespace benchfigures
