#pragma once
// Semi-axes of the ellipsoid codes of the catalogue (GCTP spheroid numbers,
// plus 31 for Plessis 1817).
namespace tarvik {

// Fills *a and *b (metres) and returns true for a known code; false (and
// leaves the outputs alone) for -1 and any code outside the table.
bool EllipsoidAxes(long code, double* a, double* b);

} // namespace tarvik
