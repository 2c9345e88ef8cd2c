#pragma once
// Longitudes and longitude differences in radians.
#include <cmath>

namespace tarvik {

// lam brought into [-pi, pi]; values already there pass untouched, which is
// the common case and costs one comparison.
inline double WrapLongitude(double lam)
{
    return lam >= -M_PI && lam <= M_PI ? lam : std::remainder(lam, 2 * M_PI);
}

} // namespace tarvik
