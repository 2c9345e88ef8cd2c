#pragma once
// Writing PROJ strings.
#include <cstdio>
#include <string>

namespace tarvik {

// Appends " +name=value" with all the digits of value, so that a parameter
// reaches PROJ exactly as the engine holds it.
inline void Add(std::string& s, const char* name, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " +%s=%.17g", name, value);
    s += buffer;
}

} // namespace tarvik
