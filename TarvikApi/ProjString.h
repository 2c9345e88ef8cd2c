#pragma once
// Writing PROJ strings.
#include "numbers/NumberText.h"

#include <string>

namespace tarvik {

// Appends " +name=value" with all the digits of value, so that a parameter
// reaches PROJ exactly as the engine holds it.
inline void Add(std::string& s, const char* name, double value)
{
    s += " +";
    s += name;
    s += '=';
    s += numtext::General(value, 17);
}

} // namespace tarvik
